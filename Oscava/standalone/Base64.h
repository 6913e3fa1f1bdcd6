#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oscava {

// Base64 of RFC 4648 (standard alphabet, '=' padding, no line breaks) between texts and bytes.
class Base64 final {
public:
    static std::string encodeBase64String(std::string_view text);
    static std::string encodeBase64Data(std::string_view bytes);
    // The decoded bytes as UTF-8 text; nothing for text that is not Base64 or bytes that are not
    // UTF-8.
    static std::optional<std::string> decodeBase64String(std::string_view base64);
    static std::optional<std::string> decodeBase64Data(std::string_view base64);
};

} // namespace oscava
