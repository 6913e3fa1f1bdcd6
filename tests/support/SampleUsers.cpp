#include "tests/support/SampleUsers.h"

#include "app/GlobalSetting.h"
#include "app/User.h"
#include "tools/standin/AccountService.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace test {

bool SampleUsers::signIn(const std::string& account) {
    std::ifstream in(standin::AccountService::defaultDataDirectory() / "users.json");
    const auto users = nlohmann::json::parse(in, nullptr, false);
    if (!users.is_array())
        return false;
    for (const auto& record : users)
        if (record.is_object() && record.value("account", "") == account) {
            gSetting().setLoginUser(std::make_shared<User>(record));
            return true;
        }
    return false;
}

} // namespace test
