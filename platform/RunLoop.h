#pragma once

#include <functional>
#include <memory>

namespace platform {

// The main run loop: posting to the main thread, delayed calls and the time scale.
// Every delay in the app goes through scaledSeconds(), so tests shorten them all at once.
class RunLoop final {
public:
    // Runs fn on the main thread, later (never inside this call).
    static void post(std::function<void()> fn);
    // Runs fn on the main thread and waits for it; runs it at once when already there.
    static void postAndWait(const std::function<void()>& fn);
    static bool isMainThread();

    // Factor applied to every delay; 1 in the app, small in tests.
    static void setTimeScale(double scale);
    static double timeScale();
    static double scaledSeconds(double seconds);

    // Turns the run loop (tests, the UI driver).
    static void runFor(double seconds);
    // Turns the run loop until cond() holds or timeoutSeconds (unscaled) pass; returns cond().
    static bool runUntil(const std::function<bool()>& cond, double timeoutSeconds);
};

// A one-shot or repeating timer on the main thread. Destroying it invalidates it.
class Timer final {
public:
    static std::unique_ptr<Timer> scheduled(double seconds, bool repeats, std::function<void()> fn);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void invalidate();
    bool isValid() const;

private:
    Timer();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
