#pragma once

#include <ctime>
#include <functional>

namespace platform {

// The moment now for everything that shows, sends or stores the date: seconds since 1970 from
// the system clock, or from the source a test sets.
class Clock final {
public:
    static double now();
    // Now on the device's calendar and in its time zone.
    static std::tm localTime();
    // Moments come from source from now on; an empty source restores the system clock.
    static void setSource(std::function<double()> source);
};

} // namespace platform
