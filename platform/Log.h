#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Plain debug lines through one logger that redacts secrets.
class Log final {
public:
    // Redacted, then control characters escaped ("\n", "\x1b") and the line cut at
    // kMaxLineBytes: text from outside can neither forge lines nor fill the log.
    static void debug(std::string_view line);
    static constexpr std::size_t kMaxLineBytes = 2048;

    // Masks the values of the secret keys ("passwd", "password", "oldpasswd", "newpasswd",
    // "newPwd", "authCode", "iPlanetDirectoryPro", the session id "cookiesID", the card
    // module's "pwd", "oldPwd" and "bankpass") in form fields and JSON texts, and every value
    // marked secret.
    static std::string redact(std::string_view line);
    static void markSecret(const std::string& value);
    static void forgetSecret(const std::string& value);

    // The log file under the data root (Library/Logs). Past the size limit it is moved aside
    // (to "ilanyi.log.1") and begun again, while the app runs too.
    static std::filesystem::path file();
    static void setMaxFileBytes(std::uintmax_t bytes);
};

} // namespace platform
