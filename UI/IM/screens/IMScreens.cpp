/*
 * Makes the chat screens available to the screen factory under string names, so that they can be
 * created by name.
 */
#include "UI/IM/screens/IMScreens.h"

#include "UI/IM/screens/AddTalkGroupViewController.h"
#include "UI/IM/screens/GroupMemberListViewController.h"
#include "UI/IM/screens/WCMessageViewController.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void IMScreens::registerAll() {
    static std::once_flag once;
    // Repeated calls register nothing more, and a call that arrives during the first one waits
    // until all the names are added.
    std::call_once(once, [] {
        platform::ScreenFactory::add<WCMessageViewController>("WCMessageViewController");
        platform::ScreenFactory::add<WCSendMessageController>("WCSendMessageController");
        platform::ScreenFactory::add<AddTalkGroupViewController>("AddTalkGroupViewController");
        platform::ScreenFactory::add<GroupMemberListViewController>(
            "GroupMemberListViewController");
    });
}
