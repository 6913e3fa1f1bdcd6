/*
 * Drives the whole shell to check that a sign-out on the user centre's tab clears forum screens
 * left on the home tab. Each case signs in, opens the clubs from the home screen, goes to a
 * certain depth, signs out on tab 1 and returns to tab 0. Only the home screen may then be left on
 * that stack.
 */
#include "tests/support/ShellFixture.h"

#include "app/account/AccountScreens.h"
#include "app/account/MsgViewController.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/ClubViewController.h"
#include "app/forum/ForumScreens.h"
#include "app/home/MainViewController.h"
#include "platform/ui/NavigationController.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/ForumService.h"

#include <gtest/gtest.h>

#include <functional>

namespace test {
namespace {

// The whole shell: the forum's lists on the home stack, the user centre on tab 1.
class SignedOutStackTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        standin::ForumService::install(m_main);
        standin::ForumService::installDirectory(m_main,
                                                standin::AccountService::defaultDataDirectory());
        AccountScreens::registerAll();
        ForumScreens::registerAll();
    }
    // Looks through the whole stack, so a matching screen is found even when another one covers
    // it.
    bool homeStackHolds(const std::function<bool(platform::ViewController*)>& match) const {
        for (const auto& screen : homeStack().viewControllers())
            if (match(screen.get()))
                return true;
        return false;
    }
};

TEST_F(SignedOutStackTest, AForumListLeftOnTheHomeStackGoesAfterASignOutWithoutTheSignInScreen) {
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    // The top screen is looked up again on each poll because it changes while the push runs.
    // Waiting for rows and for the refresh to end means the sign-out does not race the first load.
    const auto clubsLoaded = [&] {
        return waitFor([&] {
            auto* clubs = dynamic_cast<ClubViewController*>(homeStack().topViewController());
            return clubs && !clubs->tableData().empty() && !clubs->isRefreshing();
        });
    };
    // The second case puts one more screen over the first, so clearing just the top screen would
    // not be enough.
    const Case cases[] = {
        {"my clubs", [&] { ASSERT_TRUE(clubsLoaded()); }},
        {"the club list over my clubs",
         [&] {
             ASSERT_TRUE(clubsLoaded());
             ASSERT_TRUE(drive("tap @joinOn"));
             ASSERT_TRUE(waitFor([&] {
                 return dynamic_cast<ClubListViewController*>(homeStack().topViewController());
             }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        signInAs("2010110101");
        showHome();
        pressHomeButton("club");
        c.open();
        // Waiting for the sign-in button confirms that the sign-out is done before the home tab is
        // shown again.
        ASSERT_TRUE(drive("tab 1\ntap @loginOutBtn\nwait @loginBtn\ntab 0"));
        ASSERT_TRUE(waitFor([&] { return homeStack().viewControllers().size() == 1; }))
            << homeStack().viewControllers().size();
        // Lets queued work run, so that a screen pushed late would be seen by the checks below.
        platform::UIDriver::settle();
        EXPECT_EQ(homeStack().topViewController(), &home());
        EXPECT_FALSE(homeStackHolds([](platform::ViewController* screen) {
            return dynamic_cast<MsgViewController*>(screen);
        }));
        // The home tab stays free to leave and to come back to.
        EXPECT_TRUE(drive("tab 2\ntab 0\nexpect-not @loginBtn"));
        EXPECT_EQ(homeStack().viewControllers().size(), 1u);
    }
}

} // namespace
} // namespace test
