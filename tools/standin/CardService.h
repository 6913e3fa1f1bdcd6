#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card firm's service: the paths that the card module sends to, answered from the sample
// data under data/card with the reply envelope {"success", "msg", "obj"}.
class CardService final {
public:
    // The card session token that the service accepts.
    static constexpr const char* kToken = "card-session-2f9c1e";

    static std::filesystem::path defaultDataDirectory();

    // Registers the handlers on server under "/Api/..." (and "/api/card/getmyphoto").
    static void install(StandinServer& server,
                        const std::filesystem::path& dataDirectory = defaultDataDirectory(),
                        const std::string& token = kToken);
};

} // namespace standin
