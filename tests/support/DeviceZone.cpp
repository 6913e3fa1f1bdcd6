/*
 * Swaps the process-wide TZ variable and puts it back at the end, so nested objects must end in
 * reverse order.
 */
#include "tests/support/DeviceZone.h"

#include <cstdlib>
#include <ctime>

namespace test {

DeviceZone::DeviceZone(const char* zone) {
    if (const char* old = std::getenv("TZ"))
        m_previous = old;
    setenv("TZ", zone, 1);
    tzset();
}

DeviceZone::~DeviceZone() {
    // A TZ that was not set is removed again, as an empty one is not the same.
    if (m_previous)
        setenv("TZ", m_previous->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

} // namespace test
