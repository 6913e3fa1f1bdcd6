/*
 * Serves the department list and a licence page from the data folder. The list is read once, when
 * install runs, and copied into its handler, so a later edit to departments.json shows only after
 * another install.
 */
#include "tools/standin/InfoService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include <nlohmann/json.hpp>

namespace standin {

std::filesystem::path InfoService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void InfoService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                          const std::string& prefix) {
    auto departments = readJson(dataDirectory / "departments.json");
    // Anything but an array becomes an empty list, so the handler loops over departments only.
    if (!departments.is_array())
        departments = nlohmann::json::array();
    // The departments under the asked department id (a campus), or all without one.
    server.on(prefix + "/sys/common/dep/page", [departments](const RecordedRequest& request) {
        // A missing or malformed requestBody counts as an empty object, which asks for every
        // department.
        const auto asked = body(request).value_or(nlohmann::json::object());
        const std::string parent = text(asked, "departmentId");
        nlohmann::json items = nlohmann::json::array();
        for (const auto& department : departments)
            if (parent.empty() || text(department, "parentId") == parent)
                items.push_back(department);
        return ok("", items);
    });
    server.serveFile(prefix + "/apps/license.html", dataDirectory / "license.html",
                     "text/html; charset=utf-8");
}

} // namespace standin
