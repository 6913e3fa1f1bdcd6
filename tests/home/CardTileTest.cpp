/*
 * Follows the campus card button from the home screen to the presented card module. A token in the
 * preferences is checked with the service first; when it is refused or absent, the password from
 * the keychain is sent to get a new one. The tests choose the route by setting those two stores,
 * then count the requests to each address to prove which route was taken. Replies arrive later, so
 * results are read after waiting for the module to open or the pending state to end.
 */
#include "tests/home/HomeFixture.h"

#include "app/account/CardSession.h"
#include "app/account/MsgViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"

#include "Oscava/entry/OscMainViewController.h"
#include "Oscava/entry/OscavaViewController.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/ReConnectManager.h"
#include "platform/Keychain.h"
#include "platform/Preferences.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/support/Barriers.h"
#include "tools/standin/CardService.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class CardTileTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        showHome();
        ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
        signInAs("2010110101");
        ASSERT_TRUE(platform::Keychain::shared().write("PassWord", "lanyi123"));
        // With this item gone, the password that reaches the card service can only have come from
        // "PassWord".
        platform::Keychain::shared().remove("userPwd");
    }
    // The navigation stack the home screen presented, or nullptr.
    platform::NavigationController* presented() const {
        // The cast gives nullptr both when nothing is presented and when something other than a
        // navigation stack is.
        return dynamic_cast<platform::NavigationController*>(home().presentedViewController());
    }
    // The module counts as open when its main screen is on top. The stack's first screen is a
    // different one, the entry screen examined in the first test.
    bool moduleOpen() const {
        auto* stack = presented();
        return stack && dynamic_cast<oscava::OscMainViewController*>(stack->topViewController());
    }
    // Both counts cover what the server has recorded since its last clearRequests, so a test with
    // several cases has to clear between them.
    std::size_t checks() const { return cardRequestsTo("/Api/Account/IsSignIn").size(); }
    std::size_t signIns() const { return cardRequestsTo("/Api/Account/SignInAndGetUser").size(); }
};

TEST_F(CardTileTest, AValidTokenOpensTheModuleAfterOneCheckAndItsBackButtonCloses) {
    platform::Preferences::standard().setString("oneCardToken", standin::CardService::kToken);
    drive("tap \"一卡通\"");
    ASSERT_TRUE(waitFor([&] { return moduleOpen(); })) << driver->dump();
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(signIns(), 0u) << "the password is never sent";
    EXPECT_EQ(cardRequestsTo("/Api/Account/IsSignIn")[0].field("iPlanetDirectoryPro"),
              standin::CardService::kToken);
    // The entry screen stays at the bottom of the presented stack and holds the identifier and
    // service address it was opened with.
    auto* entry =
        dynamic_cast<oscava::OscavaViewController*>(presented()->viewControllers().front().get());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->ID(), "OscMain");
    EXPECT_EQ(entry->url(), m_card.url());
    drive("wait \"校园一卡通\"\nwait \"基本信息\"");

    // The button must close the whole presented stack and uncover the home screen, not just go
    // back to the entry screen.
    drive("tap @backButton");
    platform::UIDriver::settle();
    EXPECT_FALSE(home().presentedViewController());
    EXPECT_TRUE(run("expect @topScrollView").ok);
}

TEST_F(CardTileTest, SignInFallsThroughOnceAndStoresTheNewToken) {
    struct Case {
        const char* name;
        std::optional<std::string> storedToken;
        std::size_t checks;
    };
    const Case cases[] = {
        {"expired token: check, then the password", "expired-token", 1},
        {"no token: the password at once", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing lets each case expect exact counts. The first case also ends with a valid token
        // stored, which the second has to remove to reach the password at once.
        m_card.clearRequests();
        if (c.storedToken)
            platform::Preferences::standard().setString("oneCardToken", *c.storedToken);
        else
            platform::Preferences::standard().removeObjectForKey("oneCardToken");
        home().menuAction(1007);
        ASSERT_TRUE(waitFor([&] { return moduleOpen(); })) << driver->dump();
        EXPECT_EQ(checks(), c.checks);
        ASSERT_EQ(signIns(), 1u);
        const auto signIn = cardRequestsTo("/Api/Account/SignInAndGetUser")[0];
        EXPECT_EQ(signIn.field("account"), "2010110101");
        EXPECT_EQ(signIn.field("password"), "lanyi123");
        EXPECT_EQ(signIn.field("signType"), "UIAS");
        // In both cases the token the service issued must end up stored, replacing the expired one
        // in the first.
        EXPECT_EQ(platform::Preferences::standard().stringForKey("oneCardToken"),
                  standin::CardService::kToken);
        // A module left open would satisfy the next case's wait immediately, before its own
        // sign-in had run.
        home().dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(CardTileTest, FailuresShowAToastAndPresentNothing) {
    using standin::Reply;
    struct Case {
        const char* name;
        std::function<Reply()> signIn; // nothing: the stand-in's own answer, or none when down
        std::string password;
        const char* toast;
        std::optional<std::string> token{}; // stored before the tap; a failed check keeps it
    };
    // The order matters. The wrong password relies on the service's own answer, so it comes before
    // the rows that replace the handler, and the rows that stop the server come last because
    // nothing starts it again. A success flag without a usable token still counts as a failure,
    // and an empty 503 gets the same message as unreadable text.
    const Case cases[] = {
        {"wrong password", {}, "wrong", "一卡通账号或密码错误"},
        {"empty token", [] { return Reply::json(R"({"success":true,"msg":""})"); }, "lanyi123",
         CardSession::kCardSignInFailed},
        {"no token at all", [] { return Reply::json(R"({"success":true})"); }, "lanyi123",
         CardSession::kCardSignInFailed},
        {"garbage", [] { return Reply::text("<html>502</html>"); }, "lanyi123", "数据解析错误"},
        {"answer without a body", [] { return Reply::text("", 503); }, "lanyi123", "数据解析错误"},
        {"service down", {}, "lanyi123", "网络连接失败，请检查网络设置！"},
        {"service down", {}, "lanyi123", "网络连接失败，请检查网络设置！", "expired-token"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.token ? " with a token" : ""));
        if (c.token)
            platform::Preferences::standard().setString("oneCardToken", *c.token);
        else
            platform::Preferences::standard().removeObjectForKey("oneCardToken");
        ASSERT_TRUE(platform::Keychain::shared().write("PassWord", c.password));
        // The row's name decides whether the server is stopped, so renaming those rows would
        // change what they test.
        const bool down = std::string(c.name) == "service down";
        if (c.signIn) {
            auto reply = c.signIn;
            m_card.on("/Api/Account/SignInAndGetUser",
                      [reply](const RecordedRequest&) { return reply(); });
        }
        m_card.clearRequests();
        if (down)
            m_card.stop();
        home().menuAction(1007);
        // The pending state ends whatever the outcome, which makes it a wait that fits each of
        // these failures.
        ASSERT_TRUE(waitFor([&] { return !home().isCardSignInPending(); }));
        EXPECT_EQ(toast(), c.toast);
        EXPECT_FALSE(home().presentedViewController());
        // A stopped server records nothing, hence 0. Otherwise exactly one sign-in is expected,
        // and a second would mean a retry.
        EXPECT_EQ(signIns(), down ? 0u : 1u) << "a failed sign-in is not retried";
        // Compared as optionals: without a stored token there must still be none, and in the last
        // row "expired-token" must survive the lost connection.
        EXPECT_EQ(platform::Preferences::standard().stringForKey("oneCardToken"), c.token)
            << "no new token is kept";
    }
}

TEST_F(CardTileTest, TapsWhileTheSignInIsPendingAreIgnored) {
    platform::Preferences::standard().setString("oneCardToken", standin::CardService::kToken);
    // The held reply keeps the first check unanswered, so the further calls below surely fall
    // within the pending time.
    m_card.on("/Api/Account/IsSignIn", [this](const RecordedRequest&) {
        m_card.holdUntilReleased();
        return standin::Reply::json(R"({"success":true,"msg":"已登录"})");
    });
    home().menuAction(1007);
    ASSERT_TRUE(m_card.waitForHeld(1));
    EXPECT_TRUE(home().isCardSignInPending());
    home().menuAction(1007);
    home().menuAction(1007);
    // Runs whatever the two extra calls may have posted while the first check is still held. If
    // they were not ignored, the count at the end would exceed 1.
    ASSERT_TRUE(test::runPosted());
    m_card.release();
    ASSERT_TRUE(waitFor([&] { return moduleOpen(); }));
    EXPECT_EQ(checks(), 1u);
}

// The card service needs the password of a sign-in by hand: a user signed in without it is
// signed out and asked to sign in again, which keeps it.
TEST_F(CardTileTest, WithoutAKeptPasswordTheUserSignsInAgainAndThenEnters) {
    // With neither a token nor a password there is nothing to send to the card service.
    platform::Preferences::standard().removeObjectForKey("oneCardToken");
    platform::Keychain::shared().remove("PassWord");
    home().menuAction(1007);
    platform::UIDriver::settle();
    auto* centre = dynamic_cast<MsgViewController*>(top());
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->flag(), "1");
    EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
    // The missing password is noticed before any request is made, so the card service hears
    // nothing at all.
    EXPECT_TRUE(m_card.requests().empty());
    EXPECT_FALSE(home().isCardSignInPending());
    EXPECT_FALSE(gSetting().loginUser());
    drive("expect @loginBtn\nexpect-not @loginOutBtn");
    const auto account = std::dynamic_pointer_cast<platform::TextField>(driver->find("@loginId"));
    ASSERT_TRUE(account);
    // The account is already filled in after the forced sign-out, which is why only the password
    // is typed below.
    EXPECT_EQ(account->text(), "2010110101");

    drive("type @loginPwd \"lanyi123\"\ntap @loginBtn");
    ASSERT_TRUE(waitFor([&] { return top() == &home(); })) << driver->dump();
    // Signing in by hand has written the password again, and the second attempt depends on it
    // because no token is stored.
    EXPECT_EQ(platform::Keychain::shared().read("PassWord"), "lanyi123");
    home().menuAction(1007);
    EXPECT_TRUE(waitFor([&] { return moduleOpen(); })) << driver->dump();
    // The reconnect thread is stopped before the disconnect, so that it cannot answer the dropped
    // connection with a new one.
    ReConnectManager::stopReconnetThread();
    IMMessageManager::shareMessageInstance().disconnect();
}

} // namespace
} // namespace test
