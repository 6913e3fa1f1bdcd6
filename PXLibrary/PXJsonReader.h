#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

// Reads reply texts as JSON with a bound on nesting: no service nests its records deeply, and
// copying or printing a deeper tree would recurse without bound.
class PXJsonReader final {
public:
    static constexpr int kMaxDepth = 256;

    // The parsed value; a discarded value when the text is no JSON or nests lists and objects
    // deeper than kMaxDepth.
    static nlohmann::json parse(std::string_view text);
    // Whether the text nests lists and objects deeper than limit (brackets inside strings do
    // not count); looked at before parsing.
    static bool nestsDeeperThan(std::string_view text, int limit);
};
