/*
 * Answers fee lookups and payments from one fees file, read at install. Electricity and water
 * share a set of handlers, installed once per controller name, that leads from pay type to campus
 * to building to payment; the network fee has its own handlers with an account check. Payments
 * first pass a common refusal check and then their own checks. No payment is recorded, so the
 * lists are the same before and after.
 */
#include "tools/standin/CardFeeService.h"

#include "tools/standin/CardActionService.h"
#include "tools/standin/CardReplies.h"
#include "tools/standin/DataFile.h"

namespace standin {
namespace {

using nlohmann::json;

// The list under key of the object under group, or an empty list.
json listOf(const json& fees, const std::string& group, const std::string& key) {
    // A missing group becomes an empty object, and a group of another type is treated as holding
    // no key, so callers can treat the result as a list in each case.
    const auto& lists = fees.value(group, json::object());
    const auto found = lists.is_object() ? lists.find(key) : lists.end();
    return found != lists.end() && found->is_array() ? *found : json::array();
}

// Refuses a payment without the session, the query password or an amount above zero.
std::optional<Reply> refusal(const RecordedRequest& request, const std::string& token) {
    // The order decides which message a request with several faults gets: session, then password,
    // then amount. A missing field counts as wrong.
    if (!signedIn(request, token))
        return failure(kExpired);
    if (request.field("pwd") != CardActionService::kQueryPassword)
        return failure("查询密码错误，请重新输入");
    // hundredths gives nothing for text such as "-5" or "1.234", and 0 for "0.00"; both are
    // refused. The smallest amount accepted is "0.01".
    const auto amount = hundredths(request.field("amount").value_or(""));
    if (!amount || *amount <= 0)
        return failure("缴费金额有误");
    return std::nullopt;
}

void installRoomFee(StandinServer& server, const json& fees, const std::string& controller,
                    const std::string& token) {
    // controller is both the key in the fees file and the path segment, so "PowerFee" reads that
    // object and serves "/Api/PowerFee/...". The [=] captures copy the object behind this
    // reference, so the handlers don't depend on this function's locals.
    const auto& fee = fees.value(controller, json::object());
    const std::string base = "/Api/" + controller;
    server.on(base + "/GetPayTypeList", [=](const RecordedRequest& request) {
        if (!signedIn(request, token))
            return failure(kExpired);
        return envelope(true, "", fee.value("payTypes", json::array()));
    });
    server.on(base + "/GetXiaoQu", [=](const RecordedRequest& request) {
        // An unknown pay type and one with an empty list look the same to the client: success 0
        // with a message, and an empty list in obj.
        const auto campuses = listOf(fee, "campuses", request.field("paytypecode").value_or(""));
        return envelope(!campuses.empty(), campuses.empty() ? "该缴费类型暂无校区" : "", campuses);
    });
    server.on(base + "/GetBuild", [=](const RecordedRequest& request) {
        // Buildings are keyed by pay type and campus joined with "&": pay type "1" and campus "2"
        // look up "1&2". The keys in the fees file must have this form and order.
        const auto buildings = listOf(fee, "buildings",
                                      request.field("Paytypecode").value_or("") + "&" +
                                          request.field("xiaoqu").value_or(""));
        return envelope(!buildings.empty(), buildings.empty() ? "该校区暂无楼栋信息" : "",
                        buildings);
    });
    server.on(base + "/DoPay", [=](const RecordedRequest& request) {
        if (auto refused = refusal(request, token))
            return *refused;
        // Room and building must be present and not empty, but they aren't looked up in the
        // building list.
        if (request.field("room").value_or("").empty() ||
            request.field("build").value_or("").empty())
            return failure("房间信息不完整");
        return envelope(true, fee.value("paid", ""), nullptr);
    });
}

} // namespace

void CardFeeService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                             const std::string& token) {
    const auto fees = readJson(dataDirectory / "fees.json");
    installRoomFee(server, fees, "PowerFee", token);
    installRoomFee(server, fees, "WaterFee", token);

    const auto& net = fees.value("OscNetFee", json::object());
    // Tells whether the account is listed under the chosen pay type; an account listed under
    // another type doesn't count. The entries must be JSON strings, as a number never equals the
    // form text. It holds its own copy of the network fee data.
    const auto exists = [net](const RecordedRequest& request) {
        const auto accounts = listOf(net, "accounts", request.field("paytype").value_or(""));
        const auto account = request.field("account").value_or("");
        return std::find(accounts.begin(), accounts.end(), json(account)) != accounts.end();
    };
    server.on("/Api/OscNetFee/GetNetFeeType", [=](const RecordedRequest&) {
        return envelope(true, "", net.value("types", json::array()));
    });
    server.on("/Api/OscNetFee/IsExists", [=](const RecordedRequest& request) {
        return exists(request) ? envelope(true, "", nullptr) : failure("该网费账号不存在");
    });
    server.on("/Api/OscNetFee/DoPay", [=](const RecordedRequest& request) {
        if (auto refused = refusal(request, token))
            return *refused;
        // The account is checked again here, so a payment doesn't depend on an earlier IsExists
        // request.
        if (!exists(request))
            return failure("该网费账号不存在");
        return envelope(true, net.value("paid", ""), nullptr);
    });
}

} // namespace standin
