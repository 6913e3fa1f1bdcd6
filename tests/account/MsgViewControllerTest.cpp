/*
 * Drives the user centre as a person would, with typing, taps and waits for text, and compares the
 * screen with the requests received and the values stored. The fixture puts a MsgViewController at
 * the root of a navigation controller in the test window. Stored credentials are read when a
 * centre shows, so tests of remembered accounts fill the preferences and the keychain first and
 * then show a fresh centre. Checks that nothing was sent first make a round trip to the service,
 * or wait for a later request, so that a stray request would have been recorded.
 */
#include "tests/account/ScreenFixture.h"

#include "app/account/LoginSession.h"
#include "app/account/MsgViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/Keychain.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/Barriers.h"
#include "tests/support/StandinNetwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using nlohmann::json;
using platform::UIDriver;
using test::Reply;

constexpr const char* kAccount = "2010110101";
constexpr const char* kPassword = "lanyi123";

class MsgViewControllerTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        // The base goes first because it supplies the window that the navigation controller is put
        // into.
        ScreenFixture::SetUp();
        centre = std::make_shared<MsgViewController>();
        nav = std::make_shared<platform::NavigationController>(centre);
        window->setRootViewController(nav);
        UIDriver::settle();
    }
    void TearDown() override {
        // The controllers are let go before the base tears down what they were shown in.
        nav.reset();
        centre.reset();
        ScreenFixture::TearDown();
    }
    // "未绑定" stands in the phone number field of a signed-in user without a bound phone, so waiting
    // for it means waiting for the signed-in view.
    bool signInByHand() { return typeSignIn(kAccount, kPassword) && drive("wait \"未绑定\""); }
    // A fresh user centre at the root, as when the tab shows again.
    void showFreshCentre() {
        // Replaces the controller instead of showing the old one again, so nothing typed or loaded
        // earlier carries over.
        centre = std::make_shared<MsgViewController>();
        nav->setViewControllers({centre}, false);
        UIDriver::settle();
    }

    std::shared_ptr<MsgViewController> centre;
    std::shared_ptr<platform::NavigationController> nav;
};

TEST_F(MsgViewControllerTest, EmptyFieldsAskForAccountThenPasswordAndSendNothing) {
    struct Case {
        std::string account, password, alert;
    };
    // With both fields empty only the account is asked for, so the account is checked before the
    // password.
    for (const auto& c : std::vector<Case>{
             {"", "", "请输入用户名"}, {"", "x", "请输入用户名"}, {kAccount, "", "请输入密码"}}) {
        typeSignIn(c.account, c.password);
        EXPECT_EQ(shownAlert(), c.alert);
        // Closes the alert, so that the next round can type and doesn't read this round's message.
        drive("alert \"确定\"");
    }
    // A request sent by mistake would have arrived by the end of this exchange, which gives the
    // empty list below its meaning.
    ASSERT_TRUE(test::runRoundTrip(m_main));
    EXPECT_TRUE(bodiesTo("/ul/login/new2").empty());
}

TEST_F(MsgViewControllerTest, SignInByHandShowsTheUserAndKeepsTheSentPasswordOnly) {
    // The reply waits until the field holds something else
    m_main.on("/corvane/ul/login/new2", [this](const test::RecordedRequest&) {
        m_main.holdUntilReleased();
        return Reply::json(R"({"success":1,"code":"0000","items":[{"userId":"10001",
            "account":"2010110101","name":"林晓岚","cookiesID":"ck-1"}]})");
    });
    typeSignIn(kAccount, kPassword);
    ASSERT_TRUE(m_main.waitForHeld(1));
    // The field now differs from what was sent. Were the password taken from the field when the
    // reply is handled, the keychain would get "typed-later".
    drive("type @loginPwd \"typed-later\"");
    m_main.release();
    ASSERT_TRUE(drive("wait \"未绑定\""));

    const auto body = bodiesTo("/ul/login/new2").front();
    EXPECT_EQ(body.value("account", ""), kAccount);
    EXPECT_EQ(body.value("passwd", ""), kPassword);
    // The client sends "1" as the user id as long as nobody is signed in.
    EXPECT_EQ(body.value("userId", ""), "1");
    EXPECT_EQ(body.value("deviceId", ""), test::kStandinDeviceId);
    EXPECT_TRUE(body.contains("appVersion"));
    EXPECT_EQ(text("name"), "林晓岚");
    // Despite its name this label shows the account, not the id 10001 from the reply.
    EXPECT_EQ(text("userId"), kAccount);
    EXPECT_EQ(text("phoneNumber"), "未绑定");
    EXPECT_EQ(platform::Keychain::shared().read(LoginSession::kSentPasswordItem), kPassword);
    ASSERT_TRUE(waitForChatStatus("1"));
    ASSERT_TRUE(m_chat->waitForReceived("bind"));
    EXPECT_EQ(boundUsers(), std::vector<std::string>{"10001"});
}

TEST_F(MsgViewControllerTest, WrongPasswordToastsAndKeepsTheForm) {
    typeSignIn(kAccount, "wrong");
    ASSERT_TRUE(waitForToast("密码错误"));
    EXPECT_FALSE(gSetting().loginUser());
    // A refusal must not clear the form, so the user can correct the password instead of typing
    // everything again.
    EXPECT_EQ(text("loginPwd"), "wrong");
    EXPECT_TRUE(drive("expect @loginBtn"));
}

// Accounts the service does not know, sent byte for byte: its message, nothing stored.
TEST_F(MsgViewControllerTest, UnusualAccountsAreSentAsTypedAndRefused) {
    // Chinese text, a character outside the basic plane, a single space and a very long account.
    // The space must not be trimmed: as an empty account it would raise the alert and never reach
    // the service.
    const std::vector<std::string> accounts{"岚医学生", "2010😀0101", " ", std::string(3000, '7')};
    for (const auto& account : accounts) {
        // Keeps the trace short; only the account of 3000 digits is longer than 20 bytes, so no
        // character is cut in half.
        SCOPED_TRACE(account.substr(0, 20));
        m_main.clearRequests();
        // Each round expects the same message, so the toast of the round before has to be gone or
        // the wait would accept it.
        platform::ToastOverlay::dismissAfterDelay(0);
        typeSignIn(account, kPassword);
        ASSERT_TRUE(waitForToast("用户名不存在"));
        ASSERT_EQ(bodiesTo("/ul/login/new2").size(), 1u);
        EXPECT_EQ(bodiesTo("/ul/login/new2").front().value("account", ""), account);
        EXPECT_FALSE(gSetting().loginUser());
        EXPECT_FALSE(platform::Keychain::shared().read(LoginSession::kSentPasswordItem));
        EXPECT_TRUE(drive("expect @loginBtn"));
    }
}

TEST_F(MsgViewControllerTest, RememberedPasswordIsInTheKeychainAndNowhereElse) {
    // The switch is set before the sign-in, because the password is to be remembered as part of
    // it.
    drive("tap @rememberPWDBtn");
    ASSERT_TRUE(signInByHand());
    EXPECT_EQ(platform::Keychain::shared().read("userPwd"), kPassword);
    EXPECT_EQ(platform::Preferences::standard().stringForKey("userName"), kAccount);
    ASSERT_TRUE(waitForPath("/alumni/touch/list"));

    // Every file under the data root (preferences, chat store, log) is free of it
    platform::Preferences::standard().synchronize();
    // Both files have to be there, or the search below would pass by having nothing to look at.
    ASSERT_TRUE(std::filesystem::exists(platform::Preferences::standard().file()));
    ASSERT_TRUE(std::filesystem::exists(platform::Log::file()));
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::Paths::home())) {
        if (!entry.is_regular_file())
            continue;
        // Read as raw bytes, since the chat store need not be text.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str().find(kPassword), std::string::npos) << entry.path();
    }
}

// Without a secret service the password cannot be remembered: the user is told once, both
// switches go off and are stored off, the sign-in goes on, and no file holds the password.
TEST_F(MsgViewControllerTest, AKeychainThatCannotStoreLeavesTheRememberSwitchesOff) {
    // In this style the child runs the test binary anew and gets to the statement through a fresh
    // SetUp(), so it meets the changed bus address from its start. Assertions that fail in the
    // child would not count in the parent; the child therefore collects its faults, prints them
    // and reports through its exit code.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process starts with a session bus that is not there.
    const std::string bus =
        std::getenv("DBUS_SESSION_BUS_ADDRESS") ? std::getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    // Set before the child starts, which inherits it. The old address was copied into a string
    // first, since the pointer from getenv() need not survive this call.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ilanyi-bus", 1);
    EXPECT_EXIT(
        {
            run("tap @autoLoginBtn");
            // Signed in, then out again: the form with its switches shows.
            const bool signedIn = signInByHand() && drive("tap @loginOutBtn\nwait @loginBtn");
            const auto& shown = platform::ToastOverlay::shownStatuses();
            auto& store = platform::Preferences::standard();
            store.synchronize();
            std::vector<std::string> faults;
            if (!signedIn)
                faults.push_back("no sign-in");
            if (std::count(shown.begin(), shown.end(), "无法保存密码") != 1)
                faults.push_back("not told once");
            for (const char* name : {"@rememberPWDBtn", "@autoLoginBtn"}) {
                // A button that is missing, or is no button, counts as a fault too, so a form that
                // never showed can't pass for switches that are off.
                const auto button = std::dynamic_pointer_cast<platform::Button>(driver->find(name));
                if (!button || button->isSelected())
                    faults.push_back(std::string(name) + " shows on");
            }
            if (store.boolForKey("remenber_acunt") || store.boolForKey("auto_login") ||
                store.objectForKey("userName"))
                faults.push_back("remembered in the preferences");
            for (const auto& entry :
                 std::filesystem::recursive_directory_iterator(platform::Paths::home()))
                if (entry.is_regular_file() &&
                    platform::readFile(entry.path()).value_or("").find(kPassword) !=
                        std::string::npos)
                    faults.push_back("password in " + entry.path().string());
            for (const auto& fault : faults)
                std::fprintf(stderr, "%s\n", fault.c_str());
            std::_Exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Puts the environment of the parent back for the tests that follow; an address that was not
    // set is removed, not left as an empty string.
    if (bus.empty())
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
}

// After a session the data root's folders and files are its owner's alone, and the log holds
// no session id: neither the sign-in reply's nor the sign-out form's.
TEST_F(MsgViewControllerTest, DataRootIsOwnerOnlyAndTheLogHoldsNoSessionId) {
    ASSERT_TRUE(signInByHand());
    // Copied now, because the sign-out drops the user that holds it.
    const std::string session = gSetting().loginUser()->cookiesID();
    ASSERT_FALSE(session.empty());
    ASSERT_TRUE(waitForPath("/alumni/touch/list"));
    ASSERT_TRUE(drive("tap @loginOutBtn\nwait @loginBtn"));
    ASSERT_TRUE(waitForToast("注销成功！"));

    const auto log = platform::readFile(platform::Log::file()).value_or("");
    // Shows that requests do get logged. Without this an empty or unreadable log would pass the
    // next check.
    EXPECT_NE(log.find("/ul/logout/new"), std::string::npos) << "the sign-out was logged";
    EXPECT_EQ(log.find(session), std::string::npos);

    platform::Preferences::standard().synchronize();
    const auto& home = platform::Paths::home();
    // The directory iterator yields what is below the root but not the root itself, so its mode is
    // checked separately.
    struct stat root {};
    ASSERT_EQ(::stat(home.c_str(), &root), 0);
    // The mask takes in the set-id and sticky bits besides the permissions, so those have to be
    // off as well.
    EXPECT_EQ(root.st_mode & 07777, 0700u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        struct stat info {};
        // lstat() looks at a link itself and not at its target; links are then skipped, as their
        // own mode bits don't guard anything.
        ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
        if (S_ISLNK(info.st_mode))
            continue;
        // Adds 1 for a regular file and 0 for anything else, so folders don't help to reach the
        // minimum below.
        files += S_ISREG(info.st_mode);
        EXPECT_EQ(info.st_mode & 07777, S_ISDIR(info.st_mode) ? 0700u : 0600u) << entry.path();
    }
    EXPECT_GE(files, 2u) << "preferences and log at least";
}

TEST_F(MsgViewControllerTest, SignOutSendsTheSessionIdAndLeavesTheClientAnonymous) {
    ASSERT_TRUE(signInByHand());
    platform::Preferences::standard().setString("oneCardToken", "t");
    ASSERT_TRUE(drive("tap @loginOutBtn\nwait @loginBtn"));
    ASSERT_TRUE(waitForPath("/ul/logout/new"));
    const auto logout = bodiesTo("/ul/logout/new").front();
    // Finding the prefix at position 0 is a test for "starts with": "ck-10001-5" passes, while
    // "x-ck-10001-5" gives npos. The rest of the id is left open.
    EXPECT_EQ(logout.value("cookiesID", "").rfind("ck-10001-", 0), 0u);
    EXPECT_EQ(logout.value("account", ""), kAccount);
    ASSERT_TRUE(waitForToast("注销成功！"));
    EXPECT_FALSE(gSetting().loginUser());
    EXPECT_FALSE(platform::Preferences::standard().objectForKey("oneCardToken"));
    EXPECT_TRUE(drive("expect-not \"林晓岚\""));

    // Signed out, the client sends "1" for the user, and nothing that is the user's own.
    m_main.clearRequests();
    // The contact request must not go out without a user. The menu request is made after it and
    // serves as the marker: once that one has arrived, the absence of the first can be checked.
    gNetworkManager().getAlumnus("", nullptr);
    gNetworkManager().getAllMenu(nullptr);
    ASSERT_TRUE(waitForPath("/app/menu/index"));
    EXPECT_EQ(bodiesTo("/app/menu/index").front().value("userId", ""), "1");
    EXPECT_TRUE(bodiesTo("/alumni/touch/list").empty());
}

TEST_F(MsgViewControllerTest, AutomaticSignInRunsWhenTheTabShowsWithoutProgress) {
    auto& store = platform::Preferences::standard();
    store.setBool("auto_login", true);
    store.setBool("remenber_acunt", true);
    store.setString("userName", kAccount);
    // Switch, account and password all have to be stored before the fresh centre shows, because it
    // decides at that moment whether to sign in.
    platform::Keychain::shared().write("userPwd", kPassword);
    // A fresh user centre shows: the sign-in goes at once
    showFreshCentre();
    ASSERT_TRUE(waitForPath("/ul/login/new2"));
    // Looked at while the sign-in has only just reached the service. Either no progress object or
    // one without a HUD will do.
    EXPECT_FALSE(centre->waitProgress() && centre->waitProgress()->HUD());
    ASSERT_TRUE(drive("wait \"未绑定\""));
    EXPECT_EQ(text("userId"), kAccount);
}

// As after a registration: the account is remembered but no password, so the form shows the
// account and nothing signs in.
TEST_F(MsgViewControllerTest, RememberedAccountWithoutPasswordFillsTheFormOnly) {
    auto& store = platform::Preferences::standard();
    store.setBool("auto_login", true);
    store.setBool("remenber_acunt", true);
    // No password is written to the keychain here, and that alone keeps the automatic sign-in from
    // going out although its switch is on.
    store.setString("userName", "2015990001");
    showFreshCentre();
    EXPECT_EQ(text("loginId"), "2015990001");
    EXPECT_EQ(text("loginPwd"), "");
    ASSERT_TRUE(test::runRoundTrip(m_main));
    EXPECT_TRUE(bodiesTo("/ul/login/new2").empty());
}

// Taps whose request gets no reply at all say so; the automatic sign-in stays silent.
TEST_F(MsgViewControllerTest, TapsWithoutAReplyShowTheNetworkFailure) {
    constexpr const char* kNoNetwork = "网络连接失败，请检查网络设置！";
    // The service stays stopped for the rest of the test, so all three parts below run without a
    // reply.
    m_main.stop();
    typeSignIn(kAccount, kPassword);
    EXPECT_TRUE(drive("wait-toast \"" + std::string(kNoNetwork) + "\"\nexpect @loginBtn"));

    // The user is put in place by hand, since no sign-in can succeed any more and the update
    // button belongs to the signed-in view.
    auto user = std::make_shared<User>();
    user->setUserId("10001");
    user->setAccount(kAccount);
    gSetting().setLoginUser(user);
    showFreshCentre();
    run("tap @updateBtn");
    EXPECT_TRUE(waitForToast(kNoNetwork));

    // Back to signed out, so that the next centre takes the automatic way with the credentials
    // stored below.
    gSetting().setLoginUser(nullptr);
    auto& store = platform::Preferences::standard();
    store.setBool("auto_login", true);
    store.setString("userName", kAccount);
    platform::Keychain::shared().write("userPwd", kPassword);
    // The steps of showFreshCentre() without its settle(), so that the request can be counted
    // while it is still pending.
    centre = std::make_shared<MsgViewController>();
    nav->setViewControllers({centre}, false);
    ASSERT_EQ(gNetworkManager().pendingCount(), 1u) << "the automatic sign-in is sent";
    // The pending count falls to zero once the request has failed; silence before that point would
    // say nothing.
    ASSERT_TRUE(
        platform::RunLoop::runUntil([] { return gNetworkManager().pendingCount() == 0; }, 10));
    // Lets the screen catch up with the failure, so that a toast raised by it would be on record
    // when the list is checked.
    UIDriver::settle();
    EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());
}

} // namespace
