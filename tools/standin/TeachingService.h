#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The main service's teaching and campus endpoints: teaching weeks and lessons, terms and
// scores, buildings and classroom use, school-bus trips, a teacher's teaching progress and the
// duty rota of a month, meetings paged by day and ids. Read from data/main/teaching; days are
// those of the university's zone (UTC+8).
class TeachingService final {
public:
    static constexpr int kMeetingPage = 5;

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
