#include "app/account/EntryYears.h"

#include <chrono>

namespace {
constexpr int kYears = 31;
} // namespace

std::vector<std::string> EntryYears::list() {
    const std::chrono::year_month_day today{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    const int current = static_cast<int>(today.year());
    std::vector<std::string> years;
    for (int i = 0; i < kYears; ++i)
        years.push_back(std::to_string(current - i));
    return years;
}
