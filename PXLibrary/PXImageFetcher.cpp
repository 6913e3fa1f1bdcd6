/*
 * Runs each image manager lookup on a worker thread and posts the result to the main thread, where
 * a Receiver passes it to the handlers. m_receiver marks the current fetch: starting another or
 * withdrawing replaces or clears it. Worker threads outlive that change and are joined later, by
 * the next fetch or by the destructor.
 */
#include "PXLibrary/PXImageFetcher.h"

#include "PXLibrary/PXImageManager.h"
#include "platform/RunLoop.h"

class PXImageFetcher::Receiver final : public PXImageProtocol {
public:
    Receiver(std::string key, Handlers handlers)
        : m_key(std::move(key)), m_handlers(std::move(handlers)) {}

    const std::string& key() const { return m_key; }

    // A picture means it was found; without one, accepted tells a pending download from a refused
    // address.
    void fetched(const platform::Image& image, bool accepted) {
        if (!image.isNull()) {
            if (m_handlers.found)
                m_handlers.found(image);
        } else if (m_handlers.asked) {
            m_handlers.asked(accepted);
        }
    }

    void PXImage(const platform::Image& image, bool FetchResult, const std::any&) override {
        if (m_handlers.delivered)
            m_handlers.delivered(image, FetchResult);
    }

private:
    std::string m_key;
    Handlers m_handlers;
};

PXImageFetcher::~PXImageFetcher() {
    // The receiver is withdrawn before the wait. Every thread must be joined, because destroying a
    // joinable std::thread ends the program.
    withdraw({});
    for (auto& worker : m_workers)
        worker.thread.join();
}

void PXImageFetcher::fetch(const std::shared_ptr<PXImageOption>& option, Handlers handlers) {
    // The older fetch is withdrawn even when option is null, so a null option simply stops it.
    withdraw({});
    joinFinished();
    if (!option)
        return;
    auto receiver = std::make_shared<Receiver>(option->key(), std::move(handlers));
    m_receiver = receiver;
    // This must precede the thread start: fetchImage reads the option's delegate to put it on the
    // waiting list.
    option->setDelegate(receiver);

    // Made here, on the main thread, before a thread uses it.
    PXImageManager* manager = &PXImageManager::sharedInstance();
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<Receiver> weak = receiver;
    // The thread captures no this and holds the receiver weakly, so an outcome whose receiver is
    // gone is dropped.
    std::thread thread([manager, option, weak, done] {
        const platform::Image image = manager->fetchImage(option);
        const bool accepted = PXImageManager::acceptsUrl(option->url());
        platform::RunLoop::post([weak, image, accepted] {
            if (auto self = weak.lock())
                self->fetched(image, accepted);
        });
        *done = true;
    });
    m_workers.push_back({std::move(thread), done});
}

void PXImageFetcher::withdraw(const std::string& key) {
    if (!m_receiver)
        return;
    auto& manager = PXImageManager::sharedInstance();
    manager.cancelFetch(m_receiver->key(), m_receiver.get());
    // The caller's key may differ from the one the fetch was started with; the receiver is then
    // taken off both lists.
    if (!key.empty() && key != m_receiver->key())
        manager.cancelFetch(key, m_receiver.get());
    m_receiver.reset();
}

void PXImageFetcher::joinFinished() {
    std::erase_if(m_workers, [](Worker& worker) {
        // Only threads that have set done as their last step are joined, so the caller does not
        // wait for a lookup still running.
        if (!*worker.done)
            return false;
        worker.thread.join();
        return true;
    });
}
