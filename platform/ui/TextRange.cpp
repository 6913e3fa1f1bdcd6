/*
 * Works on UTF-8 by character instead of by byte: a byte that is no continuation byte starts a
 * character, and counts and ranges are turned into byte offsets from that. textChange() reduces
 * two texts to one replaced stretch, in the form replaceCharacters() takes.
 */
#include "platform/ui/TextRange.h"

#include <algorithm>

namespace platform {
namespace {

bool isContinuation(char c) {
    // Continuation bytes have 10 as their top bits: in é (C3 A9), C3 starts the character and A9
    // continues it.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the character at index (the size when the text is shorter).
std::size_t byteOffset(const std::string& text, std::size_t index) {
    std::size_t i = 0;
    while (i < text.size() && index > 0) {
        ++i;
        while (i < text.size() && isContinuation(text[i]))
            ++i;
        --index;
    }
    return i;
}

} // namespace

std::size_t characterCount(const std::string& text) {
    return std::size_t(
        std::count_if(text.begin(), text.end(), [](char c) { return !isContinuation(c); }));
}

std::string prefixCharacters(const std::string& text, std::size_t count) {
    return text.substr(0, byteOffset(text, count));
}

std::string replaceCharacters(const std::string& text, TextRange range,
                              const std::string& replacement) {
    const std::size_t begin = byteOffset(text, range.location);
    const std::size_t end = begin + byteOffset(text.substr(begin), range.length);
    return text.substr(0, begin) + replacement + text.substr(end);
}

TextChange textChange(const std::string& before, const std::string& after) {
    // Common prefix and suffix in whole characters.
    std::size_t prefix = 0;
    // The shorter size bounds prefix and suffix together so they cannot overlap: "aa" to "aaa"
    // gives prefix 2, suffix 0, range {2, 0} and replacement "a".
    const std::size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    // Back off to the start of a character that both texts may split differently.
    while (prefix > 0 && ((prefix < before.size() && isContinuation(before[prefix])) ||
                          (prefix < after.size() && isContinuation(after[prefix]))))
        --prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Equal last bytes may belong to different characters: é (C3 A9) and ĩ (C4 A9) share A9, which
    // is given back so that both stay whole.
    while (suffix > 0 && isContinuation(before[before.size() - suffix]))
        --suffix;
    const std::string removed = before.substr(prefix, before.size() - prefix - suffix);
    TextChange change;
    change.range = {characterCount(before.substr(0, prefix)), characterCount(removed)};
    change.replacement = after.substr(prefix, after.size() - prefix - suffix);
    return change;
}

} // namespace platform
