/*
 * Parses decimal milliseconds and drops the fraction of a second: "1500" gives 1, an out-of-range
 * number 0.
 */
#include "app/alumni/MillisText.h"

#include <cerrno>
#include <cstdlib>

double MillisText::seconds(const std::string& millis) {
    // strtoll doesn't reset errno on success, so an older ERANGE would make a valid number read as
    // 0.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(millis.c_str(), &end, 10);
    if (end == millis.c_str() || errno == ERANGE)
        return 0;
    return static_cast<double>(value / 1000);
}
