/*
 * Serves notice lists as JSON envelopes and single notices as small HTML pages, from one file read
 * at install. Types and notices are looked up by the request's typeCode, each in its own group of
 * the file, and notices are then cut to the requested page. The detail handler takes its id from
 * the query string and answers with a plain page or a not-found reply instead of an envelope. None
 * of the handlers asks for a session.
 */
#include "tools/standin/CardNoticeService.h"

#include "tools/standin/CardReplies.h"
#include "tools/standin/DataFile.h"

namespace standin {
namespace {

using nlohmann::json;

// An absent group, an unknown key and a value that isn't a list all give an empty list, so an
// unknown typeCode gets a successful, empty reply.
json listUnder(const json& data, const std::string& group, const std::string& key) {
    const auto& lists = data.value(group, json::object());
    const auto found = lists.is_object() ? lists.find(key) : lists.end();
    return found != lists.end() && found->is_array() ? *found : json::array();
}

// Goes through the text once, so the "&" of an added entity isn't escaped again: "a<b&c" becomes
// "a&lt;b&amp;c". Other bytes are copied unchanged, which keeps UTF-8 characters whole.
std::string escapedHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

void CardNoticeService::install(StandinServer& server, const std::filesystem::path& dataDirectory) {
    const auto data = readJson(dataDirectory / "notices.json");
    server.on("/Api/OscNotice/GetChildType", [=](const RecordedRequest& request) {
        return envelope(true, "", listUnder(data, "types", request.field("typeCode").value_or("")));
    });
    server.on("/Api/OscNotice/GetContents", [=](const RecordedRequest& request) {
        // page() counts from 1, so pageIndex 2 with pageSize 10 gives elements 10 to 19 of the
        // list; a page past the end is empty.
        const auto notices = listUnder(data, "notices", request.field("typeCode").value_or(""));
        return envelope(true, "", page(notices, request));
    });
    server.on("/infopub/notice/detail", [=](const RecordedRequest& request) {
        const auto id = request.queryValue("id").value_or("");
        const auto& pages = data.value("pages", json::object());
        const auto found = pages.find(id);
        // The type is checked as well because get<std::string>() below throws on a value that
        // isn't a string.
        if (found == pages.end() || !found->is_string())
            return Reply::notFound();
        // The id and the text both go through escapedHtml, so markup in the notice data shows as
        // plain text. The id doubles as the title.
        auto reply = Reply::text("<html><head><meta charset=\"utf-8\"><title>" + escapedHtml(id) +
                                 "</title></head><body><p>" +
                                 escapedHtml(found->get<std::string>()) + "</p></body></html>");
        reply.contentType = "text/html; charset=utf-8";
        return reply;
    });
    server.on("/Api/System/GetLatestUpgrade", [=](const RecordedRequest&) {
        return envelope(true, "", data.value("upgrade", json::object()));
    });
}

} // namespace standin
