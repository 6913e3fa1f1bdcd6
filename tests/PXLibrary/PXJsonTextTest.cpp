/*
 * Runs each text through both nestsDeeperThan and parse, so the depth scan is checked apart from
 * the parser's verdict. The last case shows why both are needed: malformed text can be shallow and
 * still be discarded.
 */
#include "PXLibrary/PXJsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With an empty inner text the innermost pair is an empty array, so nested(2) gives [[]], which is
// valid JSON.
std::string nested(std::size_t levels, const std::string& inner = "") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

TEST(PXJsonText, RefusesTextNestedDeeperThanTheLimitBeforeParsing) {
    const int limit = PXJsonText::kMaxDepth;
    // The escaped-quote case has limit - 1 real levels. A scan that ended the text at the
    // backslashed quote would count four more, reach limit + 3 and wrongly report it as deep.
    const struct {
        const char* name;
        std::string text;
        bool deep;
        bool parsed;
    } cases[] = {
        {.name = "at the limit", .text = nested(limit), .deep = false, .parsed = true},
        {.name = "one deeper", .text = nested(limit + 1), .deep = true, .parsed = false},
        {.name = "objects count too",
         .text = std::string(limit, '[') + R"({"a":1})" + std::string(limit, ']'),
         .deep = true,
         .parsed = false},
        {.name = "brackets inside texts do not count",
         .text = nested(limit - 1, '"' + std::string(1000, '[') + '"'),
         .deep = false,
         .parsed = true},
        {.name = "an escaped quote keeps the text open",
         .text = nested(limit - 1, R"("\"[[[[")"),
         .deep = false,
         .parsed = true},
        {.name = "far too deep", .text = nested(200000), .deep = true, .parsed = false},
        {.name = "not JSON", .text = "{not json", .deep = false, .parsed = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PXJsonText::nestsDeeperThan(c.text, limit), c.deep);
        EXPECT_EQ(!PXJsonText::parse(c.text).is_discarded(), c.parsed);
    }
}

} // namespace
