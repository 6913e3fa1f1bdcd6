/*
 * Gives the time from one process-wide source behind a mutex, or from the system clock while that
 * source is empty; the calendar time derives from the same moment.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <utility>

namespace platform {

namespace {

struct Source {
    std::mutex mutex;
    std::function<double()> moment;
};

Source& source() {
    static Source shared;
    return shared;
}

} // namespace

double Clock::now() {
    std::function<double()> moment;
    {
        std::lock_guard lock(source().mutex);
        // The copy lets the source run without the lock held, so it may itself call Clock.
        moment = source().moment;
    }
    if (moment)
        return moment();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::tm Clock::localTime() {
    // Rounds down, not toward zero: -0.5 becomes -1, the second that holds the moment.
    const auto moment = static_cast<std::time_t>(std::floor(now()));
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

void Clock::setSource(std::function<double()> moment) {
    std::lock_guard lock(source().mutex);
    source().moment = std::move(moment);
}

} // namespace platform
