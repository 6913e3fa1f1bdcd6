/*
 * Runs picture downloads with a limit on how many go at once and one per address at a time.
 * addOperation puts a tool in line and pump moves it to m_running and starts it; when the tool
 * ends, its callback reaches ended, which frees the slot and pumps again.
 */
#include "PXLibrary/DownLoadQueue.h"

#include "PXLibrary/DownLoadImageTool.h"

#include <algorithm>

namespace {
// Held through a pointer so that exists can look without making the queue and reset can drop it.
std::unique_ptr<DownLoadQueue>& sharedQueue() {
    static std::unique_ptr<DownLoadQueue> queue;
    return queue;
}
} // namespace

DownLoadQueue::DownLoadQueue() = default;

DownLoadQueue::~DownLoadQueue() {
    // Goes first, so the done callbacks set off by cancel below do not reach ended, which would
    // erase from m_running during the loop.
    m_lifetime.reset();
    // A tool its caller still holds must not reach this queue's client afterwards.
    for (const auto& tool : m_running)
        tool->cancel();
    m_waiting.clear();
    m_running.clear();
}

DownLoadQueue& DownLoadQueue::shared() {
    auto& queue = sharedQueue();
    if (!queue)
        queue = std::make_unique<DownLoadQueue>();
    return *queue;
}

bool DownLoadQueue::exists() {
    return sharedQueue() != nullptr;
}

void DownLoadQueue::reset() {
    sharedQueue().reset();
}

void DownLoadQueue::addOperation(std::shared_ptr<DownLoadImageTool> tool) {
    if (!tool)
        return;
    m_waiting.push_back(std::move(tool));
    pump();
}

void DownLoadQueue::cancelAllOperations() {
    // The tools are just flagged here and stay in line; pump takes them out as slots come free,
    // and each ends at once in start.
    for (const auto& tool : m_waiting)
        tool->cancel();
    pump();
}

void DownLoadQueue::cancelFirstWithUrl(const std::string& url) {
    auto matches = [&](const std::shared_ptr<DownLoadImageTool>& tool) {
        return tool->imageUrl() == url && !tool->isCancelled();
    };
    // A copy of the pointer, because cancelling a running tool makes ended erase it from m_running
    // while cancel is still at work.
    std::shared_ptr<DownLoadImageTool> found;
    if (auto it = std::find_if(m_running.begin(), m_running.end(), matches); it != m_running.end())
        found = *it;
    else if (auto wit = std::find_if(m_waiting.begin(), m_waiting.end(), matches);
             wit != m_waiting.end())
        found = *wit;
    if (!found)
        return;
    found->setFinished(true);
    found->cancel();
    pump();
}

bool DownLoadQueue::isRunning(const std::string& url) const {
    return std::any_of(m_running.begin(), m_running.end(),
                       [&](const auto& running) { return running->imageUrl() == url; });
}

void DownLoadQueue::pump() {
    // start can end a tool at once, which calls ended and pump again from inside the loop below.
    // The inner call returns here and the outer loop picks up the freed slot.
    if (m_pumping)
        return;
    m_pumping = true;
    while (m_running.size() < std::size_t(kMaxConcurrent)) {
        // The first in line whose address is not being downloaded; the others wait for its end
        const auto next = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const auto& tool) {
            // With address A running and A, B waiting, B is taken first. A cancelled tool need not
            // wait, as it will not download.
            return tool->isCancelled() || !isRunning(tool->imageUrl());
        });
        if (next == m_waiting.end())
            break;
        auto tool = std::move(*next);
        m_waiting.erase(next);
        // Must come before start, since a tool that ends at once has to be found in m_running by
        // ended.
        m_running.push_back(tool);
        // Used just to compare identity. A shared pointer in the callback would make the tool own
        // itself through its done function.
        const DownLoadImageTool* raw = tool.get();
        tool->start(m_client, m_lifetime.guard([this, raw] { ended(raw); }));
    }
    m_pumping = false;
}

void DownLoadQueue::ended(const DownLoadImageTool* tool) {
    std::erase_if(m_running, [&](const auto& running) { return running.get() == tool; });
    pump();
}
