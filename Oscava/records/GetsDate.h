#pragma once

#include <chrono>
#include <string>

namespace oscava {

// Dates before today as "yyyy-MM-dd", on the device's calendar and time zone.
class GetsDate final {
public:
    static std::string getsDateDay(int days);
    static std::string getsDateMonth(int months);
    static std::string getsDateYear(int years);

    // The same from a given day; a day that the target month lacks becomes its last day.
    static std::string getsDateDay(int days, std::chrono::year_month_day today);
    static std::string getsDateMonth(int months, std::chrono::year_month_day today);
    static std::string getsDateYear(int years, std::chrono::year_month_day today);

    static std::chrono::year_month_day today();
};

} // namespace oscava
