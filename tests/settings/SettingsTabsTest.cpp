/*
 * Drives the settings tab (index 2) and the more tab (index 3) as a user would and checks which
 * screen each row or button leads to. Most tests walk a table of cases: tap, look at the top
 * screen's title or class, go back, and confirm that the tab's own screen is on top again before
 * the next tap. The login user in gSetting() decides which settings rows exist and whether they
 * open anything, so the tests set it before they show the tab.
 */
#include "tests/settings/SettingsFixture.h"

#include "app/account/ResetPwdViewController.h"
#include "app/base/HtmlViewerController.h"
#include "app/settings/AboutViewController.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/MoreViewController.h"
#include "app/settings/PrivacyViewController.h"
#include "app/settings/ProfileViewController.h"
#include "app/settings/ShareViewController.h"
#include "app/settings/VersionsViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "tests/support/ReplacedScreens.h"

#include <utility>

namespace test {
namespace {

using Rows = std::vector<std::string>;

class SettingsTabsTest : public SettingsFixture {
protected:
    // Needs the about screen on top of tab 2, so a test that has opened a row goes back before
    // calling this. The reference belongs to the tab's stack and is good only while the screen
    // stays there.
    AboutViewController& settingsTab() {
        showTab(2);
        auto* screen = shown<AboutViewController>();
        EXPECT_TRUE(screen);
        return *screen;
    }
};

TEST_F(SettingsTabsTest, SettingsRowsFollowTheRegistrationType) {
    struct Case {
        const char* name;
        std::shared_ptr<User> user;
        Rows rows;
    };
    // The id is the same for both types, so a difference in the rows can come only from the
    // registration type.
    auto user = [](const char* registerType) {
        auto made = std::make_shared<User>();
        made->setUserId("10009");
        made->setRegisterType(registerType);
        return made;
    };
    // Type 2 loses the password row and keeps three; type 1 has all four, and so does the list
    // when nobody is signed in.
    const Case cases[] = {
        {.name = "type 2", .user = user("2"), .rows = {"个人信息", "提醒设置", "隐私设置"}},
        {.name = "type 1",
         .user = user("1"),
         .rows = {"个人信息", "修改密码", "提醒设置", "隐私设置"}},
        {.name = "nobody",
         .user = nullptr,
         .rows = {"个人信息", "修改密码", "提醒设置", "隐私设置"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSetting().setLoginUser(c.user);
        // Moving to tab 0 first makes the selection of tab 2 a real change in each round,
        // including those where the previous case left it selected.
        showTab(0);
        auto& tab = settingsTab();
        EXPECT_EQ(tab.title(), "设置");
        EXPECT_EQ(tab.tableData(), c.rows);
        // The table view is asked as well as the data, so a list that changed without the table
        // following it would show up.
        EXPECT_EQ(tab.tableView()->numberOfRowsInSection(0), static_cast<int>(c.rows.size()));
    }
}

TEST_F(SettingsTabsTest, EverySettingsRowOpensItsScreenForASignedInUser) {
    signInAs("2012120233"); // registration type 1: the password change too
    settingsTab();
    // Row text and screen title differ only for the first row, which opens a screen with another
    // title.
    const std::pair<const char*, const char*> rows[] = {
        {"个人信息", "个人资料"},
        {"修改密码", "修改密码"},
        {"提醒设置", "提醒设置"},
        {"隐私设置", "隐私设置"},
    };
    for (const auto& [row, title] : rows) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(drive(std::string("tap \"") + row + "\""));
        auto* screen = top();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), title);
        ASSERT_TRUE(drive("back"));
        EXPECT_TRUE(shown<AboutViewController>());
    }
    // The loop above compared titles only; this second pass checks the classes behind them.
    ASSERT_TRUE(drive("tap \"个人信息\""));
    EXPECT_TRUE(shown<ProfileViewController>());
    drive("back");
    ASSERT_TRUE(drive("tap \"修改密码\""));
    EXPECT_TRUE(shown<ResetPwdViewController>());
    drive("back");
    ASSERT_TRUE(drive("tap \"提醒设置\""));
    // The privacy and reminder settings share this class and differ by type(), so the type is
    // checked too. The assertion stops the test before the next line could follow a null pointer.
    ASSERT_TRUE(shown<PrivacyViewController>());
    EXPECT_EQ(shown<PrivacyViewController>()->type(), "remind");
    drive("back");
}

TEST_F(SettingsTabsTest, WithoutASignedInUserEveryRowPromptsAndTurnsToTheUserCentre) {
    struct Case {
        const char* name;
        std::shared_ptr<User> user;
    };
    // Nobody signed in takes two forms, no user object at all and a user whose id was never set,
    // and both must be turned away.
    const Case cases[] = {{.name = "nobody", .user = nullptr},
                          {.name = "empty userId", .user = std::make_shared<User>()}};
    for (const Case& c : cases) {
        for (const char* row : {"个人信息", "修改密码", "提醒设置", "隐私设置"}) {
            SCOPED_TRACE(std::string(c.name) + " " + row);
            // Each of the eight rounds ends on tab 1, so the user is set again and tab 2 selected
            // anew before the next tap.
            gSetting().setLoginUser(c.user);
            settingsTab();
            ASSERT_TRUE(drive(std::string("tap \"") + row + "\""));
            EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
            // Checked before waiting for the turn to tab 1, because shown() looks at the selected
            // tab and would then see a different screen.
            EXPECT_TRUE(shown<AboutViewController>()) << "nothing opened";
            EXPECT_TRUE(waitFor([this] { return selectedTab() == 1; }));
        }
    }
    // Covers all eight taps together: being turned away must not cost a single request to the
    // service.
    EXPECT_TRUE(standin().requests().empty());
}

TEST_F(SettingsTabsTest, EveryMoreRowAndButtonOpensItsScreenWithoutSignIn) {
    showTab(3);
    auto* tab = shown<MoreViewController>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->title(), "更多");
    EXPECT_EQ(tab->tableData(), (Rows{"意见反馈", "分享给好友", "关于"}));
    // The expected class differs per case and a type cannot be stored as data, so each case
    // carries its own cast as a plain function.
    struct Case {
        const char* tap;
        const char* title;
        bool (*isScreen)(platform::ViewController*);
    };
    // A quoted target is the text on a row, while one with @ names a control. The about row and
    // @versionsBtn are two ways to the same screen.
    const Case cases[] = {
        {.tap = "\"意见反馈\"",
         .title = "意见反馈",
         .isScreen =
             [](platform::ViewController* s) {
                 return dynamic_cast<FeedbackViewController*>(s) != nullptr;
             }},
        {.tap = "\"分享给好友\"",
         .title = "分享",
         .isScreen =
             [](platform::ViewController* s) {
                 return dynamic_cast<ShareViewController*>(s) != nullptr;
             }},
        {.tap = "\"关于\"",
         .title = "关于",
         .isScreen =
             [](platform::ViewController* s) {
                 return dynamic_cast<VersionsViewController*>(s) != nullptr;
             }},
        {.tap = "@versionsBtn",
         .title = "关于",
         .isScreen =
             [](platform::ViewController* s) {
                 return dynamic_cast<VersionsViewController*>(s) != nullptr;
             }},
        {.tap = "@teachBtn",
         .title = "教务管理",
         .isScreen =
             [](platform::ViewController* s) {
                 return dynamic_cast<HtmlViewerController*>(s) != nullptr;
             }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap);
        ASSERT_TRUE(drive(std::string("tap ") + c.tap));
        EXPECT_TRUE(c.isScreen(top()));
        EXPECT_EQ(top()->title(), c.title);
        ASSERT_TRUE(drive("back"));
        EXPECT_TRUE(shown<MoreViewController>());
    }
}

TEST_F(SettingsTabsTest, TheClubDirectoryAndTheRecentChatsOpenByClassName) {
    // Stands in for the screens the forum and the chat register under these names.
    class Opened final : public platform::ViewController {
    public:
        // The title carries the registered name, which is how the test tells which of the two was
        // opened.
        explicit Opened(const std::string& name) { setTitle(name); }
    };
    ReplacedScreens opened;
    for (const char* name : {"CampusViewController", "WCMessageViewController"})
        opened.replace(name, [name] { return std::make_shared<Opened>(name); });
    // Switched on before the tab is shown, since the second case needs the route's button there to
    // tap.
    MoreViewController::setRecentChatsRouteShown(true);
    showTab(3);
    ASSERT_TRUE(shown<MoreViewController>());
    const std::pair<const char*, const char*> cases[] = {
        {"@campusBtn", "CampusViewController"}, {"@recentChatsRoute", "WCMessageViewController"}};
    // Inside this loop, opened is the expected class name and hides the ReplacedScreens object
    // outside it.
    for (const auto& [tap, opened] : cases) {
        SCOPED_TRACE(tap);
        ASSERT_TRUE(drive(std::string("tap ") + tap));
        EXPECT_EQ(top()->title(), opened);
        ASSERT_TRUE(drive("back"));
        EXPECT_TRUE(shown<MoreViewController>());
    }
    // The switch is static and outlives the fixture; left on, it would show the route to the next
    // test, which expects it missing.
    MoreViewController::setRecentChatsRouteShown(false);
}

TEST_F(SettingsTabsTest, TheRecentChatsRouteIsOnlyForTheDeveloper) {
    showTab(3);
    // Without this, a wrong screen on top would also lack the route and let the check below pass
    // for the wrong reason.
    ASSERT_TRUE(shown<MoreViewController>());
    EXPECT_FALSE(driver->find("@recentChatsRoute"));
}

} // namespace
} // namespace test
