#include "platform/Clock.h"

#include <chrono>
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
        moment = source().moment;
    }
    if (moment)
        return moment();
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void Clock::setSource(std::function<double()> moment) {
    std::lock_guard lock(source().mutex);
    source().moment = std::move(moment);
}

} // namespace platform
