/*
 * Checks the text, number and date helpers of PXUtil, mostly through tables of input and expected
 * output. No screen or network is involved. The date tests take the current time once and build
 * their input from it, with enough margin that a slow run does not cross into the next unit.
 */
#include "PXLibrary/PXUtil.h"

#include "platform/DateFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PXUtil, HashNamesCachedPicturesStably) {
    // A fixed value for the empty text makes a change of the hash itself show up, which comparing
    // two calls with each other would not.
    EXPECT_EQ(PXUtil::hashString(""), "2146271213");
    EXPECT_EQ(PXUtil::hashString("http://a/b.jpg"), PXUtil::hashString("http://a/b.jpg"));
    EXPECT_NE(PXUtil::hashString("ABC"), PXUtil::hashString("abc"));
    EXPECT_NE(PXUtil::hashString("图片1"), PXUtil::hashString("图片2"));
}

TEST(PXUtil, HtmlBecomesPlainText) {
    struct Case {
        std::string html;
        std::string text;
    };
    // Line breaks at the start are dropped, and three "\n" between texts become one. A "\r\n"
    // between texts vanishes, as in "中x". "&nbsp;" and a tab each become a space, while of
    // "&#8203;" the digits and semicolon stay.
    for (const auto& c : std::vector<Case>{
             {"<p>a</p><br/><br/>b", " a\r\nb"},
             {"\r\n\r\n\r\nx", "x"},
             {"\r\n中\r\nx", "中x"},
             {"a&nbsp;b\tc&#8203;", "a b c 8203;"},
             {"a\n\n\nb", "a\nb"},
         })
        EXPECT_EQ(PXUtil::filterHtml(c.html), c.text) << c.html;
    // Each tag becomes one space, the unclosed one too: "x", the space for "</b>" and the space
    // already there give two spaces before "y".
    EXPECT_EQ(PXUtil::flattenHTML("<b>x</b> y <i>z"), " x  y  z");
}

TEST(PXUtil, ChecksOfTexts) {
    struct Case {
        std::string text;
        bool mobile;
        bool empty;
    };
    for (const auto& c : std::vector<Case>{
             {"13912345678", true, false},
             {"14712345678", true, false},
             {"14abc", false, false},
             {"147123456789", false, false},
             {"1391234567", false, false},
             {"01012345678", true, false},
             {"1", false, false},
             {"", false, true},
             {" \n\t\u3000", false, true},
         }) {
        EXPECT_EQ(PXUtil::isMobileNumber(c.text), c.mobile) << c.text;
        EXPECT_EQ(PXUtil::isEmptyString(c.text), c.empty) << c.text;
    }
    EXPECT_TRUE(PXUtil::checkEmailInput("li.si@lanyi.edu.cn"));
    // The dot before the @ does not help: the domain needs one of its own.
    EXPECT_FALSE(PXUtil::checkEmailInput("li.si@lanyi"));
    EXPECT_TRUE(PXUtil::isURL("http://www.example.com:8080/a/b.html?x=1"));
    EXPECT_FALSE(PXUtil::isURL("www.example.com"));
    EXPECT_TRUE(PXUtil::isEmptyStringFilterBlank(" \n \n"));
    // Characters are counted, not bytes: the two that remain take six bytes in UTF-8.
    EXPECT_EQ(PXUtil::theLenthOfStringFilterBlank(" 中 文\n"), 2u);
    EXPECT_EQ(PXUtil::hexToDec("FF"), 255u);
    EXPECT_EQ(PXUtil::hexToDec("80"), 128u);
    EXPECT_EQ(PXUtil::hexToDec(""), 0u);
    // Nineteen bytes are six groups of three and one byte over, hence the two padding signs.
    EXPECT_EQ(PXUtil::encodeBase64("any carnal pleasure"), "YW55IGNhcm5hbCBwbGVhc3VyZQ==");
}

TEST(PXUtil, PrefixUtf16NeverSplitsACharacter) {
    struct Case {
        const char* text;
        std::uint32_t units;
        const char* prefix;
    };
    const Case cases[] = {
        {"2010级临床医学1班", 20, "2010级临床医学1班"},
        {"abcdef", 3, "abc"},
        {"岚川医科大学", 4, "岚川医科"},
        // "𠀀" lies beyond the BMP: two units, kept whole or left out whole.
        {"ab𠀀c", 4, "ab𠀀"},
        {"ab𠀀c", 3, "ab"},
        {"𠀀", 1, ""},
        {"", 5, ""},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PXUtil::prefixUtf16(c.text, c.units), c.prefix);
        // The prefix may be shorter than the limit, as with "ab" for 3, so this is an upper bound
        // and not an equality.
        EXPECT_LE(PXUtil::utf16Length(PXUtil::prefixUtf16(c.text, c.units)), c.units);
    }
}

TEST(PXUtil, RelativeTimes) {
    const double now = platform::DateFormatter::now();
    struct Case {
        double secondsAgo;
        std::string text;
    };
    // Units are rounded down: 90 minutes are 1 hour and 71 hours are 2 days. A time in the future
    // counts as 0 minutes.
    for (const auto& c : std::vector<Case>{{59 * 60 + 5, "59分钟前"},
                                           {90 * 60, "1小时前"},
                                           {86400 - 60, "23小时前"},
                                           {25 * 3600, "1天前"},
                                           {71 * 3600, "2天前"},
                                           {-600, "0分钟前"}})
        EXPECT_EQ(PXUtil::timeSinceDate(now - c.secondsAgo), c.text) << c.secondsAgo;
    // At 73 hours, past three days, the text changes from a count of days to the date itself.
    const double longAgo = now - 73 * 3600;
    EXPECT_EQ(PXUtil::timeSinceDate(longAgo), PXUtil::stringFromDate(longAgo, "yyyy-MM-dd"));
}

TEST(PXUtil, DaysFromNowCountAStartedDayWhole) {
    const double now = platform::DateFormatter::now();
    const std::string day = "yyyy-MM-dd";
    const std::string second = "yyyy-MM-dd HH:mm:ss";
    EXPECT_EQ(PXUtil::intervalSinceNow(PXUtil::stringFromDate(now, day), day), 0);
    EXPECT_EQ(PXUtil::intervalSinceNow(PXUtil::stringFromDate(now + 2 * 86400, second), second), 2);
    // 36 hours are 1.5 days and count as 2. The sign is dropped, since a time two days ahead gives
    // 2 as well.
    EXPECT_EQ(PXUtil::intervalSinceNow(PXUtil::stringFromDate(now - 36 * 3600, second), second), 2);
    const std::string text = "2014-09-01 08:30:00";
    // Going there and back compares texts, so the result does not depend on the time zone of the
    // machine.
    EXPECT_EQ(PXUtil::stringFromDate(PXUtil::secTimeInterValSice1970(text, second), second), text);
    EXPECT_FALSE(PXUtil::convertDateFromString("not a date", day).has_value());
}

} // namespace
