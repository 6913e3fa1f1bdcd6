/*
 * Feeds PXJsonReader::parse text on both sides of its depth limit and checks by is_discarded()
 * whether a document came back. A refusal has to arrive as a discarded value, since an escaping
 * exception would fail the test too.
 */
#include "PXLibrary/PXJsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

TEST(PXJsonReader, NestingBeyondTheLimitIsRefusedBeforeParsing) {
    const int limit = PXJsonReader::kMaxDepth;
    struct Case {
        const char* name;
        std::string text;
        bool parsed;
    };
    // The object case reaches limit + 1 with one brace pair inside limit arrays. The string case
    // has depth 1, because its brackets and braces all sit between quotes.
    const Case cases[] = {
        {.name = "at the limit", .text = nested(limit), .parsed = true},
        {.name = "one deeper", .text = nested(limit + 1), .parsed = false},
        {.name = "objects count too",
         .text = std::string(limit, '[') + "{\"a\":1}" + std::string(limit, ']'),
         .parsed = false},
        {.name = "brackets in a string do not count",
         .text = "{\"a\":\"" + std::string(1000, '[') + "\\\"{{\"}",
         .parsed = true},
        {.name = "far too deep", .text = nested(300000), .parsed = false},
        {.name = "no JSON", .text = "<html>", .parsed = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!PXJsonReader::parse(c.text).is_discarded(), c.parsed);
    }
}

} // namespace
