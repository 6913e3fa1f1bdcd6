#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The alumni associations and friend requests of the main service: the association list, one
// association, its members, applying to join one, and asking a user to be a friend. Associations
// come from data/main/associations.json, friends from contacts.json; applications live in
// memory.
class AssociationService final {
public:
    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
