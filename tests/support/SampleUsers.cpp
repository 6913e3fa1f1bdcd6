#include "tests/support/SampleUsers.h"

#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "tools/standin/AccountService.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace test {

std::shared_ptr<User> SampleUsers::user(const std::string& account) {
    std::ifstream in(standin::AccountService::defaultDataDirectory() / "users.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which is no
    // array, so the result is null.
    const auto users = nlohmann::json::parse(in, nullptr, false);
    if (!users.is_array())
        return nullptr;
    for (const auto& record : users)
        if (record.is_object() && record.value("account", "") == account)
            return std::make_shared<User>(record);
    return nullptr;
}

bool SampleUsers::signIn(const std::string& account) {
    auto found = user(account);
    if (!found)
        return false;
    gSetting().setLoginUser(std::move(found));
    return true;
}

} // namespace test
