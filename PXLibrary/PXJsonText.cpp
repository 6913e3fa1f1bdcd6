/*
 * Parses service text only after a linear scan has counted its brackets, so a tree that is too
 * deep is never built.
 */
#include "PXLibrary/PXJsonText.h"

bool PXJsonText::nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

nlohmann::json PXJsonText::parse(std::string_view text) {
    if (nestsDeeperThan(text, kMaxDepth))
        return nlohmann::json(nlohmann::json::value_t::discarded);
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    return nlohmann::json::parse(text, nullptr, false);
}
