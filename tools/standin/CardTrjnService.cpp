/*
 * Answers the card's transaction and subsidy queries from sample JSON that install reads once and
 * copies into the handlers, so requests share no changing state and need no lock. The three
 * transaction queries go through one query lambda, which checks session, account, dates and type
 * in that order and returns either the matching records or a ready refusal. Transaction dates are
 * worked out again on each request, so the samples keep their distance from today while the server
 * runs on. Subsidies skip the date and type steps and are paged as stored.
 */
#include "tools/standin/CardTrjnService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>

#include "tools/standin/CardReplies.h"
#include "tools/standin/DataFile.h"

namespace standin {
namespace {

using nlohmann::json;

// The zero padding makes text order equal date order, which period and matching rely on when they
// compare dates as strings: "2024-03-09" sorts before "2024-03-10".
std::string dateText(std::chrono::sys_days day) {
    const std::chrono::year_month_day date(day);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

// Today by the local time zone, so the day changes at local midnight. tm counts years from 1900
// and months from 0, hence the two corrections.
std::chrono::sys_days today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// A "yyyy-MM-dd" date of the request, normalised; nothing when it is no real date.
std::optional<std::string> dateField(const RecordedRequest& request, const std::string& name) {
    const auto text = request.field(name).value_or("");
    int year = 0;
    unsigned month = 0, day = 0;
    char rest = 0;
    // The final %c catches trailing text: "2024-03-05" fills three values and passes,
    // "2024-03-05x" fills four and is refused. "2024-3-5" passes too and leaves as "2024-03-05".
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &rest) != 3)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(month),
                                           std::chrono::day(day)};
    // Rejects dates that have the right form but are not in the calendar, such as 2023-02-30.
    if (!date.ok())
        return std::nullopt;
    return dateText(std::chrono::sys_days(date));
}

// The sample transactions dated from today, newest first.
json datedTransactions(const json& samples, const std::string& cardNumber) {
    json list = json::array();
    if (!samples.is_array())
        return list;
    const auto day = today();
    // Each record is a copy, so the samples keep "daysAgo" and "time" for the next request.
    for (auto record : samples) {
        // A record without "daysAgo" counts as today's. With "daysAgo" 2 on 2024-03-01 the date
        // becomes 2024-02-28.
        const auto date = dateText(day - std::chrono::days(record.value("daysAgo", 0)));
        record["JnDateTime"] = date + " " + record.value("time", "00:00:00");
        record["EffectDate"] = date;
        record["Account"] = cardNumber;
        record.erase("daysAgo");
        record.erase("time");
        list.push_back(std::move(record));
    }
    // Date and time are compared as one text. The stable sort keeps records of the same second in
    // file order.
    std::stable_sort(list.begin(), list.end(), [](const json& a, const json& b) {
        return a.value("JnDateTime", "") > b.value("JnDateTime", "");
    });
    return list;
}

// The transaction code that the request's "trancode" names (a type's Code or Value); empty for
// all types.
std::optional<std::string> tranCode(const RecordedRequest& request, const json& types) {
    const auto asked = request.field("trancode").value_or("");
    if (asked.empty())
        return std::string();
    // The result is the type's Code even when the request gave its Value, because matching
    // compares it with "TranCode". An unknown type ends as nullopt, which query refuses, unlike
    // the empty text that lets all types through.
    for (const auto& type : types)
        if (valueText(type.value("Code", json())) == asked ||
            valueText(type.value("Value", json())) == asked)
            return valueText(type.value("Code", json()));
    return std::nullopt;
}

// Both ends are texts made by dateText, with first not after last.
struct Period {
    std::string first;
    std::string last;
};

// The transactions of the period (both days included) and the type.
json matching(const json& transactions, const Period& period, const std::string& code) {
    json list = json::array();
    for (const auto& record : transactions) {
        const auto day = record.value("EffectDate", "");
        if (day < period.first || day > period.last)
            continue;
        if (!code.empty() && valueText(record.value("TranCode", json())) != code)
            continue;
        list.push_back(record);
    }
    return list;
}

// The period that a count or page request names: today (type "1" or no dates asked) or the
// days from begindate to enddate.
std::optional<Period> period(const RecordedRequest& request, bool today) {
    // Here the request's own dates are not read. The parameter hides the function today, so the
    // call below needs its namespace.
    if (today) {
        const auto day = dateText(standin::today());
        return Period{day, day};
    }
    const auto first = dateField(request, "begindate");
    const auto last = dateField(request, "enddate");
    // Both dates are required and must be in order; equal dates give a period of one day.
    if (!first || !last || *first > *last)
        return std::nullopt;
    return Period{*first, *last};
}

} // namespace

void CardTrjnService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                              const std::string& token) {
    const auto samples = readJson(dataDirectory / "transactions.json");
    const auto types = readJson(dataDirectory / "consumetypes.json");
    const auto subsidies = readJson(dataDirectory / "subsidies.json");
    const auto owner = readJson(dataDirectory / "cardinfo.json");
    // cardinfo.json has to hold an object, since value throws on any other kind of JSON.
    const auto cardNumber = valueText(owner.value("cardno", json()));

    // What a query asks for, or the reply that refuses it.
    struct Query {
        json list;
        std::optional<Reply> refused;
    };
    // The first check that fails decides the message, so a caller without a session learns nothing
    // about account, dates or type.
    auto query = [=](const RecordedRequest& request, bool today) {
        if (!signedIn(request, token))
            return Query{{}, failure(kExpired)};
        // A request without "account" compares as unequal and is refused as well.
        if (request.field("account") != cardNumber)
            return Query{{}, failure("账户不存在")};
        const auto days = period(request, today);
        if (!days)
            return Query{{}, failure("查询日期不正确")};
        const auto code = tranCode(request, types);
        if (!code)
            return Query{{}, failure("交易类型不存在")};
        return Query{matching(datedTransactions(samples, cardNumber), *days, *code), std::nullopt};
    };

    server.on("/Api/Card/GetConsumeType",
              [=](const RecordedRequest&) { return envelope(true, "", types); });

    server.on("/Api/Card/GetTrjnCount", [=](const RecordedRequest& request) {
        // Type "1" counts today's records; any other type, or none, needs begindate and enddate.
        // The count covers the whole period, without paging.
        const auto found = query(request, request.field("type") == "1");
        if (found.refused)
            return *found.refused;
        return envelope(true, "", found.list.size());
    });

    server.on("/Api/Card/GetCurrentTrjn", [=](const RecordedRequest& request) {
        const auto found = query(request, true);
        return found.refused ? *found.refused : envelope(true, "", page(found.list, request));
    });

    server.on("/Api/Card/GetHistoryTrjn", [=](const RecordedRequest& request) {
        const auto found = query(request, false);
        return found.refused ? *found.refused : envelope(true, "", page(found.list, request));
    });

    server.on("/Api/Card/GetAllSubsidyTrjn", [=](const RecordedRequest& request) {
        if (!signedIn(request, token))
            return failure(kExpired);
        if (request.field("account") != cardNumber)
            return failure("账户不存在");
        return envelope(true, "", page(subsidies, request));
    });
}

} // namespace standin
