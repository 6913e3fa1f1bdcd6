/*
 * Reads the user once, so null check and account concern the same object.
 */
#include "app/teaching/LoginAccount.h"

#include "app/state/GlobalSetting.h"
#include "app/state/User.h"

std::string LoginAccount::current() {
    const auto user = gSetting().loginUser();
    return user ? user->account() : std::string();
}
