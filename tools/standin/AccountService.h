#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The account endpoints of the main service: sign-in and sign-out, registration, password
// recovery and change, the bound phone and the contact list. Users come from data/main and live
// in memory; passwords are kept as upper-case MD5 digests.
class AccountService final {
public:
    // The authentication code that every recovery request is answered with.
    static constexpr const char* kAuthCode = "246810";

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under prefix (the main service base's path).
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& prefix = "/corvane");
};

} // namespace standin
