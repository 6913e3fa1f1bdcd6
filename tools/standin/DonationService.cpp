/*
 * Takes, lists and deletes donations held as JSON records in one in-memory list, which install
 * loads and the three operations share under one mutex. A new order starts with trade status "1",
 * the one status treated as unpaid, and that status decides the rest: totals leave it out, and
 * deletion accepts nothing else. Amounts are parsed to whole fen for checks and sums and turned
 * back into yuan for replies.
 */
#include "tools/standin/DonationService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <regex>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

constexpr const char* kAnonymousDonor = "1";

// Reads the leading number and ignores what follows, so "12abc" gives 12. Text without a leading
// number, or too large for the type, gives 0.
long long number(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        return 0;
    }
}

// Any status other than "1" counts as paid.
bool isPaid(const json& donation) {
    return field(donation, "tradeStatus") != "1";
}

// Amounts are counted in fen, so sums stay exact.
long long fen(const std::string& yuan) {
    // The whole text must match, so signs, a third decimal or more than nine digits before the
    // point give 0, which newOrder refuses. The digit limit also keeps the multiplication far from
    // overflow.
    static const std::regex pattern(R"((\d{1,9})(?:\.(\d{0,2}))?)");
    std::smatch match;
    if (!std::regex_match(yuan, match, pattern))
        return 0;
    std::string decimals = match[2].str();
    // Pads missing decimals: "12.5" has "5", becomes "50" and gives 1250 fen, while "12" has none
    // and gives 1200.
    decimals.resize(2, '0');
    return std::stoll(match[1].str()) * 100 + std::stoll(decimals);
}

// Expects an amount that is not negative. The remainder is padded to two digits: 1205 becomes
// "12.05".
std::string yuan(long long fen) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", fen / 100, fen % 100);
    return text;
}

// The mutex guards the list; notifyUrl is set once, before the handlers are registered.
struct Donations {
    std::mutex mutex;
    json all = json::array();
    std::string notifyUrl;

    long long nextId() const {
        // Ids start at 1001 in an empty list. The next one follows the highest present, so the id
        // of a deleted last donation is given out again.
        long long highest = 1000;
        for (const auto& donation : all)
            highest = std::max(highest, number(field(donation, "donorId")));
        return highest + 1;
    }

    // The donor's donations, newest first.
    std::vector<json> of(const std::string& userId) const {
        std::vector<json> mine;
        for (const auto& donation : all)
            if (field(donation, "userId") == userId)
                mine.push_back(donation);
        // Creation times are compared as numbers, because text order would put "999" above "1000".
        // Equal times keep list order.
        std::stable_sort(mine.begin(), mine.end(), [](const json& a, const json& b) {
            return number(field(a, "gmtCreate")) > number(field(b, "gmtCreate"));
        });
        return mine;
    }
};

Reply newOrder(Donations& donations, const json& request) {
    const std::string amount = field(request, "totalFee");
    // fen gives 0 for malformed text, so this one test refuses that along with a zero amount.
    if (fen(amount) <= 0)
        return failure("0001", "捐款金额不正确");
    // An anonymous order loses name, mobile and class, and its user id becomes "1", so it is not
    // listed under the giver's own id. An order without a user id also goes to "1" but keeps the
    // other details.
    const bool anonymous = field(request, "isAnonymous") == "1";
    std::string userId = anonymous ? kAnonymousDonor : field(request, "user_id");
    if (userId.empty())
        userId = kAnonymousDonor;
    const auto now = std::chrono::system_clock::now();
    const long long millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const long long id = donations.nextId();
    // The trade number joins the seconds and the id: second 1700000000 and id 1001 give
    // "LC17000000001001". The amount is written in normal form, "5" as "5.00".
    json order = {
        {"donorId", id},
        {"outTradeNo", "LC" + std::to_string(millis / 1000) + std::to_string(id)},
        {"tradeNo", ""},
        {"sellerEmail", ""},
        {"totalFee", yuan(fen(amount))},
        {"paymentType", "1"},
        {"gmtCreate", std::to_string(millis)},
        {"tradeStatus", "1"},
        {"classGrade", anonymous ? "" : field(request, "class_grade")},
        {"name", anonymous ? "" : field(request, "name")},
        {"mobile", anonymous ? "" : field(request, "mobile")},
        {"userId", userId},
        {"notifyUrl", donations.notifyUrl},
        {"isAnonymous", anonymous ? "1" : "0"},
    };
    donations.all.push_back(order);
    return ok("", json::array({order}));
}

Reply page(Donations& donations, const json& request) {
    const auto mine = donations.of(field(request, "userId"));
    // Pages count from 1, and a missing or unreadable index means the first. A missing size
    // becomes 1, and sizes above 100 are cut to 100.
    const long long index = std::max(1LL, number(field(request, "pageIndex")));
    const long long size = std::clamp(number(field(request, "pageSize")), 1LL, 100LL);
    long long count = 0;
    long long sum = 0;
    // The totals cover all paid donations of the donor, whatever page is asked, while the page
    // itself also shows unpaid ones.
    for (const auto& donation : mine) {
        if (isPaid(donation)) {
            ++count;
            sum += fen(field(donation, "totalFee"));
        }
    }
    json page = json::array();
    // Index 2 with size 10 covers positions 10 to 19; a page past the end is empty.
    for (long long at = (index - 1) * size; at < index * size && at < std::ssize(mine); ++at)
        page.push_back(mine[static_cast<std::size_t>(at)]);
    // Sums are numbers; whole yuan come without decimals.
    const json total = sum % 100 == 0 ? json(sum / 100) : json(static_cast<double>(sum) / 100);
    return ok("", json::array({{{"total", {{"totalCount", count}, {"totalFee", total}}},
                                {"donates", std::move(page)}}}));
}

Reply remove(Donations& donations, const json& request) {
    const std::string userId = field(request, "userId");
    const std::string donorId = field(request, "donorId");
    // Both ids must match, so a donor cannot delete another's donation. That case, an unknown id
    // and a paid donation all get the same refusal.
    const auto it = std::find_if(donations.all.begin(), donations.all.end(), [&](const json& d) {
        return field(d, "donorId") == donorId && field(d, "userId") == userId;
    });
    if (it == donations.all.end() || isPaid(*it))
        return failure("0002", "删除失败，只能删除待付款的捐赠");
    donations.all.erase(it);
    return ok("删除成功");
}

} // namespace

std::filesystem::path DonationService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void DonationService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                              const std::string& prefix) {
    auto donations = std::make_shared<Donations>();
    if (auto all = readJson(dataDirectory / "donations.json"); all.is_array())
        donations->all = std::move(all);
    donations->notifyUrl = server.url(prefix + "/donate/notify");
    using Operation = Reply (*)(Donations&, const json&);
    // The operations share one signature, so the loop below can give each the same body check and
    // lock. A new operation added here gets both.
    const std::pair<const char*, Operation> operations[] = {
        {"/donate/generatorOrder", newOrder},
        {"/donate/queryDonateList", page},
        {"/donate/deleteDonate", remove},
    };
    for (const auto& [path, operation] : operations) {
        server.on(prefix + path, [donations, operation](const RecordedRequest& request) {
            const auto values = body(request);
            if (!values)
                return failure("9999", "请求参数错误");
            std::lock_guard lock(donations->mutex);
            return operation(*donations, *values);
        });
    }
}

} // namespace standin
