/*
 * Shows the signed-in user's conversations in one table with two tabs and turns a tapped row into
 * a chat target. Both tabs fill the same row list: loadRecent from the message database,
 * loadGroups from the group info in the global settings, and the selected tab button is the record
 * of which one applies. Notifications registered at construction bring in new messages and update
 * the tab bar icon, so their handlers can run before viewDidLoad has made the table. The table
 * callbacks index straight into the list, so a change to it has to be followed by a table update.
 */
#include "UI/IM/screens/WCMessageViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "UI/IM/cells/WCRecentListCell.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "UI/IM/service/ChatViewOjb.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/RecentChat.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

using platform::Rect;

namespace {

// The tab buttons start at 8 and are 30 high, which leaves 8 below them before the table begins at
// 46.
constexpr double kTabBarHeight = 46;

// Empty means nobody is signed in; loadRecent and showPoint stop on it rather than query the
// database for no user.
std::string userId() {
    auto user = gSetting().loginUser();
    return user ? user->userId() : "";
}

// Conversations of these kinds get no chat screen from here: openChat marks them read and returns.
bool isChannel(const std::string& revType) {
    return revType == "4" || revType == "5" || revType == "6";
}

std::shared_ptr<platform::Button> tabButton(const Rect& frame, const char* name, const char* title,
                                            const char* normal, const char* selected) {
    // The caps keep the edges of the picture at their own size while the middle stretches to the
    // 150 by 30 button.
    const platform::EdgeInsets caps{14, 5, 14, 5};
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(platform::Color::darkGrayColor());
    button->setTitleColor(platform::Color::whiteColor(), platform::StateSelected);
    button->setBackgroundImage(platform::Image::named(normal).resizableImage(caps));
    button->setBackgroundImage(platform::Image::named(selected).resizableImage(caps),
                               platform::StateSelected);
    return button;
}

} // namespace

WCMessageViewController::WCMessageViewController() {
    // Registered at construction, so messages that arrive before the screen is first shown are
    // heard too; hence the null checks on the table.
    auto& center = platform::NotificationCenter::defaultCenter();
    m_receiveObservation = center.addObserver(IMMessageManager::kReceiveNotification,
                                              [this](const platform::Notification&) {
                                                  loadRecent();
                                                  if (m_messageTable)
                                                      m_messageTable->reloadData();
                                              });
    m_reloadObservation = center.addObserver(IMMessageManager::kUserInfoReloadNotification,
                                             [this](const platform::Notification&) {
                                                 if (m_messageTable)
                                                     m_messageTable->reloadData();
                                             });
    m_pointObservation = center.addObserver(kPointNotification,
                                            [this](const platform::Notification&) { showPoint(); });
}

WCMessageViewController::~WCMessageViewController() = default;

void WCMessageViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("消息");
    // As the root of its stack an empty item stands in for the back button; pushed, it keeps
    // the way back
    if (auto* nav = navigationController();
        !nav || nav->viewControllers().empty() || nav->viewControllers().front().get() == this)
        navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withTitle("", {}));
    view()->setBackgroundColor(platform::Color::fromRGB(236, 240, 245));
    const auto bounds = view()->bounds();

    m_recentPersonBtn =
        tabButton({10, 8, 150, 30}, "recentPersonBtn", "最近会话", "leftBtn_n@2x", "leftBtn_p@2x");
    m_recentPersonBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { recentAction(); });
    // Selected before the first viewWillAppear, which asks isRecentTab what to load.
    m_recentPersonBtn->setSelected(true);
    view()->addSubview(m_recentPersonBtn);
    m_talkGroupBtn =
        tabButton({160, 8, 150, 30}, "talkGroupBtn", "讨论组", "rightBtn_n@2x", "rightBtn_p@2x");
    m_talkGroupBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { groupAction(); });
    view()->addSubview(m_talkGroupBtn);

    m_messageTable = TableFactory::make(
        {.frame = Rect{0, kTabBarHeight, bounds.width, bounds.height - kTabBarHeight},
         .dataSource = this,
         .delegate = this,
         .name = "messageTable",
         // Laid out before the navigation bar takes its share of the screen: sized with the view
         .flexible = true,
         .backgroundColor = platform::Color::clearColor(),
         .parent = view().get()});
    m_messageTable->setRowHeight(WCRecentListCell::kRowHeight);
    m_messageTable->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);

    // Sits 10 from the right and bottom edges (110 - 100 and 50 - 40), and the flexible left and
    // top margins hold it there when the view is resized. Added after the table, it lies above the
    // rows.
    m_btn = platform::Button::systemButton({bounds.width - 110, bounds.height - 50, 100, 40});
    m_btn->setName("btn");
    m_btn->setAutoresizingMask(platform::FlexibleLeftMargin | platform::FlexibleTopMargin);
    m_btn->setTitle("创建讨论组");
    m_btn->addAction(platform::ControlEvent::TouchUpInside, [this] { creatTalk(); });
    m_btn->setHidden(true);
    view()->addSubview(m_btn);
}

// Reads the current tab's list again on each appearance, so what changed while a pushed chat
// covered the screen shows on the way back.
void WCMessageViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    if (isRecentTab())
        loadRecent();
    else
        loadGroups();
    m_messageTable->reloadData();
    showPoint();
}

// False until viewDidLoad has made the button, as well as on the group tab.
bool WCMessageViewController::isRecentTab() const {
    return m_recentPersonBtn && m_recentPersonBtn->isSelected();
}

// Leaves the list empty when nobody is signed in, so no rows of an earlier user remain. The order
// is the one the database gives, and the caller reloads the table.
void WCMessageViewController::loadRecent() {
    m_recentPeople.clear();
    const auto id = userId();
    if (id.empty())
        return;
    for (auto& chat : IMDBManager::shareDBManager().getRecentChat(id))
        m_recentPeople.emplace_back(std::move(chat));
}

void WCMessageViewController::loadGroups() {
    m_recentPeople.clear();
    // The values are std::any: the pointer form of any_cast gives null for another type instead of
    // throwing. Such entries, null groups and groups of a type other than "1" are passed over.
    for (const auto& [id, value] : gSetting().imGroupInfo())
        if (const auto* group = std::any_cast<std::shared_ptr<GroupInfo>>(&value);
            group && *group && (*group)->groupType() == "1")
            m_recentPeople.emplace_back(*group);
}

// The selection changes before the table reloads, because canEditRowAtIndexPath reads it to decide
// whether the rows can be deleted.
void WCMessageViewController::recentAction() {
    m_recentPersonBtn->setSelected(true);
    m_talkGroupBtn->setSelected(false);
    m_btn->setHidden(true);
    loadRecent();
    m_messageTable->reloadData();
}

void WCMessageViewController::groupAction() {
    m_talkGroupBtn->setSelected(true);
    m_recentPersonBtn->setSelected(false);
    m_btn->setHidden(false);
    loadGroups();
    m_messageTable->reloadData();
}

// The screen is made by name, so no header of it is needed here. Nothing happens when the factory
// returns none or there is no navigation stack.
void WCMessageViewController::creatTalk() {
    auto* nav = navigationController();
    if (auto screen = platform::ScreenFactory::make("AddTalkGroupViewController"); nav && screen)
        nav->pushViewController(screen, true);
}

// Sets both the normal and the selected icon, so the dot is right whether or not this tab is the
// open one. Signed out or outside a navigation controller, the icon stays as it was.
void WCMessageViewController::showPoint() {
    if (userId().empty())
        return;
    auto* nav = navigationController();
    if (!nav)
        return;
    const bool unread = IMDBManager::shareDBManager().countUnReadMsg() > 0;
    auto& item = nav->tabBarItem();
    item.selectedImage = platform::Image::named(unread ? "tab_message_pressed_point.png"
                                                       : "tab_message_pressed.png");
    item.image =
        platform::Image::named(unread ? "tab_message_normal_point.png" : "tab_message_normal.png");
}

int WCMessageViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_recentPeople.size());
}

std::shared_ptr<platform::TableViewCell>
WCMessageViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    auto cell = reusableCell<WCRecentListCell>(tableView);
    const auto row = rowIndex(indexPath);
    if (row >= m_recentPeople.size())
        return cell;
    if (const auto* chat = std::get_if<std::shared_ptr<RecentChat>>(&m_recentPeople[row]))
        cell->setRecentChat(**chat);
    else if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&m_recentPeople[row]))
        cell->setGroupInfo(**group);
    return cell;
}

// Recent conversations can be deleted; groups come from the settings and have no delete path here.
bool WCMessageViewController::canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return isRecentTab();
}

void WCMessageViewController::commitEditingStyle(platform::TableView& tableView,
                                                 platform::TableViewCellEditingStyle editingStyle,
                                                 platform::IndexPath indexPath) {
    const auto row = rowIndex(indexPath);
    if (editingStyle != platform::TableViewCellEditingStyle::Delete || !isRecentTab() ||
        row >= m_recentPeople.size())
        return;
    const auto* chat = std::get_if<std::shared_ptr<RecentChat>>(&m_recentPeople[row]);
    if (!chat)
        return;
    // The database entry goes first: chat points into m_recentPeople, so it can no longer be used
    // after the erase below.
    IMDBManager::shareDBManager().delRecentChat(userId(), (*chat)->revType(), (*chat)->otherId());
    // The list has to be one shorter before the table is told: of 5 rows, numberOfRowsInSection
    // must report 4 once deleteRowsAtIndexPaths runs.
    m_recentPeople.erase(m_recentPeople.begin() + indexPath.row);
    tableView.deleteRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::Fade);
}

double WCMessageViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return WCRecentListCell::kRowHeight;
}

void WCMessageViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    if (row >= m_recentPeople.size())
        return;
    // Both row kinds become the same ChatViewOjb. A group gets no header and takes revType "2",
    // one of the values for which the chat screen offers the member list.
    auto target = std::make_shared<ChatViewOjb>();
    if (const auto* chat = std::get_if<std::shared_ptr<RecentChat>>(&m_recentPeople[row])) {
        target->setNickName((*chat)->otherName());
        target->setHeader((*chat)->otherHeader());
        target->setOtherId((*chat)->otherId());
        target->setRevType((*chat)->revType());
    } else if (const auto* group = std::get_if<std::shared_ptr<GroupInfo>>(&m_recentPeople[row])) {
        target->setNickName((*group)->groupName());
        target->setOtherId((*group)->groupId());
        target->setRevType("2");
    }
    openChat(target);
}

void WCMessageViewController::openChat(const std::shared_ptr<ChatViewOjb>& target) {
    if (isChannel(target->revType())) {
        // Runs on a later turn of the run loop; the lambda holds target, which would otherwise end
        // with didSelectRowAtIndexPath.
        platform::RunLoop::post([target] {
            IMDBManager::shareDBManager().updateRecentReadWithotherId(target->otherId(),
                                                                      target->revType(), 0);
        });
        return;
    }
    auto* nav = navigationController();
    if (!nav)
        return;
    auto chat = std::make_shared<WCSendMessageController>();
    // Has to be given before the push: the chat screen takes its title and conversation from it
    // while loading.
    chat->setChatOther(target);
    nav->pushViewController(chat, true);
}
