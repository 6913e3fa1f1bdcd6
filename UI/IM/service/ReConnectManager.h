#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

// The chat watchdog: a thread that, at once and then every period (the deployment setting
// chatWatchdogSeconds, scaled by the run loop's time scale), connects the chat client when a user
// is signed in and it is offline, and disconnects it when nobody is and it is online. One per
// process; the connecting and disconnecting happen on the main thread.
class ReConnectManager final {
public:
    // Starts the process's watchdog thread ("reconectThread") unless it runs already. Main thread.
    void startReconnetThread();
    // Stops the watchdog and waits for its thread (tests, the end of the process).
    static void stopReconnetThread();
    static bool isRunning();
    // Rounds finished since the process started; a round's connecting or disconnecting is handed
    // to the main thread before the round counts.
    static std::uint64_t rounds();

private:
    struct Watchdog;
    static Watchdog& watchdog();
};
