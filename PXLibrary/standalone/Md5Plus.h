#pragma once

#include <optional>
#include <string>

// Lower-case MD5 digests of texts.
class Md5Plus final {
public:
    Md5Plus() = delete;
    // The MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits; nothing for nothing.
    static std::optional<std::string> md5Str(const std::optional<std::string>& text);
};
