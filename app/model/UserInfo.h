#pragma once

#include <nlohmann/json.hpp>

#include "app/model/UserProfile.h"

// The signed-in user's own profile.
class UserInfo final : public UserProfile {
public:
    UserInfo() = default;
    explicit UserInfo(const nlohmann::json& dict) : UserProfile(dict) {}
};
