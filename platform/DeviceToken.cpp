/*
 * Converts a device token between raw bytes and hexadecimal text. The printed form with its angle
 * brackets is not valid input for fromHex(), which accepts only digits and blanks.
 */
#include "platform/DeviceToken.h"

#include <cctype>

namespace platform {

DeviceToken::DeviceToken(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

std::optional<DeviceToken> DeviceToken::fromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    // The first digit of a pair while it waits for the second, else -1. "4f" keeps 4, then stores
    // 4 << 4 | 15 = 79.
    int high = -1;
    for (const char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        const int digit = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
            high = -1;
        }
    }
    // A digit still waiting means an odd count; text without digits gives no token either.
    if (high >= 0 || bytes.empty())
        return std::nullopt;
    return DeviceToken(std::move(bytes));
}

std::string DeviceToken::description() const {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "<";
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        // Skipping index 0 avoids a blank right after the bracket.
        if (i > 0 && i % 4 == 0)
            text += ' ';
        text += hex[m_bytes[i] >> 4];
        text += hex[m_bytes[i] & 15];
    }
    return text + ">";
}

} // namespace platform
