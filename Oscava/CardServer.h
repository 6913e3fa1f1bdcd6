#pragma once

#include <string>
#include <string_view>

#include "Oscava/CardRequest.h"

namespace oscava {

// Where the module's requests go and what they carry, from the user-preferences store.
class CardServer final {
public:
    // The stored "Server" address followed by path ("/Api/Card/GetCardInfo").
    static std::string url(std::string_view path);
    // The form field iPlanetDirectoryPro with the card session token.
    static platform::FormField tokenField();
    // The card session token lives in memory only: it never reaches the data root.
    static void setSessionToken(std::string token);
    static std::string sessionToken();
    // A form field whose value is the stored value under key (a number as its decimal text).
    static platform::FormField storedField(const std::string& name, const std::string& key);
};

} // namespace oscava
