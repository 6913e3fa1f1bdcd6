/*
 * Shows the members of one discussion group as a table and handles removing a member, leaving and
 * dissolving. The screen keeps the group's id, and group() looks the group up anew in the state
 * behind gSetting(), so a changed or vanished group shows at the next reload. The footer button
 * opens a confirmation alert, whose answer reaches clickedButtonAtIndex, which sends the command.
 * Commands take two callbacks: one for the screen, bound to its lifetime by whileAlive, and one
 * that changes the shared state and needs no screen. The state callback has to run first, because
 * the screen's callback builds on its result.
 */
#include "UI/IM/screens/GroupMemberListViewController.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "UI/IM/screens/MemberTableViewCell.h"
#include "UI/IM/screens/WCMessageViewController.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "UI/IM/service/ChatViewOjb.h"
#include "UI/IM/service/GroupCommandAnswer.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <optional>

namespace {

// Serves both as the height reported to the table and as the size of the footer view, so the two
// cannot drift apart.
constexpr double kFooterHeight = 50;

// An empty string means that nobody is signed in, so a caller that compares ids has to rule that
// case out.
std::string signedInId() {
    auto user = gSetting().loginUser();
    return user ? user->userId() : "";
}

} // namespace

GroupMemberListViewController::GroupMemberListViewController() = default;

void GroupMemberListViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("成员列表");
    m_memberTable = TableFactory::make({.frame = view()->bounds(),
                                        .dataSource = this,
                                        .delegate = this,
                                        .name = "memberTable",
                                        .flexible = true,
                                        .parent = view().get()});
}

// The shared group can change while a chat covers this screen, so the rows are read again at each
// appearance.
void GroupMemberListViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    m_memberTable->reloadData();
}

// Returns a shared pointer, so a caller's group stays valid even if its entry is erased from the
// map meanwhile.
std::shared_ptr<GroupInfo> GroupMemberListViewController::group() const {
    const auto& groups = gSetting().imGroupInfo();
    const auto found = groups.find(m_groupId);
    if (found == groups.end())
        return nullptr;
    // The map holds std::any values; the pointer form of any_cast gives null for another type,
    // where the reference form would throw.
    const auto* group = std::any_cast<std::shared_ptr<GroupInfo>>(&found->second);
    return group ? *group : nullptr;
}

// Without the test for an empty id, a signed-out user would count as the creator of a group whose
// creator id is empty. False as well when the group is gone.
bool GroupMemberListViewController::isCreator() const {
    const auto shown = group();
    return shown && !signedInId().empty() && shown->createUserId() == signedInId();
}

int GroupMemberListViewController::numberOfRowsInSection(platform::TableView&, int) {
    const auto shown = group();
    return shown ? static_cast<int>(shown->mems().size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
GroupMemberListViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    auto cell = reusableCell<MemberTableViewCell>(tableView);
    const auto shown = group();
    const auto row = rowIndex(indexPath);
    // The group may have shrunk or vanished since the rows were counted; the cell is then returned
    // without being filled.
    if (!shown || row >= shown->mems().size())
        return cell;
    const auto member = shown->mems()[row];
    const auto fallback = platform::Image::named("default-header");
    if (member->head().empty())
        cell->headview()->setImage(fallback);
    else
        ImageViewHttpFetch::fetchImageFromURL(
            cell->headview(), gNetworkManager().serviceBases().main + member->head(), true,
            fallback);
    cell->nameLable()->setText(member->name());
    // Set for every row, not just the user's own, because a reused cell keeps the visibility it
    // had before.
    cell->IMBtn()->setHidden(member->userId() == signedInId());
    // A reused cell still carries the action of its former row; left in place, one tap would also
    // open a chat with that other member.
    cell->IMBtn()->removeActions(platform::ControlEvent::TouchUpInside);
    // The action holds the member by shared pointer, so the tap still has its data after the
    // member has left the group's list.
    cell->IMBtn()->addAction(platform::ControlEvent::TouchUpInside,
                             [this, member] { startIM(*member); });
    return cell;
}

double GroupMemberListViewController::heightForRowAtIndexPath(platform::TableView&,
                                                              platform::IndexPath) {
    // Fits the member cell: a picture of 40 with 5 above and 5 below.
    return 50;
}

double GroupMemberListViewController::heightForFooterInSection(platform::TableView&, int) {
    return kFooterHeight;
}

std::shared_ptr<platform::View>
GroupMemberListViewController::viewForFooterInSection(platform::TableView&, int) {
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, kFooterHeight});
    auto button = std::make_shared<platform::Button>(platform::Rect{0, 0, 320, kFooterHeight});
    button->setName("groupFooterButton");
    button->setBackgroundColor(platform::Color::redColor());
    button->setTitleColor(platform::Color::whiteColor());
    // The role is decided when the footer is built, and it picks both the title and the action:
    // the creator dissolves the group, while others leave it.
    if (isCreator()) {
        button->setTitle("解散该群组");
        button->addAction(platform::ControlEvent::TouchUpInside, [this] { revGroup(); });
    } else {
        button->setTitle("退出该群组");
        button->addAction(platform::ControlEvent::TouchUpInside, [this] { outGroup(); });
    }
    footer->addSubview(button);
    return footer;
}

bool GroupMemberListViewController::canEditRowAtIndexPath(platform::TableView&,
                                                          platform::IndexPath indexPath) {
    const auto shown = group();
    const auto row = rowIndex(indexPath);
    // isCreator() comes first because it is false without a group, which is what allows shown to
    // be used after it with no null check. The creator's own row cannot be removed; the creator's
    // way out is to dissolve the group.
    return isCreator() && row < shown->mems().size() &&
           shown->mems()[row]->userId() != shown->createUserId();
}

// Sends the removal and leaves the table alone until the answer. On success the state callback
// erases the member and records its row in index; the screen's callback then deletes that row.
void GroupMemberListViewController::commitEditingStyle(platform::TableView&,
                                                       platform::TableViewCellEditingStyle style,
                                                       platform::IndexPath indexPath) {
    const auto shown = group();
    const auto row = rowIndex(indexPath);
    if (style != platform::TableViewCellEditingStyle::Delete || !shown ||
        row >= shown->mems().size())
        return;
    const auto member = shown->mems()[row];
    // The row the member had, found before the sequel takes the member out of the group
    auto index = std::make_shared<std::optional<int>>();
    IMMessageManager::shareMessageInstance().delMemFromGroup(
        m_groupId, member->userId(), weak_from_this(),
        platform::whileAlive(
            this,
            [index](GroupMemberListViewController& screen, const IMMessageManager::Answer& answer) {
                // A refusal changes nothing and says nothing
                if (const auto failure = GroupCommandAnswer::failure(answer, "移除成员失败", {})) {
                    Dialog::simpleToast(*failure);
                    return;
                }
                // An empty index means that the member was no longer in the list when the answer
                // came, so there is no row to delete.
                if (!GroupCommandAnswer::succeeded(answer) || !*index)
                    return;
                // The member is already out of the vector that numberOfRowsInSection counts, so
                // the row count and this deletion agree.
                screen.m_memberTable->deleteRowsAtIndexPaths({{0, **index}},
                                                             platform::TableViewRowAnimation::Fade);
                Dialog::simpleToast("移除成员成功!");
            }),
        [shown, member, index](const IMMessageManager::Answer& answer) {
            if (!GroupCommandAnswer::succeeded(answer))
                return;
            auto& mems = shown->mems();
            // The position is searched for now rather than taken from indexPath, since the list
            // may have changed while the command was under way: a member tapped at row 3 is at row
            // 2 if an earlier one went first. The search compares pointers, not user ids.
            const auto at = std::find(mems.begin(), mems.end(), member);
            if (at == mems.end())
                return;
            *index = static_cast<int>(at - mems.begin());
            mems.erase(at);
        });
}

// Describes the member as the other party of a new chat screen. The values are read before the
// method returns, and without a navigation controller nothing is shown.
void GroupMemberListViewController::startIM(const LinkUserInfo& member) {
    auto target = std::make_shared<ChatViewOjb>();
    target->setNickName(member.name());
    target->setHeader(member.head());
    target->setOtherId(member.userId());
    target->setRevType("1");
    auto chat = std::make_shared<WCSendMessageController>();
    chat->setChatOther(target);
    if (auto* nav = navigationController())
        nav->pushViewController(chat, true);
}

// Sends nothing itself: the tag tells clickedButtonAtIndex which command the user is confirming.
void GroupMemberListViewController::revGroup() {
    auto alert =
        std::make_shared<platform::AlertView>("确认删除讨论组？", "删除成员与聊天将一并删除", this,
                                              "Cancel", std::vector<std::string>{"OK"});
    alert->setTag(kDissolveAlert);
    alert->show();
}

void GroupMemberListViewController::outGroup() {
    auto alert =
        std::make_shared<platform::AlertView>("确认退出该讨论组？", "退出后将接收不到讨论组消息",
                                              this, "Cancel", std::vector<std::string>{"OK"});
    alert->setTag(kLeaveAlert);
    alert->show();
}

void GroupMemberListViewController::clickedButtonAtIndex(platform::AlertOverlay& alert,
                                                         int buttonIndex) {
    // Index 1 is OK, the button after Cancel at index 0.
    if (buttonIndex != 1)
        return;
    // Builds the screen's callback for either command from its success and failure texts. The
    // failure text is passed twice, so a refusal is reported here too, unlike in the removal of a
    // member.
    auto answer = [this](const char* done, const char* failed) {
        return platform::whileAlive(this, [done, failed](GroupMemberListViewController& screen,
                                                         const IMMessageManager::Answer& answer) {
            if (GroupCommandAnswer::succeeded(answer))
                screen.left(done);
            else if (const auto failure = GroupCommandAnswer::failure(answer, failed, failed))
                Dialog::simpleToast(*failure);
        });
    };
    // The group goes from the app's state and the recent chats, whatever became of the screen
    auto forget = [groupId = m_groupId,
                   userId = signedInId()](const IMMessageManager::Answer& answer) {
        if (!GroupCommandAnswer::succeeded(answer))
            return;
        gSetting().imGroupInfo().erase(groupId);
        IMDBManager::shareDBManager().delRecentChat(userId, "2", groupId);
    };
    auto& chat = IMMessageManager::shareMessageInstance();
    if (alert.tag() == kDissolveAlert)
        chat.dissolveGroup(m_groupId, weak_from_this(), answer("解散群组成功", "解散群组失败"),
                           forget);
    else if (alert.tag() == kLeaveAlert)
        chat.delMemFromGroup(m_groupId, signedInId(), weak_from_this(),
                             answer("退出讨论组成功", "退出讨论组失败"), forget);
}

// Goes back to the first conversation list found in the navigation stack, dropping the screens
// above it, such as the chat of the group just left. If there is no list in the stack, the screen
// stays and only the toast appears.
void GroupMemberListViewController::left(const std::string& toast) {
    if (auto* nav = navigationController()) {
        const auto& stack = nav->viewControllers();
        const auto list = std::find_if(stack.begin(), stack.end(), [](const auto& screen) {
            return dynamic_cast<WCMessageViewController*>(screen.get()) != nullptr;
        });
        if (list != stack.end())
            nav->popToViewController(list->get(), true);
    }
    Dialog::simpleToast(toast);
}
