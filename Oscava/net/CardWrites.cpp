/*
 * Decides whether a URL is a write by matching its ending against a fixed table. CardRequest::post
 * keeps the row found with the request, so a null result makes the request an ordinary,
 * cancellable read.
 */
#include "Oscava/net/CardWrites.h"

#include <algorithm>

namespace oscava {

std::span<const CardWrite> CardWrites::rows() {
    // Static storage keeps the span and the row pointers from find valid after the call;
    // CardRequest holds such a pointer until the outcome comes.
    static constexpr CardWrite kRows[] = {
        {.path = "/Api/Card/SetCardLost",
         .name = "校园卡挂失",
         .failure = "挂失失败",
         .outcomeUnknown = kCardStateOutcomeUnknown},
        {.path = "/Api/Card/SetCardUnLost",
         .name = "校园卡解挂",
         .failure = "解挂失败",
         .outcomeUnknown = kCardStateOutcomeUnknown},
        {.path = "/Api/Card/ChangeQueryPwd",
         .name = "修改查询密码",
         .failure = "修改失败",
         .outcomeUnknown = kPasswordOutcomeUnknown},
        {.path = "/Api/Card/BankTransfer",
         .name = "转账充值",
         .failure = "连接失败",
         .outcomeUnknown = kMoneyOutcomeUnknown},
        {.path = "/Api/PowerFee/DoPay",
         .name = "交电费",
         .failure = "数据获取失败",
         .outcomeUnknown = kMoneyOutcomeUnknown},
        {.path = "/Api/WaterFee/DoPay",
         .name = "交水费",
         .failure = "数据获取失败",
         .outcomeUnknown = kMoneyOutcomeUnknown},
        {.path = "/Api/OscNetFee/DoPay",
         .name = "交网费",
         .failure = "缴费失败",
         .outcomeUnknown = kMoneyOutcomeUnknown},
    };
    return kRows;
}

const CardWrite* CardWrites::find(std::string_view url) {
    const auto known = rows();
    // Compares the whole path, case-sensitively: /Api/Card/SetCardUnLost does not match the row
    // /Api/Card/SetCardLost. Anything after the path, such as a query string, would prevent a
    // match.
    const auto it = std::find_if(known.begin(), known.end(),
                                 [url](const CardWrite& row) { return url.ends_with(row.path); });
    return it != known.end() ? &*it : nullptr;
}

} // namespace oscava
