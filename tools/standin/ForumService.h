#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The forum service: clubs and who follows them, topics in three sorts, comments with their
// replies, new topics and comments as uploads (the "file" part and the "uploadParam" JSON),
// deleting one's own comment. Data from data/forum, kept in memory. Also the main service's club
// directory ("/info/campus").
class ForumService final {
public:
    static std::filesystem::path defaultDataDirectory();

    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/forum");
    // The directory on the main service; mainData is its data folder (campus.json).
    static void installDirectory(StandinServer& server, const std::filesystem::path& mainData,
                                 const std::string& prefix = "/corvane");
};

} // namespace standin
