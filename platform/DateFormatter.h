#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Formats and parses moments with Unicode (ICU) date patterns: "yyyy-MM-dd HH:mm:ss",
// "MM月dd日 HH:mm", "YYYY" (the week-based year, weeks from Sunday, week 1 holds 1 January),
// "EEEE", "h:mm a", quoted 'text'. Names are English, as the device's locale gives them.
// Moments are seconds since 1970; the zone is the device's unless one is set.
class DateFormatter final {
public:
    explicit DateFormatter(std::string pattern = {});

    const std::string& dateFormat() const { return m_pattern; }
    void setDateFormat(std::string pattern);
    // An IANA zone ("Asia/Shanghai"); nothing: the device's zone (read again after tzset()).
    const std::optional<std::string>& timeZone() const { return m_timeZone; }
    void setTimeZone(std::optional<std::string> zone);

    // The empty text for a moment that cannot be shown (not finite, out of range).
    std::string stringFromDate(double secondsSince1970) const;
    // The whole text must match the pattern and name a real date; fields the pattern lacks
    // come from 1970-01-01 00:00:00.
    std::optional<double> dateFromString(std::string_view text) const;

    static double now();

private:
    std::string m_pattern;
    std::optional<std::string> m_timeZone;
};

} // namespace platform
