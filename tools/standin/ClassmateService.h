#pragma once

#include "tools/standin/StandinServer.h"

#include <filesystem>
#include <string>

namespace standin {

// The main service's class groups and classmates: the class groups of a year and faculty with
// the asking user's membership, applying to join one (other applications go to the handler
// installed before), the members of a class, people found by name or mobile number, and friend
// requests. Sample data from data/main (classmates.json, the
// friends of contacts.json); changes live in memory.
class ClassmateService final {
public:
    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
