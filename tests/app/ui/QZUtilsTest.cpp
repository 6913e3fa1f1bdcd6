/*
 * Pins down the wording and the limits of the QZUtils time labels, for times given as seconds or
 * as text, and its mobile number check. No screen is needed; only the labels relative to the
 * present depend on the clock.
 */
#include "app/ui/QZUtils.h"

#include "platform/DateFormatter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Units are cut, not rounded: 3541 seconds are 59 minutes, 23 hours 59 minutes stay 23 hours, and
// 36 hours are 1 day. A time in the future counts as just now, and so does text that cannot be
// read.
TEST(QZUtils, RelativeChatTimes) {
    const double now = platform::DateFormatter::now();
    struct Case {
        double secondsAgo;
        std::string text;
    };
    for (const auto& c : std::vector<Case>{{59, "刚刚"},
                                           {-3600, "刚刚"},
                                           {59 * 60 + 1, "59分前"},
                                           {23 * 3600 + 59 * 60, "23小时前"},
                                           {36 * 3600, "1天前"}}) {
        EXPECT_EQ(QZUtils::compareCurrentTime(now - c.secondsAgo), c.text) << c.secondsAgo;
    }
    EXPECT_EQ(QZUtils::compareCurrentTime(QZUtils::stringFromDate(now - 7200)), "2小时前");
    EXPECT_EQ(QZUtils::compareCurrentTime(std::string("garbage")), "刚刚");
}

// A label appears only when the gap exceeds 300 seconds: 301 gives 08:05 from 08:05:01. A later
// message dated before the earlier one gets the full date form, even a minute apart on the same
// day.
TEST(QZUtils, MessageTimeLabels) {
    const double earlier = *QZUtils::dateFromString("2014-09-01 08:00:00");
    struct Case {
        double gap;
        std::optional<std::string> label;
    };
    for (const auto& c : std::vector<Case>{{0, std::nullopt},
                                           {300, std::nullopt},
                                           {301, "08:05"},
                                           {86400, "昨天 08:00"},
                                           {172800, "09-03 08:00"},
                                           {-60, "09-01 07:59"}}) {
        EXPECT_EQ(QZUtils::imMessageTimeHandle(earlier, earlier + c.gap), c.label) << c.gap;
    }
    EXPECT_EQ(QZUtils::imMessageTimeHandle(std::string("2014-09-01 08:00:00"),
                                           std::string("2014-09-01 09:30:00")),
              "09:30");
    EXPECT_EQ(QZUtils::imMessageTimeHandle(std::string("bad"), earlier), std::nullopt);
}

TEST(QZUtils, DayLabels) {
    const double now = platform::DateFormatter::now();
    const std::string current = QZUtils::stringFromDate(now);
    // The text form has ten characters of date and a space, so the five from index 11 are hours
    // and minutes.
    EXPECT_EQ(QZUtils::coverTime(now), current.substr(11, 5));
    EXPECT_EQ(QZUtils::coverTime(std::string("2001-02-03 04:05:06")), "2001-02-03");
    EXPECT_EQ(QZUtils::coverTime(std::string("")), "");
    EXPECT_TRUE(QZUtils::isMobileNumber("13912345678"));
    EXPECT_FALSE(QZUtils::isMobileNumber("14712345678")) << "no 14 rule here";
    EXPECT_FALSE(QZUtils::isMobileNumber("01012345678")) << "no fixed line here";
}

} // namespace
