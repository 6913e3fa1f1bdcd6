#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The base library's class operations: texts, checks, hashes, dates and pictures.
class PXUtil final {
public:
    PXUtil() = delete;

    // Text

    // Plain text from simple HTML: paragraphs, breaks and entities as spaces and line breaks.
    static std::string filterHtml(std::string_view text);
    // Every tag replaced by one space.
    static std::string flattenHTML(std::string_view text);
    // Decimal text of the MPQ one-way hash (type 1) of the UTF-8 bytes.
    static std::string hashString(std::string_view text);
    // True for nothing, the empty text, or a text of white space and line breaks only.
    static bool isEmptyString(std::string_view value);
    // True when nothing is left once every line feed and space is removed.
    static bool isEmptyStringFilterBlank(std::string_view value);
    // Length (UTF-16 units) of what is left once every line feed and space is removed.
    static std::uint32_t theLenthOfStringFilterBlank(std::string_view value);

    static bool isPhoneNumber(std::string_view text);
    static bool isMobileNumber(std::string_view text);
    static bool isURL(std::string_view text);
    static bool checkEmailInput(std::string_view text);

    // Base64 (RFC 4648 section 4) without line breaks.
    static std::string encodeBase64(std::string_view bytes);
    static std::uint32_t hexToDec(std::string_view text);
};
