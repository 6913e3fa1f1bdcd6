#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The anniversary of the main service: event types, events by type and month, the album's
// picture paths, the videos and their pictures. Read from data/main/anniversary.
class AnniversaryService final {
public:
    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix; the videos play from streamBase
    // ("rtsp://127.0.0.1:PORT"), empty when no stream service runs.
    static void install(StandinServer& server, const std::string& streamBase,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
