#pragma once

#include <string>
#include <string_view>

#include "Oscava/net/CardRequest.h"

namespace oscava {

// Where the module's requests go and what they carry, from the user-preferences store.
class CardServer final {
public:
    // The module's keys in the user-preferences store.
    static constexpr const char* kServerKey = "Server";   // the card server's address
    static constexpr const char* kSnoKey = "sno";         // the card owner's student number
    static constexpr const char* kAccountKey = "account"; // the card owner's card account
    // A stored copy of the card session token, removed on entry: the token stays in memory.
    static constexpr const char* kStoredTokenKey = "iPlanetDirectoryPro";

    // The stored "Server" address followed by path ("/Api/Card/GetCardInfo").
    static std::string url(std::string_view path);
    // The form field iPlanetDirectoryPro with the card session token.
    static platform::FormField tokenField();
    // The card session token lives in memory only: it never reaches the data root.
    static void setSessionToken(std::string token);
    static std::string sessionToken();
    // The stored value under key, a number as its decimal text; "" when there is none.
    static std::string stored(const std::string& key);
    // A form field whose value is the stored value under key.
    static platform::FormField storedField(const std::string& name, const std::string& key);
    // Removes the card owner's numbers (kAccountKey, kSnoKey), which belong to one user: a
    // sign-out, and each entry until the card server names its owner again.
    static void forgetOwner();
};

} // namespace oscava
