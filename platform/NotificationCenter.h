#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct Notification {
    std::string name;
    std::any object; // what the poster passed (empty for "no object")
    std::map<std::string, std::string> userInfo;
};

// Keeps an observation alive; destroying it removes the observer, so a destroyed observer
// never gets a delivery.
class Observation final {
public:
    Observation() = default;
    Observation(Observation&&) noexcept;
    Observation& operator=(Observation&&) noexcept;
    ~Observation();
    void reset();
    explicit operator bool() const { return m_id != 0; }

private:
    friend class NotificationCenter;
    explicit Observation(unsigned long long id) : m_id(id) {}
    unsigned long long m_id = 0;
};

class NotificationCenter final {
public:
    static NotificationCenter& defaultCenter();

    [[nodiscard]] Observation addObserver(const std::string& name,
                                          std::function<void(const Notification&)> handler);
    // Delivers synchronously on the calling thread, in the order observers were added.
    void post(const std::string& name, std::any object = {},
              std::map<std::string, std::string> userInfo = {});

private:
    friend class Observation;
    void remove(unsigned long long id);
    struct Impl;
    NotificationCenter();
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
