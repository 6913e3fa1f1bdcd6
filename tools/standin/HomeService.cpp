#include "tools/standin/HomeService.h"

#include "tools/standin/DataFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

Reply ok(json items) {
    return Reply::json(
        json{{"success", 1}, {"code", "0000"}, {"msg", ""}, {"items", std::move(items)}}.dump());
}

// A small page standing in for an outside web page: its title and the query it was opened with.
Reply page(const std::string& title, const RecordedRequest& request) {
    std::ostringstream page;
    page << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << title
         << "</title></head><body><h2>" << title << "</h2>";
    for (const auto& [key, value] : request.query)
        page << "<p>" << key << ": " << value << "</p>";
    page << "</body></html>";
    Reply reply = Reply::text(page.str());
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

} // namespace

std::filesystem::path HomeService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void HomeService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                          const std::string& prefix) {
    json adverts = readJson(dataDirectory / "adverts.json");
    if (!adverts.is_array())
        adverts = json::array();
    for (auto& advert : adverts) {
        if (!advert.is_object())
            continue;
        // Pictures are paths under the main service base, served from data/main/adverts.
        const std::string picture = text(advert, "adImage");
        if (!picture.empty() && picture.front() == '/')
            server.serveFile(prefix + picture,
                             dataDirectory / "adverts" / std::filesystem::path(picture).filename(),
                             "image/png");
        // Pages are whole addresses; a path becomes a page of this server.
        const std::string address = text(advert, "redirectorUrl");
        if (!address.empty() && address.front() == '/') {
            const std::string title = text(advert, "name");
            server.on(address,
                      [title](const RecordedRequest& request) { return page(title, request); });
            advert["redirectorUrl"] = server.url(address);
        }
    }
    server.on(prefix + "/ad/getAds", [adverts](const RecordedRequest&) { return ok(adverts); });

    const json menu = readJson(dataDirectory / "menu.json");
    server.on(prefix + "/app/menu/index", [menu](const RecordedRequest&) {
        return ok(menu.is_array() ? menu : json::array());
    });

    // The university portal's mail bridge and the campus panorama.
    server.on(std::string(kMailBridgeBase) + "/mail.jsp",
              [](const RecordedRequest& request) { return page("邮箱", request); });
    server.on(kPanorama, [](const RecordedRequest& request) { return page("校园实景", request); });

    server.on(prefix + "/sys/common/app/crash/log",
              [](const RecordedRequest&) { return ok(json::array()); });
}

} // namespace standin
