/*
 * Builds a table with one row per section and a footer of buttons, and opens another screen for
 * whichever is tapped. Navigation goes through push, whether the screen is constructed directly or
 * made by name through ScreenFactory. The titles in m_tableData and the cases in
 * didSelectRowAtIndexPath are tied together by section number alone.
 */
#include "app/settings/MoreViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/base/HtmlViewerController.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/SettingsStyle.h"
#include "app/settings/ShareViewController.h"
#include "app/settings/TitleCell.h"
#include "app/settings/VersionsViewController.h"
#include "app/shell/AppDelegate.h"
#include "platform/Configuration.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

namespace {
// Names handed to ScreenFactory, so this code needs no header of those screens.
constexpr const char* kClubDirectory = "CampusViewController";
constexpr const char* kRecentChats = "WCMessageViewController";

// One flag for the whole process, false at first and shared by all instances of the screen.
// buttonsFooter reads it while the view loads, so a later change does not alter a footer already
// built.
bool& routeShown() {
    static bool shown = false;
    return shown;
}
} // namespace

bool MoreViewController::recentChatsRouteShown() {
    return routeShown();
}

void MoreViewController::setRecentChatsRouteShown(bool shown) {
    routeShown() = shown;
}

MoreViewController::MoreViewController() = default;

MoreViewController::~MoreViewController() = default;

void MoreViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("更多");
    // The order matters: position 0, 1 and 2 here are the sections that didSelectRowAtIndexPath
    // switches on. A title moved or inserted needs the same change there.
    m_tableData = {"意见反馈", "分享给好友", "关于"};
    m_tableView = SettingsStyle::groupedTable(*view(), this, this);
    m_tableView->setTableFooterView(buttonsFooter());
}

std::shared_ptr<platform::View> MoreViewController::buttonsFooter() {
    auto footer = std::make_shared<platform::View>(platform::Rect{0, 0, 320, 110});
    // One button of the row: the member that will hold it, its name and title, and the method a
    // tap calls.
    struct Entry {
        std::shared_ptr<platform::Button>* button;
        const char* name;
        const char* title;
        void (MoreViewController::*action)();
    };
    const Entry entries[] = {
        {.button = &m_campusBtn,
         .name = "campusBtn",
         .title = "社团详情",
         .action = &MoreViewController::campusAction},
        {.button = &m_teachBtn,
         .name = "teachBtn",
         .title = "教务管理",
         .action = &MoreViewController::teachAction},
        {.button = &m_versionsBtn,
         .name = "versionsBtn",
         .title = "版本信息",
         .action = &MoreViewController::versionAction},
    };
    // Each button is 93 wide with a gap of 10, so they start at 10, 113 and 216 and the last ends
    // at 309, inside the footer's 320. A fourth would not fit.
    double x = 10;
    for (const auto& entry : entries) {
        auto button = platform::Button::systemButton({x, 16, 93, 36});
        button->setName(entry.name);
        button->setTitle(entry.title);
        // The method pointer is copied into the action because entries is gone once this function
        // returns, while the button lives on.
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, action = entry.action] { (this->*action)(); });
        footer->addSubview(button);
        *entry.button = std::move(button);
        x += 103;
    }
    // Sits in a second row from y 62 to 98, within the footer's height of 110, which is the same
    // whether or not this button is shown.
    if (recentChatsRouteShown()) {
        auto route = platform::Button::systemButton({80, 62, 160, 36});
        route->setName("recentChatsRoute");
        route->setTitle("最近聊天");
        route->addAction(platform::ControlEvent::TouchUpInside,
                         [this] { push(platform::ScreenFactory::make(kRecentChats)); });
        footer->addSubview(route);
    }
    return footer;
}

// Runs at each appearance, after viewDidLoad has created m_tableView, so the tab segment and the
// table's fit are renewed when the user comes back.
void MoreViewController::viewWillAppear(bool animated) {
    CVBaseViewController::viewWillAppear(animated);
    placeMainTabSegment(*view());
    SettingsStyle::fitAboveTabStrip(*m_tableView, *view());
}

int MoreViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_tableData.size());
}

int MoreViewController::numberOfRowsInSection(platform::TableView&, int) {
    return 1;
}

std::shared_ptr<platform::TableViewCell>
MoreViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                          platform::IndexPath indexPath) {
    // Each title has a section to itself, so the section picks the title and the row is not used.
    // A section past the end gets an empty title.
    const auto section = sectionIndex(indexPath);
    return TitleCell::dequeue(tableView, section < m_tableData.size() ? m_tableData[section] : "");
}

double MoreViewController::heightForHeaderInSection(platform::TableView&, int section) {
    // Space above the first section only.
    return section == 0 ? 20 : 0;
}

void MoreViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) {
    switch (indexPath.section) {
    case 0:
        feedbackAction();
        break;
    case 1:
        shareAction();
        break;
    case 2:
        // The same screen as the version button in the footer opens.
        push(std::make_shared<VersionsViewController>());
        break;
    default:
        break;
    }
    // Clears the highlight, so the row is not still marked when the user returns.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void MoreViewController::feedbackAction() {
    push(std::make_shared<FeedbackViewController>());
}

void MoreViewController::shareAction() {
    push(std::make_shared<ShareViewController>());
}

void MoreViewController::campusAction() {
    push(platform::ScreenFactory::make(kClubDirectory));
}

void MoreViewController::teachAction() {
    auto page = std::make_shared<HtmlViewerController>();
    // push gets its own copy of the pointer, so page can still be used afterwards to load the
    // address, which is read from the configuration at each tap.
    push(page);
    page->loadUrlModuleName(platform::Configuration::shared().teachingAffairsPage, "教务管理");
}

void MoreViewController::versionAction() {
    push(std::make_shared<VersionsViewController>());
}

// Does nothing without a navigation controller or with a null screen, so callers can pass a
// factory result on unchecked.
void MoreViewController::push(std::shared_ptr<platform::ViewController> screen) {
    if (auto* nav = navigationController(); nav && screen)
        nav->pushViewController(std::move(screen), true);
}
