#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Plain debug lines through one logger that redacts secrets.
class Log final {
public:
    static void debug(std::string_view line);

    // Masks the values of the secret keys ("passwd", "password", "oldpasswd", "newpasswd",
    // "newPwd", "authCode", "iPlanetDirectoryPro", the session id "cookiesID") in form fields
    // and JSON texts, and every value marked secret.
    static std::string redact(std::string_view line);
    static void markSecret(const std::string& value);
    static void forgetSecret(const std::string& value);

    // The log file under the data root (Library/Logs).
    static std::filesystem::path file();
};

} // namespace platform
