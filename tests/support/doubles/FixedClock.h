#pragma once

#include <atomic>
#include <memory>

namespace test {

// A clock for tests: while it lives, Clock::now() answers its moment (seconds since 1970),
// which moves only when the test moves it. When it goes, the system clock again.
class FixedClock final {
public:
    explicit FixedClock(double moment);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    double now() const;
    void setNow(double moment);
    void advanceSeconds(double seconds);
    void advanceDays(double days);

private:
    // Shared with the clock's source, which a thread may still be reading as this one goes.
    std::shared_ptr<std::atomic<double>> m_moment;
};

} // namespace test
