/*
 * Checks which screens leave the tabs when the signed-in user changes. The fixture signs a user
 * in, shows the shell and lets a test push or present screens of two kinds, marked as the user's
 * or not. The test then sets another login user, lets the run loop settle, and compares the depth
 * of the stacks and what is still presented. Settling matters, because the stacks are read only
 * after the work that the change set off has run.
 */
#include "app/shell/SignedInScreenSweep.h"

#include "PXLibrary/SignedInScreen.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// A screen of nobody's data, and one of the signed-in user's.
class PlainScreen : public platform::ViewController {};
// Differs from PlainScreen in nothing but the second base, so whatever happens to one and not to
// the other comes from that mark.
class UsersScreen final : public PlainScreen, public SignedInScreen {};

// Makes a new object at every call. Two calls with "10001" give different pointers to the same
// user, which is what signing in again as oneself looks like below.
std::shared_ptr<User> user(const std::string& userId) {
    return std::make_shared<User>(nlohmann::json{{"userId", userId}, {"account", "a" + userId}});
}

class SignedInScreenSweepTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        gSetting().setLoginUser(user("10001"));
        shell = std::make_unique<AppDelegate>();
        shell->setWindow(window.get());
        shell->showMainView();
        platform::UIDriver::settle();
    }
    void TearDown() override {
        // The shell goes first, so clearing the user afterwards finds no stacks to work on.
        shell.reset();
        gSetting().setLoginUser(nullptr);
        ScreenTest::TearDown();
    }
    platform::NavigationController& tab(std::size_t index) const {
        return dynamic_cast<platform::NavigationController&>(
            *shell->tabBarController()->viewControllers().at(index));
    }
    // Pushes screens onto the tab's stack; returns them.
    std::vector<std::shared_ptr<platform::ViewController>>
    push(std::size_t index, std::initializer_list<bool> usersOwn) {
        // The flags run from the bottom of the stack upwards, true for a screen of the user's. The
        // returned pointers keep the screens alive after they have left a stack, so a test can
        // still ask them what they present.
        std::vector<std::shared_ptr<platform::ViewController>> screens;
        for (const bool own : usersOwn) {
            std::shared_ptr<platform::ViewController> screen =
                own ? std::make_shared<UsersScreen>() : std::make_shared<PlainScreen>();
            tab(index).pushViewController(screen, false);
            screens.push_back(screen);
        }
        platform::UIDriver::settle();
        return screens;
    }
    // The tab's root counts too: 1 means that nothing lies above it.
    std::size_t depth(std::size_t index) const { return tab(index).viewControllers().size(); }

    std::unique_ptr<AppDelegate> shell;
};

TEST_F(SignedInScreenSweepTest, EachStackGoesBackBelowItsFirstScreenOfTheUser) {
    const auto home = push(0, {false, true, false});
    const auto settings = push(2, {true});
    const auto more = push(3, {false, false});
    gSetting().setLoginUser(nullptr);
    platform::UIDriver::settle();
    // The home stack was root, plain, user's, plain. It is cut below the user's screen, so the
    // plain screen on top goes as well, and 4 becomes 2. The settings stack falls from 2 to its
    // root.
    EXPECT_EQ(depth(0), 2u);
    EXPECT_EQ(tab(0).topViewController(), home[0].get());
    EXPECT_EQ(depth(2), 1u);
    EXPECT_EQ(depth(3), 3u) << "a stack of nobody's data stays";
    EXPECT_EQ(tab(3).topViewController(), more[1].get());
}

// A screen whose own call signs the user out and then waits (a password change asking the
// keychain) lives through that call although the wait turns the run loop; it goes after.
TEST_F(SignedInScreenSweepTest, AScreenTakenOffLivesThroughAnInnerWaitOfItsCall) {
    // Only a weak pointer is kept: the vector that push returns is gone at the end of this line,
    // which leaves the app as the owner. A strong pointer here would keep the screen alive and
    // prove nothing.
    std::weak_ptr<platform::ViewController> screen = push(0, {true})[0];
    bool aliveAfterTheWait = false;
    // Posted, so that the sign-out happens inside a call from the run loop, as it would from a
    // screen's own action. runFor then turns the loop within that call, and work posted by the
    // sign-out can run there. The screen must not be released until the outer call has returned.
    platform::RunLoop::post([&] {
        gSetting().setLoginUser(nullptr);
        platform::RunLoop::runFor(0.05);
        aliveAfterTheWait = !screen.expired();
    });
    // Turns the run loop until the screen is released. Its stack holds it up to the sign-out, so
    // it cannot expire before the posted call has run, and the flag is set by then.
    ASSERT_TRUE(waitFor([&] { return screen.expired(); }));
    EXPECT_TRUE(aliveAfterTheWait);
    EXPECT_EQ(depth(0), 1u);
}

TEST_F(SignedInScreenSweepTest, PresentedStacksGoWithTheUsersScreens) {
    // The user's stack over the home root, a stack of the user's over a screen of nobody's, and
    // a stack of nobody's with the user's screen inside.
    const auto home = push(0, {false});
    auto users = std::make_shared<platform::NavigationController>(std::make_shared<UsersScreen>());
    tab(0).topViewController()->presentViewController(users, false);
    auto nobodys =
        std::make_shared<platform::NavigationController>(std::make_shared<PlainScreen>());
    tab(3).viewControllers().front()->presentViewController(nobodys, false);
    nobodys->pushViewController(std::make_shared<PlainScreen>(), false);
    nobodys->pushViewController(std::make_shared<UsersScreen>(), false);
    // A picker over a screen of the user's goes with it.
    const auto settings = push(2, {true});
    settings[0]->presentViewController(std::make_shared<PlainScreen>(), false);
    platform::UIDriver::settle();

    gSetting().setLoginUser(nullptr);
    platform::UIDriver::settle();
    // Three outcomes: the stack that begins with the user's screen is dismissed whole, while its
    // presenter stays. The stack of nobody's stays presented and shrinks from 3 screens to 2. The
    // picker goes although it is a plain screen, because the screen that presented it is taken
    // off.
    EXPECT_EQ(home[0]->presentedViewController(), nullptr);
    EXPECT_EQ(tab(3).viewControllers().front()->presentedViewController(), nobodys.get());
    EXPECT_EQ(nobodys->viewControllers().size(), 2u);
    EXPECT_EQ(settings[0]->presentedViewController(), nullptr);
    EXPECT_EQ(depth(2), 1u);
}

TEST_F(SignedInScreenSweepTest, OnlyAUserWhoLeavesTakesTheScreens) {
    struct Case {
        const char* name;
        std::shared_ptr<User> next;
        bool swept;
    };
    const Case cases[] = {
        {"signed in again as the same user", user("10001"), false},
        {"signed in as another user", user("10002"), true},
        {"signed out", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Signs the first user in before the push, so a change left over from the row before
        // cannot take the new screen.
        gSetting().setLoginUser(user("10001"));
        push(0, {true});
        gSetting().setLoginUser(c.next);
        platform::UIDriver::settle();
        EXPECT_EQ(depth(0), c.swept ? 1u : 2u);
        // Needed after the first row, where the screen stays: without it the next row would start
        // at depth 2 and its count would be wrong.
        tab(0).popToRootViewControllerAnimated(false);
    }
    // Signing in after nobody was: a screen of the user's that waits for the sign-in stays.
    gSetting().setLoginUser(nullptr);
    // Pushed while nobody is signed in. The change from nobody to a user has no one leaving, so
    // the root and this screen remain.
    push(0, {true});
    gSetting().setLoginUser(user("10002"));
    platform::UIDriver::settle();
    EXPECT_EQ(depth(0), 2u);
}

TEST_F(SignedInScreenSweepTest, AScreenCanSayItsModeShowsNobodysData) {
    class Rota final : public PlainScreen, public SignedInScreen {
    public:
        // The class carries the mark, but its answer decides: isDeclaredBy gives false for this
        // screen although it derives from SignedInScreen, and the sign-out leaves it on the stack.
        bool needsSignedInUser() const override { return false; }
    };
    tab(0).pushViewController(std::make_shared<Rota>(), false);
    platform::UIDriver::settle();
    EXPECT_FALSE(SignedInScreen::isDeclaredBy(*tab(0).topViewController()));
    gSetting().setLoginUser(nullptr);
    platform::UIDriver::settle();
    EXPECT_EQ(depth(0), 2u);
}

} // namespace
