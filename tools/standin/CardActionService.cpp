/*
 * Answers the card actions against one CardState that the handlers share, so a loss report or a
 * new query password affects later requests. Each action that touches the card locks the state
 * first and then calls a common refusal check, which reads the current password and relies on that
 * lock. After it come the action's own checks, and the state changes only once they have passed. A
 * transfer is checked and acknowledged, but moves no money and alters no balance.
 */
#include "tools/standin/CardActionService.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <optional>

#include "tools/standin/CardReplies.h"
#include "tools/standin/DataFile.h"

namespace standin {
namespace {

using nlohmann::json;

// The mutex guards both other fields. Each install makes its own state, starting with a card that
// isn't lost and the default password.
struct CardState {
    std::mutex mutex;
    bool lost = false;
    std::string queryPassword = CardActionService::kQueryPassword;
};

// Settings may be written as 1, "1", true or "true". Anything else is off, including a missing
// key, whose null becomes the text "null".
bool isOn(const json& value) {
    return valueText(value) == "1" || valueText(value) == "true";
}

std::string withoutBlanks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

} // namespace

void CardActionService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                                const std::string& token) {
    const auto owner = readJson(dataDirectory / "cardinfo.json");
    const auto accounts = readJson(dataDirectory / "accounts.json");
    const auto transferInfo = readJson(dataDirectory / "transferinfo.json");
    // valueText lets the file hold the number as a string or a JSON number: 1024 and "1024" both
    // match the form text "1024".
    const auto cardNumber = valueText(owner.value("cardno", json()));
    // The file may group the digits with spaces, as in "1234 5678", but the request must send them
    // as "12345678", since its own text is not stripped.
    const auto bankNumber = withoutBlanks(text(owner, "bankno"));
    // The lambdas below copy this pointer, not the state, so they see each other's changes after
    // install has returned.
    auto state = std::make_shared<CardState>();

    // The reply that refuses a request about the card, or nothing when it may go on.
    auto refusal = [=](const RecordedRequest& request, const std::string& passwordField,
                       const std::string& wrongPassword) -> std::optional<Reply> {
        // The caller must already hold state->mutex; locking it here as well would lock it twice
        // in one thread. A missing form field is an empty optional, which equals no value and so
        // is refused.
        if (!signedIn(request, token))
            return failure(kExpired);
        if (request.field("account") != cardNumber)
            return failure("账户不存在");
        if (request.field(passwordField) != state->queryPassword)
            return failure(wrongPassword);
        return std::nullopt;
    };
    const std::string wrongPassword = "查询密码错误，请重新输入";

    server.on("/Api/Card/SetCardLost", [=](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto refused = refusal(request, "password", wrongPassword))
            return *refused;
        if (state->lost)
            return failure("该卡已处于挂失状态");
        state->lost = true;
        return envelope(true, "挂失成功", nullptr);
    });

    server.on("/Api/Card/SetCardUnLost", [=](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto refused = refusal(request, "password", wrongPassword))
            return *refused;
        if (!state->lost)
            return failure("该卡未挂失，无需解挂");
        state->lost = false;
        return envelope(true, "解挂成功", nullptr);
    });

    server.on("/Api/Card/ChangeQueryPwd", [=](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto refused = refusal(request, "oldPwd", "原查询密码错误"))
            return *refused;
        // The new password takes effect for the next request that goes through the refusal check.
        // Repeating the old one is accepted.
        const auto newPassword = request.field("newPwd").value_or("");
        if (newPassword.size() != 6 || !isDigits(newPassword))
            return failure("新密码只能是6位数字");
        state->queryPassword = newPassword;
        return envelope(true, "查询密码修改成功", nullptr);
    });

    server.on("/Api/System/GetTransferInfo",
              [=](const RecordedRequest&) { return envelope(true, "", transferInfo); });

    server.on("/Api/Card/BankTransfer", [=](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (auto refused = refusal(request, "password", wrongPassword))
            return *refused;
        if (state->lost)
            return failure("该卡已挂失，不能转账");
        // The target is either the word "card" or the acctype of one of the listed accounts.
        const auto target = request.field("toaccount").value_or("");
        const bool known = target == "card" ||
                           std::any_of(accounts.begin(), accounts.end(), [&](const json& account) {
                               return text(account, "acctype") == target;
                           });
        if (!known)
            return failure("转入账户不存在");
        // The last entry of the transfer settings applies. With no entry, the bank checks are off
        // but the limit is missing too, so the amount check below refuses the transfer.
        const json config =
            transferInfo.is_array() && !transferInfo.empty() ? transferInfo.back() : json::object();
        if (isOn(config.value("isNeedBankNo", json())) && request.field("bankno") != bankNumber)
            return failure("银行卡号不正确");
        if (isOn(config.value("isNeedBankPwd", json())) &&
            request.field("bankpass") != kBankPassword)
            return failure("银行卡密码错误");
        const auto amount = hundredths(request.field("amount").value_or(""));
        const auto limit = hundredths(valueText(config.value("limit", json())));
        // Amounts are in hundredths and both bounds are included: "0.99" is 99 and refused, "1" is
        // 100 and accepted. With a limit of 200, "200.00" passes and "200.01" doesn't. A limit
        // that can't be read refuses any amount.
        if (!amount || !limit || *amount < 100 || *amount > *limit)
            return failure("转账金额不正确");
        return envelope(true, "转账成功，所转金额将显示在过渡余额中", nullptr);
    });
}

} // namespace standin
