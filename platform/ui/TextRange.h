#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A stretch of text counted in characters (Unicode code points), as text delegates see a change.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
};

// The number of characters of UTF-8 text.
std::size_t characterCount(const std::string& text);
// The first count characters of UTF-8 text.
std::string prefixCharacters(const std::string& text, std::size_t count);
// The text with range replaced; a range reaching past the end is cut at the end.
std::string replaceCharacters(const std::string& text, TextRange range,
                              const std::string& replacement);

// What changed between two texts: the changed stretch of before and what took its place.
struct TextChange {
    TextRange range;
    std::string replacement;
};
TextChange textChange(const std::string& before, const std::string& after);

} // namespace platform
