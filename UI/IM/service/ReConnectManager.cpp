/*
 * Keeps the chat connection in step with the sign-in: a background thread compares the two each
 * round and posts any connecting or disconnecting to the main thread. One Watchdog, shared by the
 * process, holds the thread, its stop flag and the counters. Stopping wakes the thread and joins
 * it, after which a start can launch a new one.
 */
#include "UI/IM/service/ReConnectManager.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <pthread.h>

#include "UI/IM/service/IMMessageManager.h"
#include "app/state/GlobalSetting.h"
#include "platform/Configuration.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"

struct ReConnectManager::Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    bool stopping = false;
    // Bumped by each stop: work handed to the main thread by an earlier run is dropped
    std::atomic<std::uint64_t> run{0};
    std::atomic<std::uint64_t> rounds{0};

    // Destroying a std::thread that is still joinable terminates the process, so the static
    // instance joins it first.
    ~Watchdog() { stop(); }

    void stop() {
        {
            // Under the mutex the flag cannot change between the loop's test of it and its sleep,
            // so the wake-up is not lost.
            std::lock_guard lock(mutex);
            stopping = true;
            ++run;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }

    void loop() {
        pthread_setname_np(pthread_self(), "reconectThread");
        std::unique_lock lock(mutex);
        while (!stopping) {
            // The check runs unlocked, so a stop can set its flag meanwhile.
            lock.unlock();
            check();
            ++rounds;
            lock.lock();
            const auto period = std::chrono::duration<double>(platform::RunLoop::scaledSeconds(
                platform::Configuration::shared().chatWatchdogSeconds));
            wake.wait_for(lock, period, [this] { return stopping; });
        }
    }

    void check() {
        auto& client = IMMessageManager::shareMessageInstance();
        const auto status = client.onlineStatus();
        platform::Log::debug("chat watchdog: status " + status);
        auto user = gSetting().loginUser();
        const bool signedIn = user && !user->userId().empty();
        if (!signedIn && status == "1") {
            // Set before the disconnect is posted: a later round that still reads "0" posts no
            // second one.
            client.setOnlineStatus("0");
            onMainThread([](IMMessageManager& c) { c.disconnect(); });
        } else if (signedIn && status == "0") {
            onMainThread([](IMMessageManager& c) { c.connect(); });
        }
    }

    void onMainThread(void (*action)(IMMessageManager&)) {
        // The run number is taken when posting: an action posted in run 3 does nothing once a stop
        // has made it 4.
        platform::RunLoop::post([this, action, current = run.load()] {
            if (run == current)
                action(IMMessageManager::shareMessageInstance());
        });
    }
};

ReConnectManager::Watchdog& ReConnectManager::watchdog() {
    static Watchdog instance;
    return instance;
}

void ReConnectManager::startReconnetThread() {
    // The client's connection lives on the main thread: never let the watchdog create it. What
    // the thread reads is made first, so that it is destroyed after the thread ends.
    IMMessageManager::shareMessageInstance();
    gSetting().loginUser();
    platform::Log::debug("chat watchdog: start");
    auto& w = watchdog();
    std::lock_guard lock(w.mutex);
    if (w.thread.joinable())
        return;
    w.stopping = false;
    w.thread = std::thread([&w] { w.loop(); });
}

void ReConnectManager::stopReconnetThread() {
    auto& w = watchdog();
    w.stop();
}

bool ReConnectManager::isRunning() {
    auto& w = watchdog();
    std::lock_guard lock(w.mutex);
    return w.thread.joinable();
}

std::uint64_t ReConnectManager::rounds() {
    return watchdog().rounds;
}
