#include "app/teaching/LoginAccount.h"

#include "app/GlobalSetting.h"
#include "app/User.h"

std::string LoginAccount::current() {
    const auto user = gSetting().loginUser();
    return user ? user->account() : std::string();
}
