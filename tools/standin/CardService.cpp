#include "tools/standin/CardService.h"

#include "tools/standin/DataFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

Reply envelope(bool success, const json& msg, const json& obj) {
    return Reply::json(json{{"success", success ? 1 : 0}, {"msg", msg}, {"obj", obj}}.dump());
}

Reply failure(const std::string& msg) {
    return envelope(false, msg, nullptr);
}

int intField(const RecordedRequest& request, const std::string& name, int fallback) {
    auto text = request.field(name);
    if (!text || text->empty() || text->size() > 6 ||
        !std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    return std::stoi(*text);
}

std::string text(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

} // namespace

std::filesystem::path CardService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "card";
}

void CardService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                          const std::string& token) {
    const auto owner = readJson(dataDirectory / "cardinfo.json");
    const auto accounts = readJson(dataDirectory / "accounts.json");
    const auto foundCards = readJson(dataDirectory / "foundcards.json");
    const auto photo = readBytes(dataDirectory / "photo.png");

    // Requests about the signed-in card need the session token.
    auto signedIn = [token](const RecordedRequest& request) {
        return request.field("iPlanetDirectoryPro") == token;
    };
    const char* expired = "登录已过期，请重新登录";

    server.on("/Api/Card/GetCardInfo", [=](const RecordedRequest& request) {
        if (!signedIn(request))
            return failure(expired);
        return envelope(true, owner, nullptr);
    });

    server.on("/api/card/getmyphoto", [=](const RecordedRequest& request) {
        if (request.field("sno") != text(owner.value("sno", json())))
            return Reply::text("");
        Reply reply;
        reply.body = photo;
        reply.contentType = "image/png";
        return reply;
    });

    server.on("/Api/Card/GetEaccInfo", [=](const RecordedRequest& request) {
        if (!signedIn(request))
            return failure(expired);
        if (request.field("account") != text(owner.value("cardno", json())))
            return failure("账户不存在");
        return envelope(true, "", accounts);
    });

    server.on("/Api/OscNotice/GetNFixCardList", [=](const RecordedRequest& request) {
        const int page = std::max(1, intField(request, "pageIndex", 1));
        const int size = std::clamp(intField(request, "pageSize", 10), 1, 100);
        json list = json::array();
        if (foundCards.is_array()) {
            for (std::size_t i = static_cast<std::size_t>((page - 1) * size);
                 i < foundCards.size() && list.size() < static_cast<std::size_t>(size); ++i)
                list.push_back(foundCards[i]);
        }
        return envelope(true, "", list);
    });
}

} // namespace standin
