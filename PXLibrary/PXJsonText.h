#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// JSON text from a service, parsed only when its lists and objects nest no deeper than any record
// does: copying or printing a deeper tree would recurse past the end of the stack.
class PXJsonText final {
public:
    static constexpr int kMaxDepth = 256;

    // Whether the text nests lists and objects deeper than limit (brackets inside strings do not
    // count).
    static bool nestsDeeperThan(std::string_view text, int limit);
    // The value of the text; discarded when it is not JSON or nests deeper than kMaxDepth.
    static nlohmann::json parse(std::string_view text);
};
