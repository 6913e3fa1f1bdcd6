/*
 * Loads the JSON files of the data directory once, at install, and registers handlers that answer
 * from those loaded values, so an edited file shows after the next install. Both bulletin lists go
 * through one function, which filters a category, sorts it newest first and cuts a page; the
 * paging relies on that order. Article pages are rendered up front, one handler for each bulletin
 * with a news path. The handlers outlive install, so they hold shared pointers to constant data or
 * their own strings.
 */
#include "tools/standin/CampusService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <memory>

namespace standin {

namespace {

using json = nlohmann::json;

// A decimal id, 0 for anything else.
long long number(const std::string& text) {
    // The parse must end exactly at the end of the text, so "12a" gives 0 and not 12. Empty text
    // and a number too large for long long give 0 as well, while a leading minus is accepted.
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The key for sorting and paging. A bulletinId that number() can't read counts as 0, which places
// the item after those with positive ids.
long long idOf(const json& item) {
    return number(field(item, "bulletinId"));
}

// Lets callers loop over loaded data without checking its shape: null, an object or a plain value
// becomes an empty list.
json arrayOf(json value) {
    return value.is_array() ? std::move(value) : json::array();
}

// The bulletins of a list type's category on one path (the anniversary path holds its own), newest
// first, without the stand-in's own marker.
json categoryItems(const json& all, const std::string& type, const std::string& typeId,
                   bool anniversary) {
    json items = json::array();
    for (const auto& item : all) {
        // The object check comes first because value() throws on anything else. It also throws
        // when "xq" is present but not a boolean, so the data must hold true or false there; an
        // item without it belongs to the ordinary path.
        if (!item.is_object() || item.value("xq", false) != anniversary)
            continue;
        // An empty filter matches any item; when both are given, both must match.
        if ((!typeId.empty() && field(item, "bulletinTypeId") != typeId) ||
            (!type.empty() && field(item, "type") != type))
            continue;
        // The loaded data is shared between requests, so the marker is erased from a copy.
        json copy = item;
        copy.erase("xq");
        items.push_back(std::move(copy));
    }
    std::sort(items.begin(), items.end(),
              [](const json& a, const json& b) { return idOf(a) > idOf(b); });
    return items;
}

// "more" "1" with pointId 0: the newest page; "1" with an id: what is newer than it; "2" with an
// id: the page older than it.
json page(const json& items, const std::string& more, const std::string& pointId) {
    // With ids 30 down to 1, "2" and point 21 give 20 to 11, and "1" and point 25 give 30 to 26.
    // Since items run newest first, "1" with more than a page of newer items gives the newest ten,
    // not the ten next to the point. Point 0 gives the first page whatever more says; another
    // value of more with a nonzero point gives an empty list.
    const long long point = number(pointId);
    json found = json::array();
    for (const auto& item : items) {
        if (found.size() == CampusService::kPageSize)
            break;
        const long long id = idOf(item);
        if (point == 0 || (more == "1" && id > point) || (more == "2" && id < point))
            found.push_back(item);
    }
    return found;
}

// Answers both list paths, which differ in the anniversary flag. A missing or unreadable body is
// taken as an empty object, so no filter applies.
Reply bulletins(const json& all, const RecordedRequest& request, bool anniversary) {
    const json body = standin::body(request).value_or(json::object());
    const json items =
        categoryItems(all, field(body, "type"), field(body, "bulletinTypeId"), anniversary);
    // Without "more" the request isn't paged: it gets up to 20 of the newest items, twice
    // kPageSize, and pointId is not looked at.
    if (!body.contains("more")) {
        json first = json::array();
        for (std::size_t i = 0; i < items.size() && i < 20; ++i)
            first.push_back(items[i]);
        return ok("", first);
    }
    // An empty pointId passes and becomes point 0, the newest page. A sign is refused here
    // although number() would take it.
    const std::string pointId = field(body, "pointId");
    if (!pointId.empty() && !std::all_of(pointId.begin(), pointId.end(), ::isdigit))
        return failure("1001", "参数错误");
    return ok("", page(items, field(body, "more"), pointId));
}

std::string articlePage(const json& item) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + text(item, "title") +
           "</title></head><body style=\"font-family:sans-serif;padding:12px\"><h3>" +
           text(item, "title") + "</h3><p style=\"color:#888\">" + text(item, "promulgator") +
           "</p><p>" + text(item, "content") +
           "岚川医科大学新闻网讯，本文由党委宣传部供稿。</p></body></html>";
}

} // namespace

std::filesystem::path CampusService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void CampusService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                            const std::string& prefix) {
    // Shared pointers let the handlers use one loaded copy that stays alive after install returns.
    const auto types =
        std::make_shared<const json>(readJson(dataDirectory / "bulletin-types.json"));
    const auto all =
        std::make_shared<const json>(arrayOf(readJson(dataDirectory / "bulletins.json")));

    server.on(prefix + "/bulletin/type/list", [types](const RecordedRequest& request) {
        const json body = standin::body(request).value_or(json::object());
        const std::string type = field(body, "type");
        // value() throws on a non-object, hence the check. A type that the file lacks yields null,
        // which arrayOf turns into an empty list, so an unknown type still gets a successful
        // reply.
        return ok("", types->is_object() ? arrayOf(types->value(type, json())) : json::array());
    });
    server.on(prefix + "/bulletin/xq/type/list", [types](const RecordedRequest&) {
        return ok("", types->is_object() ? arrayOf(types->value("xq", json())) : json::array());
    });
    server.on(prefix + "/bulletin/list",
              [all](const RecordedRequest& request) { return bulletins(*all, request, false); });
    server.on(prefix + "/bulletin/xq/list/xq",
              [all](const RecordedRequest& request) { return bulletins(*all, request, true); });
    // Each article's HTML is built here and copied into its handler. A bulletin without newsUrl
    // appears in the lists but gets no page.
    for (const auto& item : *all) {
        const std::string path = text(item, "newsUrl");
        if (path.empty())
            continue;
        const std::string html = articlePage(item);
        server.on(prefix + path, [html](const RecordedRequest&) {
            Reply reply = Reply::text(html);
            reply.contentType = "text/html; charset=utf-8";
            return reply;
        });
    }
    // The public name and the file name differ by a prefix: "/upload/news/campus.png" is served
    // from "adverts/ad-campus.png".
    for (const char* picture : {"campus", "library", "anniversary"})
        server.serveFile(prefix + "/upload/news/" + picture + ".png",
                         dataDirectory / "adverts" / (std::string("ad-") + picture + ".png"),
                         "image/png");

    // Kept as JSON text and parsed anew for each reply; arrayOf has already made sure that it is a
    // list.
    const std::string campuses = arrayOf(readJson(dataDirectory / "campuses.json")).dump();
    server.on(prefix + "/sys/common/dep/page/parent/list",
              [campuses](const RecordedRequest&) { return ok("", json::parse(campuses)); });

    const auto people =
        std::make_shared<const json>(arrayOf(readJson(dataDirectory / "addressbook.json")));
    server.on(prefix + "/info/address/book", [people](const RecordedRequest& request) {
        const std::string wanted =
            field(standin::body(request).value_or(json::object()), "searchStr");
        // Matches any part of the name, comparing bytes exactly. An empty search finds nobody:
        // find("") would match each person and return the whole book.
        json found = json::array();
        for (const auto& person : *people)
            if (!wanted.empty() && text(person, "xm").find(wanted) != std::string::npos)
                found.push_back(person);
        return ok("", found);
    });

    const std::string balances = arrayOf(readJson(dataDirectory / "cardbalance.json")).dump();
    server.on(prefix + "/ykttevo/his",
              [balances](const RecordedRequest&) { return ok("", json::parse(balances)); });
}

} // namespace standin
