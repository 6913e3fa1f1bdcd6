#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A notification the app schedules for itself (a reminder) and receives when it fires.
struct LocalNotification {
    double fireDate = 0;                 // seconds since 1970
    std::optional<std::string> timeZone; // nothing: the fire date follows the device's zone
    std::string alertBody;
    std::string alertAction;
    bool hasAction = true;
    std::string soundName; // empty: no sound; "default": the default sound
    long applicationIconBadgeNumber = 0;
    nlohmann::json userInfo = nlohmann::json::object();
};

} // namespace platform
