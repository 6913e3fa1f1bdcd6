/*
 * Checks when the home screen signs a user in by itself from the saved preference, account and
 * password. Each case writes that saved state, shows the home screen and then looks at the request
 * sent, the user set and the number of schedule checks posted. The cases share one server, one
 * keychain and one set of global settings, so each pass ends by undoing what the next would trip
 * over.
 */
#include "tests/home/HomeFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/account/AccountKeys.h"
#include "app/account/LoginSession.h"

#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "tools/standin/AccountService.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class AutoSignInTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Starts without the item, so that finding it after a sign-in would mean the sign-in left
        // it there.
        platform::Keychain::shared().remove(LoginSession::kSentPasswordItem);
    }
};

TEST_F(AutoSignInTest, AtLoadOnlyWhenAskedForAndRemembered) {
    // An account or password of nullopt means the stored item is removed, not stored as empty. A
    // toast of nullopt means that the toast is not checked.
    struct Case {
        const char* name;
        bool autoLogin;
        std::optional<std::string> account;
        std::optional<std::string> password;
        std::string signedInAs; // empty: nobody
        std::optional<std::string> toast;
        const char* reply = nullptr; // the service's sign-in reply instead of its own
    };
    const Case cases[] = {
        {"remembered and asked for", true, "2010110101", "lanyi123", "10001", std::nullopt},
        {"a user without an id is refused", true, "2010110101", "lanyi123", "", std::nullopt,
         R"({"success":1,"items":[{"account":"2010110101","name":"林晓岚"}]})"},
        {"wrong password", true, "2010110101", "nope", "", "密码错误"},
        {"not asked for", false, "2010110101", "lanyi123", "", std::nullopt},
        {"no remembered password", true, "2010110101", std::nullopt, "", std::nullopt},
        {"no remembered account", true, std::nullopt, "lanyi123", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Preferences::standard().setBool(AccountKeys::kAutoLogin, c.autoLogin);
        // A missing value has to be removed explicitly: earlier cases stored one, and it would
        // otherwise still be there for this case.
        if (c.account)
            platform::Preferences::standard().setString(AccountKeys::kUserName, *c.account);
        else
            platform::Preferences::standard().removeObjectForKey(AccountKeys::kUserName);
        auto& keychain = platform::Keychain::shared();
        if (c.password)
            ASSERT_TRUE(keychain.write(AccountKeys::kUserPwd, *c.password));
        else
            keychain.remove(AccountKeys::kUserPwd);
        if (c.reply) {
            // The handler captures its own copy of the text, so it does not depend on the case it
            // came from.
            const std::string reply = c.reply;
            m_main.on("/corvane/ul/login/new2",
                      [reply](const RecordedRequest&) { return Reply::json(reply); });
        }
        int scheduleChecks = 0;
        // Observing starts before the home screen is shown, so a check posted during loading is
        // counted too.
        const auto observation = platform::NotificationCenter::defaultCenter().addObserver(
            LoginSession::kScheduleDataCheck,
            [&](const platform::Notification&) { ++scheduleChecks; });
        showHome();
        ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
        // A request needs all three parts. The wrong password and the user without an id still
        // send one, as they fail only at the reply, while the last three cases send none.
        const bool sent = c.autoLogin && c.account && c.password;
        if (sent)
            ASSERT_TRUE(waitFor([&] { return requestsTo("/ul/login/new2").size() == 1; }));
        else
            EXPECT_TRUE(requestsTo("/ul/login/new2").empty());
        if (!c.signedInAs.empty()) {
            ASSERT_TRUE(waitFor([] { return gSetting().loginUser() != nullptr; }));
            EXPECT_EQ(gSetting().loginUser()->userId(), c.signedInAs);
            EXPECT_FALSE(keychain.read(LoginSession::kSentPasswordItem))
                << "the card password is not kept";
        } else if (c.toast) {
            EXPECT_TRUE(waitFor([&] { return toast() == c.toast; }));
            EXPECT_FALSE(gSetting().loginUser());
        }
        // Every reply handled: nobody signed in unless the case says so, and the schedule asked
        // to check once per sign-in.
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        // The user without an id has neither an expected user nor a toast, so both branches above
        // pass it by and its refusal is checked here.
        EXPECT_EQ(gSetting().loginUser() != nullptr, !c.signedInAs.empty());
        EXPECT_EQ(scheduleChecks, c.signedInAs.empty() ? 0 : 1);
        // The shell goes first, so no home screen is left to react when the user is cleared. The
        // recorded requests are dropped because the next case expects exactly one, and a replaced
        // sign-in reply is put back by installing the service again.
        m_shell.reset();
        gSetting().setLoginUser(nullptr);
        m_main.clearRequests();
        if (c.reply)
            standin::AccountService::install(m_main);
    }
}

} // namespace
} // namespace test
