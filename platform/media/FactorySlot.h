#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// A replaceable maker of one kind of device object (a sound output, a sound input): tests
// install their own, nullptr brings the device back.
template <class T> class FactorySlot final {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    void set(Factory factory) {
        std::lock_guard lock(m_mutex);
        m_factory = std::move(factory);
    }
    // The installed factory's object, or the device's.
    std::shared_ptr<T> make(const std::function<std::shared_ptr<T>()>& device) const {
        Factory chosen;
        {
            std::lock_guard lock(m_mutex);
            chosen = m_factory;
        }
        return chosen ? chosen() : device();
    }

private:
    mutable std::mutex m_mutex;
    Factory m_factory;
};

} // namespace platform
