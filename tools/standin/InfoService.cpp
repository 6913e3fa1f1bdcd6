#include "tools/standin/InfoService.h"

#include "tools/standin/DataFile.h"

#include <nlohmann/json.hpp>

namespace standin {

std::filesystem::path InfoService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void InfoService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                          const std::string& prefix) {
    auto departments = readJson(dataDirectory / "departments.json");
    if (!departments.is_array())
        departments = nlohmann::json::array();
    const std::string reply = nlohmann::json{
        {"success", 1},
        {"code", "0000"},
        {"msg", ""},
        {"items", departments}}.dump();
    server.on(prefix + "/sys/common/dep/page",
              [reply](const RecordedRequest&) { return Reply::json(reply); });
    server.serveFile(prefix + "/apps/license.html", dataDirectory / "license.html",
                     "text/html; charset=utf-8");
}

} // namespace standin
