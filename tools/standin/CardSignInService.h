#pragma once

#include <filesystem>
#include <string>

#include "tools/standin/StandinServer.h"

namespace standin {

// The card service's sign-in, reached through the main client: a password sign-in with the
// university account that hands out the card session token, and the token check. Replies carry
// only "success" and "msg".
class CardSignInService final {
public:
    // Registers "/Api/Account/SignInAndGetUser" and "/Api/Account/IsSignIn"; the accounts and
    // passwords are the main service's sample users (usersFile).
    static void install(StandinServer& server, const std::filesystem::path& usersFile,
                        const std::string& token);
};

} // namespace standin
