/*
 * Serves the anniversary data: event types, events, album paths, videos and the PNG files
 * themselves. The JSON is read once in install() and captured by value in the handlers, which only
 * read it and so need no lock. Placeholders in the records are filled in on the way out: the month
 * for each request of events, the stream address once for the videos.
 */
#include "tools/standin/AnniversaryService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using json = nlohmann::json;

// Anything but an array becomes an empty list, so callers can iterate without checking.
json listFrom(const std::filesystem::path& file) {
    auto list = readJson(file);
    return list.is_array() ? list : json::array();
}

// Every "{name}" in the texts of the records becomes value.
json filled(json records, const std::string& name, const std::string& value) {
    const std::string marker = "{" + name + "}";
    for (auto& record : records)
        for (auto& field : record)
            if (field.is_string()) {
                // The text is edited in a copy and then assigned back to the field; fields that
                // are not strings stay as they are.
                auto text = field.get<std::string>();
                if (const auto at = text.find(marker); at != std::string::npos)
                    field = text.replace(at, marker.size(), value);
            }
    return records;
}

} // namespace

std::filesystem::path AnniversaryService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main" / "anniversary";
}

void AnniversaryService::install(StandinServer& server, const std::string& streamBase,
                                 const std::filesystem::path& dataDirectory,
                                 const std::string& prefix) {
    const json types = listFrom(dataDirectory / "types.json");
    const json events = listFrom(dataDirectory / "events.json");
    server.on(prefix + "/xqSchedule/loadType",
              [types](const RecordedRequest&) { return ok("", types); });
    server.on(prefix + "/xqSchedule/loadScheduleByType", [events](const RecordedRequest& request) {
        // An unreadable body counts as an empty object instead of an error.
        const json asked = body(request).value_or(json::object());
        // The asked type and each event's type go through the same conversion, so they are
        // compared as text.
        const std::string typeId = valueAsText(asked.value("typeId", json()));
        // The whole-celebration type goes without a month: its events are in the anniversary's.
        const std::string month = asked.value("ym", std::string("2026-10"));
        json chosen = json::array();
        for (const auto& event : events)
            if (valueAsText(event.value("type", json())) == typeId)
                chosen.push_back(event);
        // With no match the reply carries a message in place of a list.
        if (chosen.empty())
            return ok("暂无数据");
        return ok("", filled(chosen, "ym", month));
    });

    std::string album;
    // Counts up from 1 and ends at the first gap: with album-1, album-2 and album-4 present, the
    // result is "anniversary/album-1.png,anniversary/album-2.png".
    for (int i = 1;
         std::filesystem::exists(dataDirectory / ("album-" + std::to_string(i) + ".png")); ++i)
        album += (album.empty() ? "" : ",") + ("anniversary/album-" + std::to_string(i) + ".png");
    // The list holds one string, with the paths joined by commas, not one entry per picture.
    server.on(prefix + "/xqSchedule/pictures",
              [album](const RecordedRequest&) { return ok("", json::array({album})); });

    const json videos = filled(listFrom(dataDirectory / "videos.json"), "stream", streamBase);
    server.on(prefix + "/xqVideo/list",
              [videos](const RecordedRequest&) { return ok("", videos); });

    // Publishes each PNG under the path that the album string gives, relative to the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory))
        if (entry.path().extension() == ".png")
            server.serveFile(prefix + "/anniversary/" + entry.path().filename().string(),
                             entry.path(), "image/png");
}

} // namespace standin
