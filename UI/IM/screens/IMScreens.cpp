#include "UI/IM/screens/IMScreens.h"

#include "PXLibrary/TableRows.h"
#include "UI/IM/screens/AddTalkGroupViewController.h"
#include "UI/IM/screens/GroupMemberListViewController.h"
#include "UI/IM/screens/WCMessageViewController.h"
#include "UI/IM/screens/WCRecentListCell.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "UI/IM/service/RecentChatCellMaker.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void IMScreens::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ScreenFactory::add<WCMessageViewController>("WCMessageViewController");
        platform::ScreenFactory::add<WCSendMessageController>("WCSendMessageController");
        platform::ScreenFactory::add<AddTalkGroupViewController>("AddTalkGroupViewController");
        platform::ScreenFactory::add<GroupMemberListViewController>(
            "GroupMemberListViewController");
        RecentChatCellMaker::setMaker([](platform::TableView& tableView, const RecentChat& chat) {
            auto cell = reusableCell<WCRecentListCell>(tableView);
            cell->setRecentChat(chat);
            return cell;
        });
    });
}
