#pragma once

#include <optional>
#include <string>

namespace test {

// Sets the device's time zone (TZ) for the life of the object.
class DeviceZone final {
public:
    explicit DeviceZone(const char* zone);
    ~DeviceZone();
    DeviceZone(const DeviceZone&) = delete;
    DeviceZone& operator=(const DeviceZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace test
