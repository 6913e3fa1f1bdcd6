#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// Campus information of the main service: news and bulletin categories and pages (paged by
// bulletin id), the article pages and their pictures, the yellow book's campuses, the address
// book and the card balance records. Read from data/main.
class CampusService final {
public:
    static constexpr std::size_t kPageSize = 10;

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
