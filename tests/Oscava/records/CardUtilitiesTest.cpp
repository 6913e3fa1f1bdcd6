/*
 * Table-driven checks of conversion helpers: hundredths to text, text to hundredths, number
 * recognition, hex colours and date arithmetic. Each test walks its own values and needs neither a
 * server nor a screen. The time zone test is the one that changes process state, the TZ variable,
 * and it restores it before comparing anything.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Oscava/entry/Tool.h"
#include "Oscava/records/AmountInput.h"
#include "Oscava/records/GetsDate.h"
#include "Oscava/standalone/IsNum.h"
#include "tests/support/doubles/FixedClock.h"

using nlohmann::json;
using namespace oscava;

// Strings are read as their leading integer: "12abc" counts as 12 hundredths, and "1250.00" as
// 1250, shown as 12.50. The number 12.5 rounds to 13 hundredths, null and objects count as zero.
// The smallest 64-bit value is listed because its negation does not fit the type.
TEST(ToolTest, AmountsInHundredthsShownExactlyWithTwoDecimals) {
    struct Case {
        json hundredths;
        const char* text;
    };
    const Case cases[] = {
        {1, "0.01"},
        {12345, "123.45"},
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {-12345, "-123.45"},
        {100, "1.00"},
        // Exact where a float would round: 2^53 + 1 hundredths.
        {9007199254740993LL, "90071992547409.93"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
        {"12345", "123.45"},
        {" 42", "0.42"},
        {"-7", "-0.07"},
        {"12abc", "0.12"},
        {"", "0.00"},
        {"abc", "0.00"},
        {"1250.00", "12.50"},
        {12.5, "0.13"},
        {json(nullptr), "0.00"},
        {json::object(), "0.00"},
        {true, "0.01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tool::amountText(c.hundredths), c.text) << c.hundredths.dump();
}

// Both checks take a sign and surrounding white space. isNumText also takes a fraction, but only
// with exactly two decimals and a digit before the point.
TEST(IsNumTest, IntegersAndAmountsWithTwoDecimals) {
    struct Case {
        const char* text;
        bool integer;
        bool amount;
    };
    const Case cases[] = {
        {"12", true, true},       {" +12\n", true, true}, {"-3", true, true},
        {"12.50", false, true},   {"0.05", false, true},  {"12.5", false, false},
        {"12.505", false, false}, {".50", false, false},  {"12.", false, false},
        {"1.2.3", false, false},  {"", false, false},     {"+", false, false},
        {"1 2", false, false},    {"abc", false, false},  {"一二", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsNum::CheckInput(c.text), c.integer) << c.text;
        EXPECT_EQ(IsNum::isNumText(c.text), c.amount) << c.text;
    }
}

TEST(GetsDateTest, DatesBeforeAGivenDay) {
    using namespace std::chrono;
    // The 31st makes month steps clamp: one month back would be February 31, so the last day, the
    // 29th in 2024, is expected.
    const year_month_day march31{year(2024), March, day(31)};
    EXPECT_EQ(GetsDate::getsDateDay(0, march31), "2024-03-31");
    EXPECT_EQ(GetsDate::getsDateDay(6, march31), "2024-03-25");
    EXPECT_EQ(GetsDate::getsDateDay(31, march31), "2024-02-29");
    EXPECT_EQ(GetsDate::getsDateMonth(1, march31), "2024-02-29");
    EXPECT_EQ(GetsDate::getsDateMonth(3, march31), "2023-12-31");
    EXPECT_EQ(GetsDate::getsDateYear(1, year_month_day{year(2024), February, day(29)}),
              "2023-02-28");
    EXPECT_EQ(GetsDate::getsDateDay(1, year_month_day{year(2024), January, day(1)}), "2023-12-31");
}

TEST(GetsDateTest, TodayFollowsTheDeviceTimeZone) {
    // 2024-03-31 12:00 UTC: still the 31st twelve hours west, already April fourteen hours east.
    test::FixedClock clock(1711886400);
    const char* saved = std::getenv("TZ");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    std::string savedValue = saved ? saved : "";
    // Etc zone names have their sign reversed: GMT+12 lies twelve hours behind UTC.
    setenv("TZ", "Etc/GMT+12", 1);
    tzset();
    auto west = GetsDate::getsDateDay(0);
    setenv("TZ", "Etc/GMT-14", 1);
    tzset();
    auto east = GetsDate::getsDateDay(0);
    if (saved)
        setenv("TZ", savedValue.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(west, "2024-03-31");
    EXPECT_EQ(east, "2024-04-01");
}

// Whatever stands first is skipped. A pair that is not hex zeroes its own channel only, text under
// seven characters gives black, and anything after the third pair is ignored.
TEST(ToolTest, HexColoursReadThreePairsAfterTheFirstCharacter) {
    struct Case {
        const char* text;
        int red, green, blue;
    };
    const Case cases[] = {
        {"#055e87", 5, 94, 135}, {"x055E87", 5, 94, 135},
        {"#zz5e87", 0, 94, 135}, {"#055e87ff", 5, 94, 135},
        {"#055e8", 0, 0, 0},     {"#05", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto colour = Tool::colorWithHexColor(c.text, 0.5);
        EXPECT_DOUBLE_EQ(colour.red(), c.red / 255.0);
        EXPECT_DOUBLE_EQ(colour.green(), c.green / 255.0);
        EXPECT_DOUBLE_EQ(colour.blue(), c.blue / 255.0);
        EXPECT_DOUBLE_EQ(colour.alpha(), 0.5);
    }
    EXPECT_DOUBLE_EQ(Tool::colorWithHexColor("#055e87").alpha(), 1);
}

// A single decimal means tenths, so "12.5" is 1250. Fifteen digits before the point are the most
// accepted; signs and spaces are refused.
TEST(AmountInputTest, PlainMoneyInHundredths) {
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"12", 1200},
        {"12.5", 1250},
        {"12.50", 1250},
        {"0.01", 1},
        {"999999999999999.99", 99999999999999999},
        {"12abc", std::nullopt},
        {"1e3", std::nullopt},
        {"12.345", std::nullopt},
        {"-1", std::nullopt},
        {".5", std::nullopt},
        {"12.", std::nullopt},
        {" 12", std::nullopt},
        {"", std::nullopt},
        {"1000000000000000", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(oscava::AmountInput::hundredths(text), expected) << text;
}
