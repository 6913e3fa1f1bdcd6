/*
 * Installs a clock source that reads one shared atomic moment, which the setters change from then
 * on without installing it again.
 */
#include "tests/support/doubles/FixedClock.h"

#include "platform/Clock.h"

namespace test {

namespace {
constexpr double kDay = 86400;
} // namespace

FixedClock::FixedClock(double moment) : m_moment(std::make_shared<std::atomic<double>>(moment)) {
    // The lambda holds its own shared_ptr, so the moment outlives this object while a copy of the
    // source remains.
    platform::Clock::setSource([moment = m_moment] { return moment->load(); });
}

FixedClock::~FixedClock() {
    platform::Clock::setSource({});
}

double FixedClock::now() const {
    return m_moment->load();
}

void FixedClock::setNow(double moment) {
    m_moment->store(moment);
}

void FixedClock::advanceSeconds(double seconds) {
    m_moment->fetch_add(seconds);
}

void FixedClock::advanceDays(double days) {
    advanceSeconds(days * kDay);
}

} // namespace test
