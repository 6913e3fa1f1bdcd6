#pragma once

#include "PXLibrary/PXImageOption.h"
#include "platform/ui/Image.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The fetches of one fading view. Each asks the image manager on a thread of its own and hands
// the outcome to the main thread. Only the latest fetch is heard: an older fetch's outcome and
// its download's delivery go nowhere, so a reused view never shows a picture it no longer asks
// for. Handlers run on the main thread.
class PXImageFetcher final {
public:
    struct Handlers {
        // The picture came from memory or file.
        std::function<void(const platform::Image&)> found;
        // No picture yet: the image manager waits for a download (accepted) or refused the
        // address.
        std::function<void(bool accepted)> asked;
        // The image manager's delivery of the download.
        std::function<void(const platform::Image&, bool result)> delivered;
    };

    PXImageFetcher() = default;
    ~PXImageFetcher();
    PXImageFetcher(const PXImageFetcher&) = delete;
    PXImageFetcher& operator=(const PXImageFetcher&) = delete;

    // Makes the fetch the option's delegate and starts its thread.
    void fetch(const std::shared_ptr<PXImageOption>& option, Handlers handlers);
    // Stops hearing the latest fetch and withdraws it from the waiting list of its own key and of
    // key; the download goes on for whoever else waits.
    void withdraw(const std::string& key);

private:
    class Receiver;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void joinFinished();

    std::shared_ptr<Receiver> m_receiver;
    std::vector<Worker> m_workers;
};
