/*
 * Converts chat moments to text and back, and makes short labels from them. Formatting and parsing
 * go through DateFormatter, with kChatTime as the usual pattern. compareCurrentTime and
 * imMessageTimeHandle let momentOf read either form of time and then work on differences in
 * seconds. coverTime instead cuts fields out of the text at fixed positions, so it depends on the
 * layout of kChatTime.
 */
#include "app/ui/QZUtils.h"

#include "PXLibrary/PXUtil.h"

#include "platform/DateFormatter.h"

#include <array>
#include <charconv>
#include <chrono>

namespace {
constexpr const char* kChatTime = "yyyy-MM-dd HH:mm:ss";

std::optional<double> momentOf(const QZUtils::Time& time) {
    if (const auto* date = std::get_if<double>(&time))
        return *date;
    return QZUtils::dateFromString(std::get<std::string>(time));
}

// Gives 0 when the position lies past the end or holds no digits. In "2024-03-15 09:30:00",
// position 5 and length 2 give 3.
int number(const std::string& text, std::size_t at, std::size_t length) {
    int value = 0;
    if (at < text.size())
        std::from_chars(text.data() + at, text.data() + std::min(text.size(), at + length), value);
    return value;
}

std::string part(const std::string& text, std::size_t at, std::size_t length) {
    // substr throws for a start beyond the end; the test turns a short text into an empty label
    // instead.
    return at < text.size() ? text.substr(at, length) : std::string();
}
} // namespace

std::string QZUtils::stringFromDate(double date) {
    return platform::DateFormatter(kChatTime).stringFromDate(date);
}

std::string QZUtils::stringFromDate2(double date) {
    return platform::DateFormatter("yyyy-MM-dd").stringFromDate(date);
}

std::string QZUtils::stringFromDateWithFormater(double date, const std::string& formater) {
    return platform::DateFormatter(formater).stringFromDate(date);
}

std::optional<double> QZUtils::dateFromString(const std::string& text) {
    return dateFromString(text, kChatTime);
}

std::optional<double> QZUtils::dateFromString(const std::string& text,
                                              const std::string& withFormater) {
    return platform::DateFormatter(withFormater).dateFromString(text);
}

std::string QZUtils::compareCurrentTime(const Time& time) {
    const auto moment = momentOf(time);
    const double seconds = moment ? platform::DateFormatter::now() - *moment : 0;
    // A time that can't be read counts as 0 seconds ago, and one in the future is negative; both
    // end here.
    if (!(seconds >= 60))
        return "刚刚";
    const auto minutes = static_cast<long>(seconds / 60);
    // Divisions drop the remainder: 5400 seconds are 90 minutes and give "1小时前".
    if (minutes <= 59)
        return std::to_string(minutes) + "分前";
    if (minutes < 1440)
        return std::to_string(minutes / 60) + "小时前";
    return std::to_string(minutes / 1440) + "天前";
}

std::optional<std::string> QZUtils::imMessageTimeHandle(const Time& earlier, const Time& later) {
    const auto from = momentOf(earlier);
    const auto to = momentOf(later);
    if (!from || !to)
        return std::nullopt;
    const double gap = *to - *from;
    if (gap >= 0 && gap <= 300)
        return std::nullopt;
    if (gap > 300 && gap < 86400)
        return stringFromDateWithFormater(*to, "HH:mm");
    if (gap >= 86400 && gap < 172800)
        return "昨天 " + stringFromDateWithFormater(*to, "HH:mm");
    // Reached for two days or more, and also when the later message is stamped before the earlier
    // one, as a negative gap fits none of the ranges above.
    return stringFromDateWithFormater(*to, "MM-dd HH:mm");
}

std::string QZUtils::coverTime(const Time& time) {
    const auto* given = std::get_if<std::string>(&time);
    const std::string text = given ? *given : stringFromDate(std::get<double>(time));
    const std::string today = stringFromDate(platform::DateFormatter::now());
    const int year = number(today, 0, 4);
    const int month = number(today, 5, 2);
    const int day = number(today, 8, 2);
    using namespace std::chrono;
    // c_encoding counts from Sunday as 0; adding 1 makes Sunday 1 and Saturday 7, the order of
    // names below.
    const unsigned weekday =
        std::chrono::weekday(sys_days(std::chrono::year(year) / month / day)).c_encoding() + 1;

    if (number(text, 0, 4) < year)
        return part(text, 0, 10);
    if (number(text, 5, 2) < month)
        return part(text, 5, 11);
    const int n = day - number(text, 8, 2);
    // Position 5 and length 11 keep month, day, hour and minute: "03-15 09:30".
    if (n >= 7)
        return part(text, 5, 11);
    if (n == 1)
        return "昨天";
    if (n == 0)
        return part(text, 11, 5);
    // Steps back n days from today's weekday and wraps round the week: on a Wednesday (4) with n =
    // 5, -1 becomes 6, "星期五".
    int w = static_cast<int>(weekday) - n;
    if (w < 1)
        w += 7;
    static const std::array<const char*, 7> names{"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};
    // A day later than today makes n negative and can push w past 7; it then gets its date, not an
    // index outside names.
    if (w <= 7)
        return names[w - 1];
    return part(text, 5, 11);
}

bool QZUtils::isMobileNumber(const std::string& text) {
    return PXUtil::matchesMobilePattern(text);
}
