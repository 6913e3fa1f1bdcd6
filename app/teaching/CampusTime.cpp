/*
 * Converts decimal millisecond text to seconds and to day and weekday texts, and seconds back to
 * such text. The functions keep no state and build on each other: dayOfMillis reads its text
 * through secondsOfMillis, and weekdayOf translates through chineseWeekday. Text that does not
 * read gives an empty result.
 */
#include "app/teaching/CampusTime.h"

#include "platform/DateFormatter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr const char* kDay = "yyyy-MM-dd";
// Beyond year 9999 no formatter shows a day.
constexpr long long kLastMillis = 253402300799999LL;

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "五" with its three bytes
// counts as 1.
std::size_t characters(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

} // namespace

std::optional<double> CampusTime::secondsOfMillis(std::string_view text) {
    long long millis = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, millis);
    // from_chars accepts a minus sign but no plus sign or leading space; next != end turns away a
    // tail as in "12a", and overflow arrives in error.
    if (text.empty() || error != std::errc() || next != end || millis > kLastMillis ||
        millis < -kLastMillis)
        return std::nullopt;
    // The division drops the fraction toward zero: 1999 gives 1, -1500 gives -1.
    return static_cast<double>(millis / 1000);
}

std::string CampusTime::millisText(double seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", seconds * 1000);
    return text;
}

std::string CampusTime::dayOfMillis(std::string_view text) {
    const auto seconds = secondsOfMillis(text);
    return seconds ? platform::DateFormatter(kDay).stringFromDate(*seconds) : std::string();
}

double CampusTime::asGMTMidnight(double localMidnight) {
    const std::string day = platform::DateFormatter(kDay).stringFromDate(localMidnight);
    platform::DateFormatter gmt(kDay);
    // The day text was written in the device's zone and is read back as UTC. At UTC+8 the midnight
    // of 2024-03-05 is 16:00 UTC on the 4th, and the result lies 8 hours later.
    gmt.setTimeZone("UTC");
    return gmt.dateFromString(day).value_or(localMidnight);
}

std::optional<std::string> CampusTime::chineseWeekday(const std::string& englishName) {
    static const std::array<std::pair<const char*, const char*>, 7> names{{
        {"Monday", "星期一"},
        {"Tuesday", "星期二"},
        {"Wednesday", "星期三"},
        {"Thursday", "星期四"},
        {"Friday", "星期五"},
        {"Saturday", "星期六"},
        {"Sunday", "星期日"},
    }};
    for (const auto& [english, chinese] : names)
        if (englishName == english)
            return chinese;
    return std::nullopt;
}

std::string CampusTime::weekdayOf(double seconds) {
    const std::string name = platform::DateFormatter("EEEE").stringFromDate(seconds);
    return chineseWeekday(name).value_or(name);
}

std::string CampusTime::fillZero(const std::string& text) {
    return characters(text) == 1 ? "0" + text : text;
}
