/*
 * Checks formatting and parsing of dates against fixed moments, given in seconds since 1970 UTC.
 * Tables cover the patterns in named zones; further tests switch the device's zone, feed in values
 * that have no date, and replace the clock behind now(). Parsing is tied to formatting by a round
 * trip: where a row allows it, the parsed moment must format back into the same text.
 */
#include "platform/DateFormatter.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/doubles/FixedClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using platform::DateFormatter;
using test::DeviceZone;

namespace {

constexpr const char* kShanghai = "Asia/Shanghai";
constexpr const char* kNewYork = "America/New_York";

// Sets the zone explicitly, so the result does not depend on the machine the test runs on.
std::string format(const char* pattern, double seconds, const char* zone) {
    DateFormatter formatter(pattern);
    formatter.setTimeZone(std::string(zone));
    return formatter.stringFromDate(seconds);
}

} // namespace

TEST(DateFormatter, FormatsPatternsInTwoZones) {
    struct Case {
        const char* pattern;
        double seconds;
        const char* shanghai;
        const char* newYork;
    };
    // 1420070400 is 2015-01-01 00:00 UTC: New Year in Shanghai, New Year's Eve in New York.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", 1420070400, "2015-01-01 08:00:00", "2014-12-31 19:00:00"},
        {"yyyy-MM-dd", 1420070400, "2015-01-01", "2014-12-31"},
        // The week-based year: 31 Dec 2014 lies in the week of 1 Jan 2015.
        {"YYYY-MM-dd", 1420070400, "2015-01-01", "2015-12-31"},
        // Sunday 28 Dec 2014 begins that week; Saturday 27 Dec does not.
        {"YYYY/yyyy", 1419710400, "2015/2014", "2014/2014"},
        {"MM月dd日 HH:mm", 1420070400.999, "01月01日 08:00", "12月31日 19:00"},
        {"HH:mm", 1420070400, "08:00", "19:00"},
        {"MM-dd HH:mm", 1420070400, "01-01 08:00", "12-31 19:00"},
        {"EEEE EEE", 1420070400, "Thursday Thu", "Wednesday Wed"},
        {"h:mm a", 1420070400, "8:00 AM", "7:00 PM"},
        {"yy M/d H:m:s.SSS", 1420070400.25, "15 1/1 8:0:0.250", "14 12/31 19:0:0.250"},
        {"'at' HH 'o''clock' Z", 1420070400, "at 08 o'clock +0800", "at 19 o'clock -0500"},
        {"MMM MMMM ZZZZZ", 1420070400, "Jan January +08:00", "Dec December -05:00"},
        // before 1970
        {"yyyy-MM-dd HH:mm", -86400.5, "1969-12-31 07:59", "1969-12-30 18:59"},
    };
    // One moment can fall on either side of a boundary: 1419710400 is Saturday 20:00 UTC, which is
    // Sunday 04:00 in Shanghai and Saturday 15:00 in New York, hence week years 2015 and 2014.
    // Moments before 1970 round down: -86400.5 is half a second before midnight UTC, so Shanghai
    // shows 07:59; cutting towards zero would give 08:00.
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.pattern, c.seconds, kShanghai), c.shanghai) << c.pattern;
        EXPECT_EQ(format(c.pattern, c.seconds, kNewYork), c.newYork) << c.pattern;
    }
}

TEST(DateFormatter, FollowsTheDevicesZone) {
    // Created before either zone is set and given no zone of its own, so it has to look up the
    // device's zone at each call. A zone remembered from construction or from the first block
    // would fail the second.
    DateFormatter formatter("yyyy-MM-dd HH:mm");
    {
        DeviceZone zone(kShanghai);
        EXPECT_EQ(formatter.stringFromDate(1420070400), "2015-01-01 08:00");
        EXPECT_EQ(formatter.dateFromString("2015-01-01 08:00"), 1420070400);
    }
    {
        DeviceZone zone(kNewYork);
        EXPECT_EQ(formatter.stringFromDate(1420070400), "2014-12-31 19:00");
        EXPECT_EQ(formatter.dateFromString("2014-12-31 19:00"), 1420070400);
        // The hour the clock skips is no time; the hour it repeats, its first pass
        EXPECT_FALSE(formatter.dateFromString("2015-03-08 02:30").has_value());
        EXPECT_EQ(formatter.dateFromString("2015-11-01 01:30"), 1446359400);
        EXPECT_EQ(
            DateFormatter("yyyy-MM-dd HH:mm:ss.SSS").dateFromString("1969-12-30 18:59:59.500"),
            -86400.5);
        // The offset of the moment's own season, and milliseconds before 1970.
        const DateFormatter precise("yyyy-MM-dd HH:mm:ss.SSS Z");
        // 1435708800 is midnight UTC on 1 July 2015, when New York is four hours behind; the
        // winter moment below is five hours behind.
        EXPECT_EQ(precise.stringFromDate(1435708800), "2015-06-30 20:00:00.000 -0400");
        EXPECT_EQ(precise.stringFromDate(-86400.5), "1969-12-30 18:59:59.500 -0500");
    }
}

TEST(DateFormatter, ParsesWholeTextsIntoMoments) {
    struct Case {
        const char* pattern;
        const char* text;
        std::optional<double> shanghai;
        bool formatsBack = true; // formatting the moment gives the text again
    };
    // Fields the pattern lacks come from 1 January 1970: "08:00" in Shanghai is midnight UTC, so
    // 0, and "12:30 am" is seven and a half hours earlier, -27000. An offset in the text wins over
    // the formatter's zone: the row with "+0000" lies 28800 s after Shanghai's midnight of that
    // day.
    const Case cases[] = {
        {"yyyy-MM-dd", "2014-10-10", 1412870400},
        {"yyyy-MM-dd HH:mm:ss", "2014-10-10 08:00:01", 1412899201},
        {"yyyy年MM月dd日 HH:mm", "2014年10月10日 20:30", 1412944200},
        {"yyyyMMddHHmm", "201410100000", 1412870400},
        {"yyyy-M-d", "2014-10-9", 1412784000},
        {"HH:mm", "08:00", 0},
        {"h:mm a", "12:30 am", -27000, false},
        {"yyyy-MM-dd HH:mm:ss.SSS", "2014-10-10 00:00:00.5", 1412870400.5, false},
        {"yyyy-MM-dd HH:mm Z", "2014-10-10 00:00 +0000", 1412899200, false},
        {"EEEE, MMM d yyyy", "Friday, Oct 10 2014", 1412870400},
        // not a date, or more or less text than the pattern
        {"yyyy-MM-dd", "2014-13-01", std::nullopt},
        {"yyyy-MM-dd", "2014-02-30", std::nullopt},
        {"yyyy-MM-dd", "2014-10-10 ", std::nullopt},
        {"yyyy-MM-dd", "2014-10", std::nullopt},
        {"yyyy-MM-dd", "", std::nullopt},
        {"HH:mm", "10:61", std::nullopt},
        {"HH:mm", "24:00", std::nullopt},
        {"yyyy-MM-dd", "２０１４-10-10", std::nullopt},
    };
    // One formatter serves all rows: changing the pattern must keep the zone set here and carry
    // nothing over from the row before.
    DateFormatter formatter;
    formatter.setTimeZone(std::string(kShanghai));
    for (const auto& c : cases) {
        formatter.setDateFormat(c.pattern);
        const auto parsed = formatter.dateFromString(c.text);
        EXPECT_EQ(parsed, c.shanghai) << c.pattern << " / " << c.text;
        if (c.shanghai && c.formatsBack) {
            EXPECT_EQ(formatter.stringFromDate(*parsed), c.text) << c.pattern;
        }
    }
}

TEST(DateFormatter, UnshowableMomentsGiveEmptyText) {
    DateFormatter formatter("yyyy-MM-dd");
    // NaN needs its own case because every ordered comparison with it is false, so a check for
    // "too small or too large" lets it through.
    for (const double bad : {std::nan(""), 1e300, -1e300, HUGE_VAL})
        EXPECT_EQ(formatter.stringFromDate(bad), "");
    // An unknown zone must not fall back to another one: moment 0 and this text are both valid and
    // would otherwise give a result.
    formatter.setTimeZone(std::string("No/SuchZone"));
    EXPECT_EQ(formatter.stringFromDate(0), "");
    EXPECT_FALSE(formatter.dateFromString("1970-01-01").has_value());
}

TEST(DateFormatter, NowIsTheMomentOfTheClockATestFixes) {
    {
        // The fixed clock lasts until the end of this block; the checks after it rely on the
        // system clock being back.
        test::FixedClock clock(1425171600.0); // 2015-03-01 09:00 in Shanghai
        EXPECT_EQ(DateFormatter::now(), 1425171600.0);
        clock.advanceDays(1);
        clock.advanceSeconds(90);
        EXPECT_EQ(DateFormatter::now(), 1425171600.0 + 86400 + 90);
        DateFormatter formatter("yyyy-MM-dd HH:mm");
        formatter.setTimeZone(std::string(kShanghai));
        EXPECT_EQ(formatter.stringFromDate(DateFormatter::now()), "2015-03-02 09:01");
        // Two-digit years fall within 80 years before and 20 after the clock's year.
        formatter.setDateFormat("yy-MM-dd");
        // A four-digit formatter shows which century was chosen. With the clock in 2015, 35
        // becomes 2035, exactly 20 years ahead, while 36 would be 21 ahead and becomes 1936. A
        // failed parse turns into moment 0, which shows as 1970 and fails the comparison.
        DateFormatter full("yyyy-MM-dd");
        full.setTimeZone(std::string(kShanghai));
        EXPECT_EQ(full.stringFromDate(formatter.dateFromString("35-01-01").value_or(0)),
                  "2035-01-01");
        EXPECT_EQ(full.stringFromDate(formatter.dateFromString("36-01-01").value_or(0)),
                  "1936-01-01");
    }
    // Back on the system clock: a moment of this century, not the one fixed.
    const double now = DateFormatter::now();
    // 1.7e9 lies in November 2023, years after the moment fixed above.
    EXPECT_GT(now, 1.7e9);
    EXPECT_NEAR(now, static_cast<double>(std::time(nullptr)), 5);
}
