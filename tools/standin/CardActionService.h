#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card service's actions on the card: loss and its cancelling, the query password and the
// bank-to-card transfer. The card's state lives as long as the server.
class CardActionService final {
public:
    // The sample card's query password and bank card password.
    static constexpr const char* kQueryPassword = "803416";
    static constexpr const char* kBankPassword = "550917";

    static void install(StandinServer& server, const std::filesystem::path& dataDirectory,
                        const std::string& token);
};

} // namespace standin
