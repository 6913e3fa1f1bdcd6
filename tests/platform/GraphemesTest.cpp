/*
 * Splits texts into the characters a reader sees and compares the pieces, covering joined emoji,
 * accents, line ends and bytes that are not valid UTF-8.
 */
#include "platform/Graphemes.h"

#include <gtest/gtest.h>

using platform::graphemeClusters;
using Clusters = std::vector<std::string>;

TEST(Graphemes, EmojiWithTheirModifiersAndLettersWithTheirAccentsAreOneCharacter) {
    struct Case {
        const char* name;
        std::string text;
        Clusters clusters;
    };
    // Invalid input is kept byte by byte, so joining the clusters gives the text back. "\xE4\xB8"
    // starts a three-byte character but lacks the third byte, giving two clusters; the overlong
    // pair and the three surrogate bytes give five.
    const Case cases[] = {
        {.name = "empty", .text = "", .clusters = {}},
        {.name = "ASCII and Chinese", .text = "a中文", .clusters = {"a", "中", "文"}},
        {.name = "thumbs-up with a skin tone",
         .text = "好\U0001F44D\U0001F3FD!",
         .clusters = {"好", "\U0001F44D\U0001F3FD", "!"}},
        {.name = "family joined by zero-width joiners",
         .text = "\U0001F468\u200D\U0001F469\u200D\U0001F467",
         .clusters = {"\U0001F468\u200D\U0001F469\u200D\U0001F467"}},
        {.name = "flag of two regional indicators",
         .text = "\U0001F1E8\U0001F1F3x",
         .clusters = {"\U0001F1E8\U0001F1F3", "x"}},
        {.name = "letter with a combining accent",
         .text = "e\u0301a",
         .clusters = {"e\u0301", "a"}},
        {.name = "CR LF", .text = "a\r\nb", .clusters = {"a", "\r\n", "b"}},
        {.name = "stray and cut bytes stand alone",
         .text = std::string("a\xFF") + "中" + "\xE4\xB8",
         .clusters = {"a", "\xFF", "中", "\xE4", "\xB8"}},
        {.name = "overlong and surrogate encodings are not UTF-8",
         .text = "\xC0\xAF\xED\xA0\x80",
         .clusters = {"\xC0", "\xAF", "\xED", "\xA0", "\x80"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphemeClusters(c.text), c.clusters);
    }
}
