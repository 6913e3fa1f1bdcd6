#pragma once

#include "app/base/ScreenSettings.h"

#include <string>

namespace platform {
class NavigationController;
} // namespace platform

// Screens of other folders that the alumni screens open by class name, with their settings.
class NamedScreen final {
public:
    NamedScreen() = delete;

    // The alumnus profile: "uid" names the user, "flag" "MakeFriendBefore" opens the
    // friend-request box at once.
    static constexpr const char* kProfile = "UserInfoViewController";
    static constexpr const char* kMakeFriendBefore = "MakeFriendBefore";
    // The member list: "aid" and "typeFlag" ("Group" for a class group's members).
    static constexpr const char* kMembers = "numberViewController";
    static constexpr const char* kGroupMembers = "Group";
    // The conversation: "nickName", "header", "otherId" and "revType" ("1" a person) of the
    // other side.
    static constexpr const char* kChat = "WCSendMessageController";

    // Makes the screen, gives it the settings and pushes it; false when no screen has the name.
    static bool push(platform::NavigationController& nav, const std::string& className,
                     const ScreenSettings::Values& settings);
};
