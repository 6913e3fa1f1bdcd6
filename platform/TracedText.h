#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A part of a line of text.
struct TextSpan {
    std::size_t begin;
    std::size_t end;
};

// A text to search for secrets: a line, or a part of it decoded (the text of a JSON string, a
// form value), that knows which span of the line each of its bytes came from.
class TracedText final {
public:
    explicit TracedText(std::string_view line) : m_line(line), m_end(line.size()) {}

    std::string_view text() const { return m_decoded ? std::string_view(m_bytes) : m_line; }
    // The span of the line that [begin, end) of this text came from.
    TextSpan origin(std::size_t begin, std::size_t end) const;

    // The text of the JSON string between its quotes at [begin, end), unescaped.
    TracedText jsonString(std::size_t begin, std::size_t end) const;
    // The form value at [begin, end), "%XX" and "+" decoded.
    TracedText formValue(std::size_t begin, std::size_t end) const;

private:
    // An empty decoded text for [begin, end) of parent.
    TracedText(const TracedText& parent, std::size_t begin, std::size_t end);

    std::size_t lineBegin(std::size_t pos) const;
    std::size_t lineEnd(std::size_t pos) const;
    // Bytes decoded from [begin, end) of parent.
    void add(std::string_view bytes, const TracedText& parent, std::size_t begin, std::size_t end);
    // The value of four hex digits at pos, before end.
    bool hex4(std::size_t pos, std::size_t end, unsigned& value) const;

    bool m_decoded = false;
    std::string_view m_line;        // the line itself
    std::string m_bytes;            // a decoded text
    std::vector<TextSpan> m_origin; // the span of the line of each byte of a decoded text
    std::size_t m_end = 0;          // where the text ends in the line
};

} // namespace platform
