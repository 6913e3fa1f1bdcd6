#pragma once

#include <optional>
#include <string>
#include <variant>

// Chat dates and time labels. Chat times are texts "yyyy-MM-dd HH:mm:ss" in the device's time
// zone; a moment is seconds since 1970.
class QZUtils final {
public:
    QZUtils() = delete;

    // A chat time text or a moment.
    using Time = std::variant<std::string, double>;

    static std::string stringFromDate(double date);
    static std::string stringFromDate2(double date);
    static std::string stringFromDateWithFormater(double date, const std::string& formater);
    static std::optional<double> dateFromString(const std::string& text);
    static std::optional<double> dateFromString(const std::string& text,
                                                const std::string& withFormater);

    // "刚刚", "%ld分前", "%ld小时前" or "%ld天前".
    static std::string compareCurrentTime(const Time& time);
    // The label above the later of two messages, or nothing within five minutes.
    static std::optional<std::string> imMessageTimeHandle(const Time& earlier, const Time& later);
    // A short day label: the time, "昨天", a weekday, or the date.
    static std::string coverTime(const Time& time);
    static bool isMobileNumber(const std::string& text);
};
