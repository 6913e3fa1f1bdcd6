/*
 * Counts back from a given day by days, months or years and formats the result. The one-argument
 * forms pass in today() and share the code of the two-argument forms, which do not read the clock.
 */
#include "Oscava/records/GetsDate.h"

#include "platform/Clock.h"

#include <cstdio>

namespace oscava {
namespace {

std::string format(std::chrono::year_month_day date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

// Month and year steps keep the day number, which may not exist: 2024-03-31 less one month is
// 2024-02-31, and this gives 2024-02-29.
std::chrono::year_month_day clampDay(std::chrono::year_month_day date) {
    if (date.ok())
        return date;
    return std::chrono::year_month_day_last(date.year(), std::chrono::month_day_last(date.month()));
}

} // namespace

std::chrono::year_month_day GetsDate::today() {
    const std::tm local = platform::Clock::localTime();
    // std::tm counts years from 1900 and months from 0.
    return std::chrono::year_month_day(std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

std::string GetsDate::getsDateDay(int days, std::chrono::year_month_day today) {
    // Going through sys_days carries over month ends: 2024-03-01 less one day is 2024-02-29, so no
    // clamping is needed.
    return format(std::chrono::sys_days(today) - std::chrono::days(days));
}

std::string GetsDate::getsDateMonth(int months, std::chrono::year_month_day today) {
    return format(clampDay(today - std::chrono::months(months)));
}

std::string GetsDate::getsDateYear(int years, std::chrono::year_month_day today) {
    return format(clampDay(today - std::chrono::years(years)));
}

std::string GetsDate::getsDateDay(int days) {
    return getsDateDay(days, today());
}

std::string GetsDate::getsDateMonth(int months) {
    return getsDateMonth(months, today());
}

std::string GetsDate::getsDateYear(int years) {
    return getsDateYear(years, today());
}

} // namespace oscava
