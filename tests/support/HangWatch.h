#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test {

// Ends the test program with a message when the main thread is stuck: a hang fails at once,
// naming the step, instead of waiting for the test runner's time-out.
class HangWatch final {
public:
    explicit HangWatch(double seconds);
    ~HangWatch();
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

    // The step now under way; the clock starts again.
    void step(const std::string& name);

private:
    double m_seconds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_step;
    unsigned m_steps = 0;
    bool m_done = false;
    std::thread m_thread;
};

} // namespace test
