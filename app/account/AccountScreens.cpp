/*
 * Registers the account controllers with the screen factory under their class names, in one block
 * that runs once per process.
 */
#include "app/account/AccountScreens.h"

#include "app/account/FindPassWordViewController.h"
#include "app/account/MsgViewController.h"
#include "app/account/RegisterViewController.h"
#include "app/account/ResetPasswordViewController.h"
#include "app/account/ResetPwdViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void AccountScreens::registerAll() {
    static std::once_flag once;
    // The first caller runs the block and concurrent callers wait for it, so the names are
    // registered on return for all of them.
    std::call_once(once, [] {
        platform::ScreenFactory::add<MsgViewController>("MsgViewController");
        platform::ScreenFactory::add<RegisterViewController>("RegisterViewController");
        platform::ScreenFactory::add<FindPassWordViewController>("FindPassWordViewController");
        platform::ScreenFactory::add<ResetPasswordViewController>("ResetPasswordViewController");
        platform::ScreenFactory::add<ResetPwdViewController>("ResetPwdViewController");
    });
}
