/*
 * Runs the app's tab shell with the real user centre in tab 1 and a plain home screen in tab 0.
 * The tests sign in through the user centre's form and then watch how the shell, the main strip
 * and the global login user move together through a restart, a pushed sign-in, a password change
 * and a sign-out. The chat peer takes part as well: it sees the sign-in as a "bind" event and can
 * force the user offline.
 */
#include "tests/account/ScreenFixture.h"

#include "PXLibrary/PXRichSegment.h"
#include "UI/IM/service/IMMessageManager.h"
#include "app/account/AccountScreens.h"
#include "app/account/MsgViewController.h"
#include "app/account/ResetPwdViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/Keychain.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ReplacedScreens.h"

#include <gtest/gtest.h>

namespace {

using platform::UIDriver;

// The home tab's root in this binary: a plain screen that carries the tab strip, as every root
// does.
class HomeTabRoot final : public platform::ViewController {
public:
    // Done at every appearance because there is one strip for all tabs: it sits in the view of
    // whichever root placed it last.
    void viewWillAppear(bool) override { placeMainTabSegment(*view()); }
};

// The app's four-tab shell with the user centre as the root of tab 1.
class UserCentreShellTest : public test::ScreenFixture {
protected:
    // The screens are registered and the home root replaced before launch(), since the shell
    // builds its tabs there.
    void SetUp() override {
        ScreenFixture::SetUp();
        AccountScreens::registerAll();
        homeRoot.replace<HomeTabRoot>("MainViewController");
        launch();
    }
    // The shell was given a bare pointer to the window, so it goes before the base closes that
    // window.
    void TearDown() override {
        shell.reset();
        ScreenFixture::TearDown();
    }
    // Kept apart from SetUp so that a test can drop the shell and start a second one in the same
    // window.
    void launch() {
        shell = std::make_unique<AppDelegate>();
        shell->setWindow(window.get());
        shell->showMainView();
        UIDriver::settle();
    }
    // A wrong index or a tab that is not a navigation stack throws, which fails the test instead
    // of returning a null.
    platform::NavigationController& tab(std::size_t index) const {
        return dynamic_cast<platform::NavigationController&>(
            *shell->tabBarController()->viewControllers().at(index));
    }
    // Looks at the bottom of tab 1's stack, whatever is pushed above it; null if that root is of
    // another class.
    MsgViewController* userCentre() const {
        return dynamic_cast<MsgViewController*>(tab(1).viewControllers().front().get());
    }
    std::size_t selectedTab() const { return shell->tabBarController()->selectedIndex(); }

    test::ReplacedScreens homeRoot;
    std::unique_ptr<AppDelegate> shell;
};

TEST_F(UserCentreShellTest, SignedInThroughTabOneAndStillAfterARestart) {
    ASSERT_TRUE(userCentre());
    ASSERT_TRUE(drive("tap \"用户中心\"\nwait @loginBtn"));
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->superview(), userCentre()->view().get());
    // The strip's top edge is the view's height less its own, which puts it flush with the bottom.
    EXPECT_EQ(strip->frame().y, userCentre()->view()->frame().height - strip->frame().height);
    EXPECT_TRUE(userCentre()->navigationItem().leftBarButtonItems().empty());

    ASSERT_TRUE(typeSignIn("2010110101", "lanyi123"));
    ASSERT_TRUE(drive("wait \"未绑定\"\nexpect \"林晓岚\""));
    ASSERT_TRUE(m_chat->waitForReceived("bind"));

    // A new process reads the stored user back from the preferences file
    shell.reset();
    platform::Preferences::standard().reload();
    launch();
    ASSERT_TRUE(drive("tap \"用户中心\"\nwait \"未绑定\"\nexpect \"林晓岚\"\nexpect @loginOutBtn"));
    EXPECT_EQ(text("userId"), "2010110101");
}

// The same screen class serves as a tab root and as a pushed sign-in form. With the flag set it
// has a left bar button, hides the strip and leaves the stack by itself once the sign-in succeeds.
TEST_F(UserCentreShellTest, PushedForSignInHidesTheStripUntilItCloses) {
    auto pushed = std::make_shared<MsgViewController>();
    pushed->setFlag("1");
    tab(0).pushViewController(pushed, false);
    UIDriver::settle();
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->isHidden());
    EXPECT_FALSE(pushed->navigationItem().leftBarButtonItems().empty());

    ASSERT_TRUE(typeSignIn("2010110101", "lanyi123"));
    ASSERT_TRUE(
        platform::RunLoop::runUntil([&] { return tab(0).viewControllers().size() == 1; }, 10));
    UIDriver::settle();
    EXPECT_FALSE(strip->isHidden());
    // The contacts still arrive with the pushed screen gone
    std::weak_ptr<MsgViewController> gone = pushed;
    // This was the test's last strong reference. Once the weak one has expired, the contact list
    // that follows must reach the global setting without the screen's help.
    pushed.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(platform::RunLoop::runUntil([] { return !gSetting().alumnsList().empty(); }, 10));
}

TEST_F(UserCentreShellTest, SettingsChangeEndsOnTheSignInPanelOfTabOne) {
    ASSERT_TRUE(drive("tap \"用户中心\""));
    ASSERT_TRUE(drive("tap @rememberPWDBtn"));
    ASSERT_TRUE(typeSignIn("2012120233", "123456"));
    ASSERT_TRUE(drive("wait \"未绑定\"\ntap \"设置\""));
    // Pushed onto tab 2, so success has two visible effects: this stack shrinks back to its root
    // and the selection moves to tab 1.
    tab(2).pushViewController(std::make_shared<ResetPwdViewController>(), false);
    UIDriver::settle();
    ASSERT_TRUE(drive("type @oldPwdTF \"123456\"\ntype @newPwdTF \"654321\"\n"
                      "type @againTF \"654321\"\ntap @resetBtn"));
    ASSERT_TRUE(waitForToast("修改密码成功，请重新登录！"));
    ASSERT_TRUE(platform::RunLoop::runUntil(
        [&] { return shell->tabBarController()->selectedIndex() == 1; }, 10));
    EXPECT_EQ(gMainTabSegment()->selectedIndex(), 1u);
    EXPECT_EQ(tab(2).viewControllers().size(), 1u);
    EXPECT_TRUE(drive("wait @loginBtn\nexpect-not \"未绑定\""));
    EXPECT_FALSE(gSetting().loginUser());
}

// Signed off elsewhere, "重新登录" is the user's own sign-out: the form as 注销 leaves it (the
// account kept, the password field empty unless remembered), and the user centre selected
// through the main strip, so the strip marks it and the previous tab's button opens that tab.
TEST_F(UserCentreShellTest, SignedOffElsewhereLeavesWhatTheUsersOwnSignOutLeaves) {
    // The prompt hands the chat client's callback to the shell, as the signInAgain action. The
    // lambda holds this fixture, and the session fixture's TearDown replaces the prompts with
    // empty ones.
    IMMessageManager::shareMessageInstance().setPrompts(
        {.signedOffElsewhere = [this](std::function<void()> signInAgain) {
            shell->chatSignedOffElsewhere(std::move(signInAgain));
        }});
    struct Case {
        const char* name;
        bool remember;
        bool elsewhere; // else 注销 in the user centre
    };
    // Both ways out are crossed with both settings of the remember button, and one set of checks
    // below applies to all four rows; a difference between the two ways fails there.
    const Case cases[] = {{"elsewhere, password not remembered", false, true},
                          {"elsewhere, password remembered", true, true},
                          {"注销, password not remembered", false, false},
                          {"注销, password remembered", true, false}};
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(drive("tap \"用户中心\"\nwait @loginBtn"));
        const auto remember =
            std::dynamic_pointer_cast<platform::Button>(driver->find("@rememberPWDBtn"));
        ASSERT_TRUE(remember);
        // The button may keep its state from the previous case, so it is tapped only when it
        // differs from what this case wants.
        if (remember->isSelected() != c.remember) {
            ASSERT_TRUE(drive("tap @rememberPWDBtn"));
        }
        ASSERT_TRUE(typeSignIn("2010110101", "lanyi123"));
        ASSERT_TRUE(drive("wait \"未绑定\""));
        // The chat must be online first, or the forced sign-off would have no connection to arrive
        // on.
        ASSERT_TRUE(waitForChatStatus("1"));
        // Starting from tab 0 makes the later checks for tab 1 meaningful: the sign-off from
        // elsewhere has to change the tab itself.
        ASSERT_TRUE(drive("tap \"首页\""));
        ASSERT_EQ(strip->selectedIndex(), 0u);

        if (c.elsewhere) {
            ASSERT_TRUE(
                m_chat->emit("force_off_line", nlohmann::json::array({nlohmann::json::object()})));
            ASSERT_TRUE(waitFor([] { return !platform::AlertOverlay::visibleOverlays().empty(); }));
            // The event's payload is an empty object, and the alert accordingly shows no message
            // text.
            EXPECT_EQ(shownAlert(), "");
            ASSERT_TRUE(drive("alert \"重新登录\""));
        } else {
            ASSERT_TRUE(drive("tap \"用户中心\"\ntap @loginOutBtn"));
        }
        ASSERT_TRUE(drive("wait @loginBtn"));
        EXPECT_FALSE(gSetting().loginUser());
        EXPECT_EQ(selectedTab(), 1u);
        EXPECT_EQ(strip->selectedIndex(), 1u);
        EXPECT_EQ(text("loginId"), "2010110101");
        EXPECT_EQ(text("loginPwd"), c.remember ? "lanyi123" : "");
        EXPECT_TRUE(drive("expect-not \"林晓岚\""));

        // Selecting the tab without telling the strip would leave the two apart; a tap on the home
        // button has to move both back to 0.
        ASSERT_TRUE(drive("tap \"首页\""));
        EXPECT_EQ(selectedTab(), 0u);
        EXPECT_EQ(strip->selectedIndex(), 0u);
    }
}

} // namespace
