/*
 * Decodes a JSON string or a form value out of a text and records, for each decoded byte, the span
 * of the original line it came from. The two decoders hand each piece to add, which asks the
 * parent layer for its origin, so positions lead back to the line however deeply texts are nested.
 * An undecoded layer maps each position to itself.
 */
#include "platform/TracedText.h"

#include <cctype>

namespace platform {
namespace {

bool isHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

unsigned hexValue(char c) {
    const auto u = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
    // Holds for hex digits only, so callers check with isHex first: 'F' is lowered to 'f' and
    // gives 5 + 10 = 15.
    return u <= '9' ? u - '0' : u - 'a' + 10;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | code >> 6);
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | code >> 12);
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | code >> 18);
        out += char(0x80 | (code >> 12 & 0x3F));
        out += char(0x80 | (code >> 6 & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

TextSpan TracedText::origin(std::size_t begin, std::size_t end) const {
    // An empty range becomes an empty span where it would begin; this also keeps end - 1 from
    // wrapping at 0.
    if (begin >= end)
        return {lineBegin(begin), lineBegin(begin)};
    return {lineBegin(begin), lineEnd(end - 1)};
}

TracedText TracedText::jsonString(std::size_t begin, std::size_t end) const {
    // The two strings run in parallel: 'n' at index 5 of the first stands for the newline at index
    // 5 of the second.
    static constexpr std::string_view kEscaped = "\"\\/bfnrt";
    static constexpr std::string_view kMeant = "\"\\/\b\f\n\r\t";
    const std::string_view text = this->text();
    TracedText out(*this, begin, end);
    for (std::size_t i = begin; i < end;) {
        const std::size_t from = i;
        const bool escape = text[i] == '\\' && i + 1 < end;
        const std::size_t escaped = escape ? kEscaped.find(text[i + 1]) : std::string_view::npos;
        unsigned character = 0;
        if (escaped != std::string_view::npos) {
            i += 2;
            out.add(kMeant.substr(escaped, 1), *this, from, i);
        } else if (escape && text[i + 1] == 'u' && hex4(i + 2, end, character)) {
            i += 6;
            // A surrogate pair is one character.
            unsigned low = 0;
            if (character >= 0xD800 && character < 0xDC00 && i + 1 < end && text[i] == '\\' &&
                text[i + 1] == 'u' && hex4(i + 2, end, low) && low >= 0xDC00 && low < 0xE000) {
                // Each half carries 10 bits: D83D and DE00 give 10000 + F400 + 200 = 1F600, all in
                // hex.
                character = 0x10000 + ((character - 0xD800) << 10) + (low - 0xDC00);
                i += 6;
            }
            std::string bytes;
            appendUtf8(bytes, character);
            out.add(bytes, *this, from, i);
        } else {
            ++i;
            // A backslash that starts no complete escape is kept as an ordinary character.
            out.add(text.substr(from, 1), *this, from, i);
        }
    }
    return out;
}

TracedText TracedText::formValue(std::size_t begin, std::size_t end) const {
    const std::string_view text = this->text();
    TracedText out(*this, begin, end);
    for (std::size_t i = begin; i < end;) {
        const std::size_t from = i;
        char byte = text[i] == '+' ? ' ' : text[i];
        // "%41" becomes 4 * 16 + 1 = 65, 'A'; an escape cut off by end, such as "%4", stays as it
        // stands.
        if (text[i] == '%' && i + 2 < end && isHex(text[i + 1]) && isHex(text[i + 2])) {
            byte = char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 3;
        } else {
            ++i;
        }
        out.add(std::string_view(&byte, 1), *this, from, i);
    }
    return out;
}

// m_end is the line position where the range ends; lineBegin answers with it for positions past
// the last decoded byte.
TracedText::TracedText(const TracedText& parent, std::size_t begin, std::size_t end)
    : m_decoded(true), m_end(parent.origin(begin, end).end) {}

std::size_t TracedText::lineBegin(std::size_t pos) const {
    if (pos >= text().size())
        return m_end;
    return m_decoded ? m_origin[pos].begin : pos;
}

std::size_t TracedText::lineEnd(std::size_t pos) const {
    return m_decoded ? m_origin[pos].end : pos + 1;
}

void TracedText::add(std::string_view bytes, const TracedText& parent, std::size_t begin,
                     std::size_t end) {
    m_bytes.append(bytes);
    // All bytes of one decoded character share the span of its whole escape, so a span that
    // touches one of them covers the escape completely.
    m_origin.insert(m_origin.end(), bytes.size(), parent.origin(begin, end));
}

bool TracedText::hex4(std::size_t pos, std::size_t end, unsigned& value) const {
    if (pos + 4 > end)
        return false;
    value = 0;
    for (std::size_t i = pos; i < pos + 4; ++i) {
        if (!isHex(text()[i]))
            return false;
        value = value * 16 + hexValue(text()[i]);
    }
    return true;
}

} // namespace platform
