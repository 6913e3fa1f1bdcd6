/*
 * A watcher thread sleeps on a condition variable and aborts the process when no step() comes
 * within the limit. step() and the destructor change the shared state under the mutex, then wake
 * the thread.
 */
#include "tests/support/HangWatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace test {

HangWatch::HangWatch(double seconds) : m_seconds(seconds) {
    m_thread = std::thread([this] {
        std::unique_lock lock(m_mutex);
        while (!m_done) {
            // Comparing with the count from before the wait lets each step restart the full limit,
            // even one with the same name as the last.
            const unsigned seen = m_steps;
            const bool moved = m_changed.wait_for(lock, std::chrono::duration<double>(m_seconds),
                                                  [&] { return m_done || m_steps != seen; });
            if (!moved) {
                std::fprintf(stderr, "hang: no progress for %.0f s in: %s\n", m_seconds,
                             m_step.c_str());
                std::abort();
            }
        }
    });
}

HangWatch::~HangWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HangWatch::step(const std::string& name) {
    {
        std::lock_guard lock(m_mutex);
        m_step = name;
        ++m_steps;
    }
    m_changed.notify_all();
}

} // namespace test
