/*
 * Pins down percent-escaping at two levels. A whole URL keeps its delimiters so that it still
 * parses, while a single form name or value has them escaped so that it cannot break out of its
 * field. Both tests walk a table of inputs and exact outputs.
 */
#include "platform/UrlEscape.h"

#include "platform/HttpForm.h"

#include <gtest/gtest.h>

TEST(UrlEscape, EscapesWhatMayNotStandInAUrlAndKeepsItsDelimiters) {
    struct Case {
        const char* name;
        // A std::string rather than a char pointer, because one row holds a NUL byte that would
        // end a C string early.
        std::string url;
        const char* escaped;
    };
    // Escaping works byte by byte: 卡 is E5 8D A1 in UTF-8 and becomes %E5%8D%A1. A percent sign is
    // not kept, so %41 turns into %2541, and escaping a URL twice changes it twice.
    const Case cases[] = {
        {.name = "plain address",
         .url = "http://127.0.0.1:8080/Api/Card/GetCardInfo",
         .escaped = "http://127.0.0.1:8080/Api/Card/GetCardInfo"},
        {.name = "blank, query kept",
         .url = "http://h/a b?x=1&y=2",
         .escaped = "http://h/a%20b?x=1&y=2"},
        {.name = "every kept mark",
         .url = "-_.!~*'();/?:@&=+$,#",
         .escaped = "-_.!~*'();/?:@&=+$,#"},
        {.name = "Chinese as UTF-8 bytes", .url = "http://h/卡", .escaped = "http://h/%E5%8D%A1"},
        {.name = "an escape is escaped again", .url = "http://h/%41", .escaped = "http://h/%2541"},
        {.name = "quotes and brackets",
         .url = "http://h/<\"{}|\\^`>[]",
         .escaped = "http://h/%3C%22%7B%7D%7C%5C%5E%60%3E%5B%5D"},
        {.name = "control bytes and NUL",
         .url = std::string("a\tb\nc\0d", 7),
         .escaped = "a%09b%0Ac%00d"},
        {.name = "bytes above ASCII that are not UTF-8", .url = "\xff\x80", .escaped = "%FF%80"},
        {.name = "empty", .url = "", .escaped = ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::escapedUrl(c.url), c.escaped);
    }
}

// A form's names and values keep only the unreserved marks; the URL's delimiters are escaped.
TEST(UrlEscape, FormComponentsKeepOnlyTheUnreservedMarks) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // The marks ! * ' ( ) pass through escapedUrl but are escaped here, and a blank becomes %20,
    // not a plus sign.
    const Case cases[] = {
        {"abc-_.~XYZ09", "abc-_.~XYZ09"},
        {"a b&c=d/e?f#g+h", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh"},
        {"!*'();:@$,%", "%21%2A%27%28%29%3B%3A%40%24%2C%25"},
        {"卡", "%E5%8D%A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(platform::HttpForm::encodeComponent(c.text), c.encoded);
    }
}
