/*
 * Checks the small calculations behind the teaching screens without a screen or server: merging
 * lessons into rows of periods, finding a period in a list, converting milliseconds, and judging
 * scores. The tests run through tables of cases and print the case's name or input on failure.
 * Only the test of days and midnights sets a device zone, since its results depend on one.
 */
#include "app/teaching/Periods.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/ScoreCell.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

using Rows = std::vector<std::string>;

TEST(PeriodRowsTest, LessonsTakeWholeRunsOfPeriods) {
    struct Lesson {
        const char* attendClassNode;
        const char* attendNode;
        bool placed;
    };
    struct Case {
        const char* name;
        std::vector<Lesson> lessons;
        Rows rows;
    };
    // The rows start as "1" to "12", and a lesson swaps its run of periods for one row with its
    // label. "1,2" removes one row and "5,6,7" two, so the first case ends with 12 - 3 = 9 rows.
    const Case cases[] = {
        {"two lessons",
         {{"1,2", "1-2", true}, {"5,6,7", "5-7", true}},
         {"1-2", "3", "4", "5-7", "8", "9", "10", "11", "12"}},
        {"period 1 is not inside 10 to 12",
         {{"1", "第1节", true}},
         {"第1节", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"the evening",
         {{"10,11", "10-11", true}},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10-11", "12"}},
        {"blanks and outer commas",
         {{" ,3, 4,", "3-4", true}},
         {"1", "2", "3-4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"a run that is not there",
         {{"2,1", "x", false}, {"13", "y", false}, {"", "z", false}},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"the second of two lessons on the same periods finds no run",
         {{"3,4", "3-4", true}, {"3,4", "三四", false}},
         {"1", "2", "3-4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {"a label with a comma stays one row",
         {{"5,6", "5,6", true}},
         {"1", "2", "3", "4", "5,6", "7", "8", "9", "10", "11", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New rows for each case, but the lessons of one case act on the same rows in turn, so
        // their order matters.
        PeriodRows rows;
        for (const Lesson& lesson : c.lessons)
            EXPECT_EQ(rows.replace(lesson.attendClassNode, lesson.attendNode), lesson.placed)
                << lesson.attendClassNode;
        EXPECT_EQ(rows.rows(), c.rows);
    }
}

TEST(PeriodsTest, TakenPeriodsAreWholeNumbers) {
    struct Case {
        const char* attendNode;
        std::vector<int> taken;
        std::vector<int> free;
    };
    // Numbers are compared whole: "1,2" contains neither 11 nor 12, and the blanks in " 4 , 5 " do
    // not join into 45. The free lists are samples, except in the first case, which covers 1 to
    // 15.
    const Case cases[] = {
        {",1,2,3,6,7,", {1, 2, 3, 6, 7}, {4, 5, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"1,2", {1, 2}, {3, 11, 12}},
        {",11,12,", {11, 12}, {1, 2}},
        {"", {}, {1, 5, 15}},
        {" 4 , 5 ", {4, 5}, {45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attendNode);
        for (int n : c.taken)
            EXPECT_TRUE(Periods::contains(c.attendNode, n)) << n;
        for (int n : c.free)
            EXPECT_FALSE(Periods::contains(c.attendNode, n)) << n;
    }
}

TEST(CampusTimeTest, MillisecondTextsAreReadWithinBounds) {
    struct Case {
        const char* text;
        std::optional<double> seconds;
    };
    // Plain digits are accepted and the part below a second is cut off, so ...600999 gives ...600.
    // Exponents, decimal points and an empty text give no value, and neither do twenty digits, too
    // many for 64 bits, nor the first moment of the year 10000. "0" is a valid time.
    const Case cases[] = {
        {"1415145600000", 1415145600},
        {"1415145600999", 1415145600},
        {"0", 0},
        {"", std::nullopt},
        {"14151456e5", std::nullopt},
        {"1415145600000.0", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"253402300800000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CampusTime::secondsOfMillis(c.text), c.seconds);
    }
    EXPECT_EQ(CampusTime::dayOfMillis("not a time"), "");
    EXPECT_EQ(CampusTime::millisText(1415145600), "1415145600000");
}

TEST(CampusTimeTest, DaysAndMidnightsFollowTheDeviceZone) {
    struct Case {
        const char* zone;
        const char* day;      // of 1415145600000 (2014-11-05 00:00 UTC)
        double localMidnight; // 1 November 2014 00:00 in the zone
        const char* weekday;
    };
    // Midnight GMT on 5 November is 08:00 in Shanghai but 19:00 the evening before in New York.
    // asGMTMidnight keeps the calendar day and moves the moment: 28800 seconds later for Shanghai,
    // 14400 earlier for New York, which was still on summer time on 1 November.
    const Case cases[] = {
        {"Asia/Shanghai", "2014-11-05", 1414771200, "星期三"},
        {"America/New_York", "2014-11-04", 1414814400, "星期二"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        DeviceZone zone(c.zone);
        EXPECT_EQ(CampusTime::dayOfMillis("1415145600000"), c.day);
        EXPECT_EQ(CampusTime::asGMTMidnight(c.localMidnight), 1414800000) << "1 November, GMT";
        EXPECT_EQ(CampusTime::weekdayOf(1415145600), c.weekday);
    }
}

TEST(CampusTimeTest, FillZeroAndFailingScores) {
    EXPECT_EQ(CampusTime::fillZero("5"), "05");
    EXPECT_EQ(CampusTime::fillZero("12"), "12");
    EXPECT_EQ(CampusTime::fillZero(""), "");
    // One character, though three bytes in UTF-8, so the length is counted in characters. An empty
    // text gets no zero.
    EXPECT_EQ(CampusTime::fillZero("五"), "0五");
    struct Case {
        const char* score;
        bool failing;
    };
    // The number at the start decides, with 60 as the pass mark: "88分" counts as 88, and a leading
    // blank does no harm. A text without a number, such as "优秀" or an empty one, counts as
    // failing.
    const Case cases[] = {{"59", true},   {"60", false}, {"59.5", true}, {"优秀", true}, {"", true},
                          {" 75", false}, {"-80", true}, {"100", false}, {"88分", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ScoreCell::isFailing(c.score), c.failing) << c.score;
}

} // namespace
} // namespace test
