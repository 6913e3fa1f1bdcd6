/*
 * Lists the current year and the 30 before it, reading the platform clock as seconds since 1970 in
 * UTC.
 */
#include "app/account/EntryYears.h"

#include "platform/Clock.h"

#include <chrono>
#include <cmath>

namespace {
constexpr int kYears = 31;
} // namespace

std::vector<std::string> EntryYears::list() {
    const std::chrono::sys_seconds now{
        std::chrono::seconds(static_cast<long long>(std::floor(platform::Clock::now())))};
    const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(now)};
    const int current = static_cast<int>(today.year());
    std::vector<std::string> years;
    // With 2024 as current year, i runs to 30 and the last entry is 1994.
    for (int i = 0; i < kYears; ++i)
        years.push_back(std::to_string(current - i));
    return years;
}
