/*
 * Delivers named notifications to handlers in the same process, on the posting thread. Posting
 * first collects the ids of the matching observers, then looks each one up again just before its
 * call, so handlers run without the mutex and may add, remove or post themselves. Each entry
 * records the threads now inside its handler, and removal waits on that record until no other
 * thread is left there.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

struct NotificationCenter::Impl {
    struct Entry {
        std::string name;
        // Shared so that a delivery under way keeps the function alive when the handler removes
        // its own observer and the entry is erased.
        std::shared_ptr<std::function<void(const Notification&)>> handler;
        std::vector<std::thread::id> runningOn; // threads delivering to it right now
    };

    std::mutex mutex;
    std::condition_variable idle;
    std::map<unsigned long long, Entry> entries; // ordered by id: the order of adding
    // Starts at 1 because 0 marks an Observation that holds nothing. Ids are not reused, so one
    // collected by a post can't come to mean a later observer.
    unsigned long long nextId = 1;
};

Observation::Observation(Observation&& other) noexcept : m_id(other.m_id) {
    // The source must give up its id, or its destructor would remove the observer that now belongs
    // to the new object.
    other.m_id = 0;
}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        reset();
        m_id = other.m_id;
        other.m_id = 0;
    }
    return *this;
}

Observation::~Observation() {
    reset();
}

void Observation::reset() {
    if (m_id != 0)
        NotificationCenter::defaultCenter().remove(m_id);
    m_id = 0;
}

NotificationCenter::NotificationCenter() : m_impl(std::make_unique<Impl>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

Observation NotificationCenter::addObserver(const std::string& name,
                                            std::function<void(const Notification&)> handler) {
    std::lock_guard lock(m_impl->mutex);
    const auto id = m_impl->nextId++;
    m_impl->entries.emplace(
        id,
        Impl::Entry{name,
                    std::make_shared<std::function<void(const Notification&)>>(std::move(handler)),
                    {}});
    return Observation(id);
}

void NotificationCenter::post(const std::string& name, std::any object,
                              std::map<std::string, std::string> userInfo) {
    const Notification notification{name, std::move(object), std::move(userInfo)};
    // Observers added while this post is running are not in the list and don't receive it.
    std::vector<unsigned long long> ids;
    {
        std::lock_guard lock(m_impl->mutex);
        for (const auto& [id, entry] : m_impl->entries)
            if (entry.name == name)
                ids.push_back(id);
    }
    const auto self = std::this_thread::get_id();
    for (const auto id : ids) {
        std::shared_ptr<std::function<void(const Notification&)>> handler;
        {
            // An observer removed since the post began gets nothing.
            std::lock_guard lock(m_impl->mutex);
            const auto it = m_impl->entries.find(id);
            if (it == m_impl->entries.end())
                continue;
            handler = it->second.handler;
            it->second.runningOn.push_back(self);
        }
        if (*handler)
            (*handler)(notification);
        {
            std::lock_guard lock(m_impl->mutex);
            const auto it = m_impl->entries.find(id);
            if (it != m_impl->entries.end()) {
                auto& on = it->second.runningOn;
                // Erases one occurrence only: a handler that posts the same name again puts its
                // thread in the list twice, and the outer delivery must stay recorded when the
                // inner one ends.
                on.erase(std::find(on.begin(), on.end(), self));
            }
        }
        // Wakes removals waiting for this delivery; each checks its own entry again.
        m_impl->idle.notify_all();
    }
}

// Blocks while another thread is inside the handler, so the caller must not hold a lock that
// handler needs.
void NotificationCenter::remove(unsigned long long id) {
    std::unique_lock lock(m_impl->mutex);
    const auto self = std::this_thread::get_id();
    // A delivery running on another thread finishes before the observer goes, so the handler
    // never runs on a destroyed object; one running on this thread is the caller itself.
    m_impl->idle.wait(lock, [&] {
        const auto it = m_impl->entries.find(id);
        if (it == m_impl->entries.end())
            return true;
        const auto& on = it->second.runningOn;
        return std::all_of(on.begin(), on.end(), [&](auto t) { return t == self; });
    });
    m_impl->entries.erase(id);
}

} // namespace platform
