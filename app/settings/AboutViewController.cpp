/*
 * Runs the settings list, whose row titles decide both what is shown and what a tap opens. Each
 * time the screen appears the titles are rebuilt for the current user and the table reloaded; the
 * table then asks back for counts and cells. A tap first requires a signed-in user, then maps the
 * row to a screen and pushes it.
 */
#include "app/settings/AboutViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/settings/PrivacyViewController.h"
#include "app/settings/ProfileViewController.h"
#include "app/settings/SettingsStyle.h"
#include "app/settings/TitleCell.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SignInPrompt.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

namespace {
// These titles are also the keys screenForRow compares against, so the list and the lookup must
// share the constants.
constexpr const char* kPassword = "修改密码";
constexpr const char* kRemind = "提醒设置";
constexpr const char* kPrivacy = "隐私设置";
// The registration type of users who cannot change their password here.
constexpr const char* kNoPasswordChange = "2";
} // namespace

AboutViewController::AboutViewController() = default;

AboutViewController::~AboutViewController() = default;

void AboutViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("设置");
    // The screen is passed as both data source and delegate of the table, which viewWillAppear
    // needs to exist already.
    m_tableView = SettingsStyle::groupedTable(*view(), this, this);
}

void AboutViewController::viewWillAppear(bool animated) {
    CVBaseViewController::viewWillAppear(animated);
    placeMainTabSegment(*view());
    SettingsStyle::fitAboveTabStrip(*m_tableView, *view());
    // Done on each appearance and not once at load, so a sign-in or sign-out made elsewhere
    // changes the rows on return. With no user the full list is shown.
    const auto user = gSetting().loginUser();
    // Leaving out the password row shifts those below it: the reminder row is 1 for type "2" and 2
    // for others. That is why screenForRow goes by title.
    if (user && user->registerType() == kNoPasswordChange)
        m_tableData = {"个人信息", kRemind, kPrivacy};
    else
        m_tableData = {"个人信息", kPassword, kRemind, kPrivacy};
    m_tableView->reloadData();
}

int AboutViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
AboutViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                           platform::IndexPath indexPath) {
    const auto row = rowIndex(indexPath);
    // A row beyond the list gets a cell with an empty title and no out-of-range access.
    return TitleCell::dequeue(tableView, row < m_tableData.size() ? m_tableData[row] : "");
}

double AboutViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 20;
}

double AboutViewController::heightForFooterInSection(platform::TableView&, int) {
    return 1;
}

void AboutViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                  platform::IndexPath indexPath) {
    // Applies to every row, including those that would open nothing.
    if (!SignInPrompt::signedInUser())
        needLogin();
    else if (auto screen = screenForRow(indexPath.row); screen && navigationController())
        navigationController()->pushViewController(std::move(screen), true);
    // Reached on all paths, so the row does not stay highlighted after the prompt or the return
    // from a pushed screen.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

std::shared_ptr<platform::ViewController> AboutViewController::screenForRow(int row) const {
    // The profile row is first in both lists, so its position is enough here.
    if (row == 0)
        return std::make_shared<ProfileViewController>();
    // The sign is tested before the cast, since a negative int would become a huge unsigned value.
    if (row < 0 || static_cast<std::size_t>(row) >= m_tableData.size())
        return nullptr;
    const std::string& title = m_tableData[static_cast<std::size_t>(row)];
    if (title == kPassword)
        return platform::ScreenFactory::make("ResetPwdViewController");
    if (title == kRemind || title == kPrivacy) {
        // One screen class serves both rows; the type has to be set before it is pushed.
        auto screen = std::make_shared<PrivacyViewController>();
        screen->setType(title == kRemind ? PrivacyViewController::kRemind
                                         : PrivacyViewController::kPrivacy);
        return screen;
    }
    return nullptr;
}

void AboutViewController::needLogin() {
    SignInPrompt::show();
}
