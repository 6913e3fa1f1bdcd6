/*
 * Rewrites text byte by byte as percent escapes; escapedUrl is percentEscaped with a URL's
 * delimiters and marks as the kept set.
 */
#include "platform/UrlEscape.h"

namespace platform {

std::string percentEscaped(std::string_view text, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // A plain char may be signed; as unsigned, the byte 0xE4 splits into the indexes 14 and 4
        // and gives %E4.
        const auto c = static_cast<unsigned char>(ch);
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (alnum || kept.find(ch) != std::string_view::npos) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 0xF];
        }
    }
    return escaped;
}

std::string escapedUrl(std::string_view url) {
    return percentEscaped(url, "-_.!~*'();/?:@&=+$,#");
}

} // namespace platform
