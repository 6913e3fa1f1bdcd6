/*
 * Turns bytes into Base64 through PXUtil and reads Base64 back with a strict decoder of its own.
 * The String and Data variants are two names for one path in each direction, so the UTF-8 check
 * applies to both decoders. Failure is an empty optional, while empty input decodes to an empty
 * string.
 */
#include "Oscava/standalone/Base64.h"

#include <nlohmann/json.hpp>

#include "PXLibrary/PXUtil.h"

namespace oscava {
namespace {

int sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::optional<std::string> decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        unsigned value = 0;
        int padding = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            // Padding counts in the last group alone: at its fourth place, or at its third if the
            // fourth is '=' too. Elsewhere '=' goes on to sextet, whose -1 rejects the text.
            if (c == '=' && last && j >= 2 && (j == 3 || text[i + 3] == '=')) {
                ++padding;
                value <<= 6;
                continue;
            }
            const int bits = sextet(c);
            if (bits < 0 || padding > 0)
                return std::nullopt;
            value = (value << 6) | static_cast<unsigned>(bits);
        }
        // For "TQ==", T is 19 and Q is 16, the padding adds two zero sextets, and the top byte of
        // the 24 bits is 77, 'M'; the other two bytes are left out.
        bytes += static_cast<char>((value >> 16) & 0xFF);
        if (padding < 2)
            bytes += static_cast<char>((value >> 8) & 0xFF);
        if (padding < 1)
            bytes += static_cast<char>(value & 0xFF);
    }
    return bytes;
}

bool isUtf8(const std::string& bytes) {
    try {
        // dump() throws on bytes that are not valid UTF-8. Its result holds at least the two
        // quotes, so an empty string passes too.
        return !nlohmann::json(bytes).dump().empty();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

} // namespace

std::string Base64::encodeBase64String(std::string_view text) {
    return encodeBase64Data(text);
}

std::string Base64::encodeBase64Data(std::string_view bytes) {
    return PXUtil::encodeBase64(bytes);
}

std::optional<std::string> Base64::decodeBase64String(std::string_view base64) {
    auto bytes = decode(base64);
    if (!bytes || !isUtf8(*bytes))
        return std::nullopt;
    return bytes;
}

std::optional<std::string> Base64::decodeBase64Data(std::string_view base64) {
    return decodeBase64String(base64);
}

} // namespace oscava
