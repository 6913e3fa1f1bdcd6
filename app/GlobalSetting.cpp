/*
 * Keeps the login user as a dictionary in the platform preferences, so each read builds a new User
 * and changes to it last only after setLoginUser.
 */
#include "app/GlobalSetting.h"

#include "app/CrashRecorder.h"

#include "platform/Preferences.h"

namespace {
constexpr const char* kLoginUser = "loginUser";
}

std::shared_ptr<User> GlobalSetting::loginUser() const {
    const auto stored = platform::Preferences::standard().objectForKey(kLoginUser);
    if (!stored)
        return nullptr;
    return std::make_shared<User>(*stored);
}

void GlobalSetting::setLoginUser(const std::shared_ptr<User>& user) {
    auto& store = platform::Preferences::standard();
    if (user)
        store.setObject(kLoginUser, user->toDict());
    else
        store.removeObjectForKey(kLoginUser);
    store.synchronize();
    // Comes after the store is updated, so the refreshed context can see the new user.
    CrashRecorder::refreshContext();
}

GlobalSetting& gSetting() {
    static GlobalSetting setting;
    return setting;
}
