#pragma once

#include "platform/HttpClient.h"
#include "platform/LifetimeGuard.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class DownLoadImageTool;

// The one queue of the picture downloads: at most two run at a time, the rest wait in the order
// they came. One address is downloaded once at a time: a later ask of it waits for the running
// download and then finds its picture in the file cache, or its failure remembered. Main thread
// only.
class DownLoadQueue final {
public:
    static constexpr int kMaxConcurrent = 2;

    DownLoadQueue();
    ~DownLoadQueue();

    // The shared queue, made on first use.
    static DownLoadQueue& shared();
    // Whether the shared queue was made.
    static bool exists();
    // Replaces the shared queue (tests): what it held is dropped without callbacks.
    static void reset();

    void addOperation(std::shared_ptr<DownLoadImageTool> tool);
    // Cancels every operation; those not started never start, running ones go on.
    void cancelAllOperations();
    // The first operation (waiting or running) for the address: marked finished and cancelled.
    void cancelFirstWithUrl(const std::string& url);

    std::size_t runningCount() const { return m_running.size(); }
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    void pump();
    bool isRunning(const std::string& url) const;
    void ended(const DownLoadImageTool* tool);

    platform::HttpClient m_client{kMaxConcurrent};
    std::deque<std::shared_ptr<DownLoadImageTool>> m_waiting;
    std::vector<std::shared_ptr<DownLoadImageTool>> m_running;
    bool m_pumping = false;
    platform::LifetimeGuard m_lifetime;
};
