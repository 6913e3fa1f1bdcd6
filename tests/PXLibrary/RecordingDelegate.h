/*
 * Stores finished and failed replies in separate lists, in order of arrival, and can pass each on
 * to a callback.
 */
#pragma once

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/NetworkProtocol.h"

#include <functional>
#include <memory>
#include <vector>

namespace test {

// A delegate that keeps every record it is given.
class RecordingDelegate final : public NetworkProtocol {
public:
    std::vector<std::shared_ptr<NetworkHeader>> finished;
    std::vector<std::shared_ptr<NetworkHeader>> failed;
    // Optional. It runs after the reply is stored, so calls() already includes that reply when the
    // callback reads it.
    std::function<void(const std::shared_ptr<NetworkHeader>&)> onReply;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override {
        finished.push_back(header);
        if (onReply)
            onReply(header);
    }
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override {
        failed.push_back(header);
        if (onReply)
            onReply(header);
    }
    std::size_t calls() const { return finished.size() + failed.size(); }
};

} // namespace test
