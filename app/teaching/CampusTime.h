#pragma once

#include <optional>
#include <string>
#include <string_view>

// Moments as the campus services exchange them: milliseconds since 1970 in decimal text; days
// as "yyyy-MM-dd" in the device's time zone.
class CampusTime final {
public:
    CampusTime() = delete;

    // Seconds since 1970 of a whole number of milliseconds (whole-number division by 1000);
    // nothing for a text that is not such a number or lies beyond any calendar.
    static std::optional<double> secondsOfMillis(std::string_view text);
    // The moment in milliseconds, no decimals.
    static std::string millisText(double seconds);
    // The day ("yyyy-MM-dd", device zone) of a millisecond text, "" when it does not read.
    static std::string dayOfMillis(std::string_view text);
    // The same calendar day at 00:00 GMT (the moment of a local midnight read as GMT).
    static double asGMTMidnight(double localMidnight);
    // "星期一" to "星期日" for the English weekday names; nothing for any other name.
    static std::optional<std::string> chineseWeekday(const std::string& englishName);
    // The weekday of the moment in Chinese, or the name the device gives when it has no Chinese
    // counterpart.
    static std::string weekdayOf(double seconds);
    // "0" put in front of a text of exactly one character.
    static std::string fillZero(const std::string& text);
};
