/*
 * Gives forum requests their user, or sends the visitor to sign in.
 */
#include "app/forum/ForumUser.h"

#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

std::shared_ptr<User> ForumUser::signedIn(platform::ViewController& screen) {
    auto user = gSetting().loginUser();
    // Both fields must be filled; a user lacking either counts as signed out.
    if (user && !user->account().empty() && !user->userId().empty())
        return user;
    Dialog::simpleToast("需要登录后才能查看哦~");
    // Without a navigation stack only the toast appears.
    if (auto* navigation = screen.navigationController())
        if (auto signIn = platform::ScreenFactory::make("MsgViewController"))
            navigation->pushViewController(std::move(signIn), true);
    return nullptr;
}
