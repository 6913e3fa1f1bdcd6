/*
 * Tests the main window's shell: four navigation stacks in a tab bar controller whose own bar lies
 * off screen, and a strip of buttons that does the switching in its place. The fixture registers
 * the screens, gives a fresh delegate the window and shows the main view, and the tests then work
 * the strip by script or in code and compare it with the tab bar controller. The last two tests
 * cover what the delegate tells the user about the chat: a sign-off from elsewhere and a failed
 * store.
 */
#include "app/account/AccountScreens.h"
#include "app/home/HomeScreens.h"
#include "app/settings/SettingsScreens.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RootViewController.h"

#include "PXLibrary/PXRichSegment.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class ShellTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        AccountScreens::registerAll();
        HomeScreens::registerAll();
        SettingsScreens::registerAll();
        shell = std::make_unique<AppDelegate>();
        shell->setWindow(window.get());
        shell->showMainView();
        platform::UIDriver::settle();
    }
    void TearDown() override {
        shell.reset();
        ScreenTest::TearDown();
    }
    // Gives the top of the tab's stack, which is its root as long as nothing has been pushed, as
    // in these tests. A tab that is no navigation controller gives null, which the callers assert
    // against.
    platform::ViewController* root(std::size_t tab) const {
        auto* nav = dynamic_cast<platform::NavigationController*>(
            shell->tabBarController()->viewControllers().at(tab).get());
        return nav ? nav->topViewController() : nullptr;
    }

    std::unique_ptr<AppDelegate> shell;
};

TEST_F(ShellTest, FourTabsWithTheirTitlesBehindTheStrip) {
    const auto& tabs = shell->tabBarController();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(window->rootViewController(), tabs);
    ASSERT_EQ(tabs->viewControllers().size(), 4u);
    EXPECT_EQ(shell->mainCtrl(), tabs->viewControllers().front());
    const char* titles[] = {"爱·岚医", "用户中心", "设置", "更多"};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(root(i));
        ASSERT_TRUE(root(i)->view()) << "each tab root names itself as it loads";
        EXPECT_EQ(root(i)->title(), titles[i]);
    }
    EXPECT_EQ(tabs->selectedIndex(), 0u);

    const double height = tabs->view()->frame().height;
    // A bar whose top edge equals the view's height starts just below the visible area. The
    // content view has the full height, so no gap is left where the bar would have been.
    EXPECT_EQ(tabs->tabBar()->frame().y, height) << "the platform tab bar is off screen";
    EXPECT_EQ(tabs->contentView()->frame().height, height);

    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    // The home screen hides its navigation bar: the strip sits at the foot of its view.
    EXPECT_EQ(strip->frame(), (platform::Rect{0, root(0)->view()->frame().height - 49, 320, 49}));
    EXPECT_EQ(strip->buttons().size(), 4u);
    EXPECT_EQ(strip->selectedIndex(), 0u);
    EXPECT_EQ(strip->superview(), root(0)->view().get());

    // Showing the main view again must hand back the same strip object, not an equal one: the
    // pointers are compared.
    shell->showMainView();
    EXPECT_EQ(gMainTabSegment(), strip) << "the strip is made once";
}

TEST_F(ShellTest, TheStripSelectsTheTabs) {
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    struct Case {
        std::string script; // empty: select in code
        std::uint32_t index;
    };
    // The rows build on each other: the selection goes from 0 to 3, 2, 1, 0 and stays at 0. Taps
    // and selections in code alternate, so both ways have to keep the strip and the tab bar
    // controller in step.
    const Case cases[] = {
        {"tap \"更多\"", 3}, {"", 2}, {"tap \"用户中心\"", 1}, {"", 0}, {"tap \"首页\"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.empty() ? "in code" : c.script);
        if (c.script.empty()) {
            strip->setSelectedIndex(c.index);
        } else {
            const auto result = run(c.script);
            // The leeway for index 0 concerns the last row alone, the only tap on a tab that is
            // already selected. Its script may fail, but the checks of the selection below still
            // apply.
            EXPECT_TRUE(result.ok || c.index == 0) << result.message;
        }
        platform::UIDriver::settle();
        EXPECT_EQ(shell->tabBarController()->selectedIndex(), c.index);
        EXPECT_EQ(strip->selectedIndex(), c.index);
        // There is one strip for four tabs, so it has to move into the view of the tab that is
        // shown. If it stayed behind, the user would have no way to switch back.
        EXPECT_EQ(strip->superview(), root(c.index)->view().get())
            << "the tab's root shows the strip";
        EXPECT_TRUE(run("expect @mainTabSegment").ok);
    }
}

TEST_F(ShellTest, SignedOffElsewhereSignsInAgainOnTheUserCentreOrEndsTheApp) {
    int signIns = 0;
    shell->chatSignedOffElsewhere([&] { ++signIns; });
    platform::UIDriver::settle();
    const auto alerts = platform::AlertOverlay::visibleOverlays();
    ASSERT_EQ(alerts.size(), 1u);
    // The overlay list holds a general type; title and buttons can be read only through the alert
    // itself.
    const auto* alert = dynamic_cast<platform::AlertView*>(alerts[0].get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "您的账号已经在别处登录!");
    EXPECT_EQ(alert->message(), "");
    ASSERT_EQ(alert->numberOfButtons(), 2);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "重新登录");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "我知道了");

    const auto result = run("tap \"重新登录\"");
    ASSERT_TRUE(result.ok) << result.message;
    platform::UIDriver::settle();
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(shell->tabBarController()->selectedIndex(), 1u);
    EXPECT_TRUE(platform::AlertOverlay::visibleOverlays().empty());

    // In this style googletest starts the test program anew for the death test and runs this test
    // again up to the statement, instead of going on in a forked copy of a process that may have
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process, so the alert and the exit do not touch this one. The
    // callback aborts: if the second button signed in again, the child would die by a signal and
    // not leave with code 0. A block that ran to its end without an exit would fail as well.
    EXPECT_EXIT(
        {
            shell->chatSignedOffElsewhere([] { std::abort(); });
            platform::UIDriver::settle();
            run("tap \"我知道了\"");
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ShellTest, AChatStoreThatCannotStoreIsToldAsAToast) {
    AppDelegate::chatStoreFailed();
    EXPECT_TRUE(waitForToast("聊天记录保存失败"));
}

} // namespace
