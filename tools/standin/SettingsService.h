#pragma once

#include "tools/standin/StandinServer.h"

#include <filesystem>
#include <string>

namespace standin {

// The main service's own-profile endpoints: the profile and its fields, the avatar upload and
// the avatars, provinces and cities, faculties and classes, the privacy and reminder switches,
// feedback, the share record with its QR picture, and the teaching-affairs sign-in page. Sample
// data from data/main; changes live in memory.
class SettingsService final {
public:
    static constexpr std::size_t kFeedbackLimit = 150;
    // The teaching-affairs system's sign-in page, at the server's root.
    static constexpr const char* kTeachingAffairsLogin = "/cas/login";

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
