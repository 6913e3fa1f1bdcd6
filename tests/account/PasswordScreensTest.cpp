/*
 * Drives the recovery, user-centre change, settings change and registration forms through the UI
 * driver and checks both what the user sees and what is sent. Tests push a screen with show() and
 * fill it with submit(), which hands back the alert or toast left on screen. Refused forms come
 * first, followed by a check that no request left; then a valid form goes out and the recorded
 * body is compared, along with the login user, preferences and keychain it changed. Answers arrive
 * through the run loop, so their effects are waited for rather than read at once.
 */
#include "tests/account/ScreenFixture.h"

#include "PXLibrary/MD5HexDigest.h"
#include "app/account/FindPassWordViewController.h"
#include "app/account/LoginSession.h"
#include "app/account/RegisterViewController.h"
#include "app/account/ResetPasswordViewController.h"
#include "app/account/ResetPwdViewController.h"
#include "app/base/HtmlViewerController.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/Keychain.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::UIDriver;

// Serves as typed text, expected preference and expected request field, so a change to the number
// anywhere on the way fails a comparison.
constexpr const char* kEid = "E440101199203150021";

// One account screen pushed over a root screen in a window; the user "林晓岚" signed in.
class PasswordScreensTest : public test::ScreenFixture {
protected:
    // The base runs first because it opens the window used here. The user is placed straight into
    // the global setting without the sign-in form, so a test that needs a remembered password
    // writes the keychain itself.
    void SetUp() override {
        ScreenFixture::SetUp();
        // The plain root stays at the bottom of the stack; a form that closes itself is recognised
        // by the stack shrinking to one controller.
        nav = std::make_shared<platform::NavigationController>(
            std::make_shared<platform::ViewController>());
        window->setRootViewController(nav);
        auto user = std::make_shared<User>();
        user->setUserId("10001");
        user->setAccount("2010110101");
        user->setName("林晓岚");
        gSetting().setLoginUser(user);
    }
    // Releases the fixture's hold on the stack before the base closes the window. The base also
    // clears the login user, so nothing is undone for it here.
    void TearDown() override {
        nav.reset();
        ScreenFixture::TearDown();
    }
    // Pushed without animation and then settled, so the next driver command works on the new
    // screen.
    void show(std::shared_ptr<platform::ViewController> screen) {
        nav->pushViewController(std::move(screen), false);
        UIDriver::settle();
    }
    // Types each (field, text), taps the button; the alert (dismissed) or toast then shown.
    std::string submit(const std::vector<std::pair<std::string, std::string>>& fields,
                       const std::string& button) {
        // Clears the toast of an earlier submit. In the table loops below, a second case could
        // otherwise read the message of the first and pass or fail on stale text.
        platform::ToastOverlay::dismissAfterDelay(0);
        UIDriver::settle();
        // One line per field, then the tap: field "oldPwd" with text "x" and button "submitBtn"
        // become a type line for @oldPwd with "x" in quotes, followed by tap @submitBtn. The text
        // goes between the quotes as it is, so it must not contain a double quote itself.
        std::string script;
        for (const auto& [field, text] : fields)
            script += "type @" + field + " \"" + text + "\"\n";
        drive(script + "tap @" + button);
        const auto alerts = platform::AlertOverlay::visibleOverlays();
        // An alert wins over a toast. Its text is read before the dismissal, and it is dismissed
        // so that the next submit on the same screen starts with the form uncovered.
        if (!alerts.empty()) {
            const auto message = shownAlert();
            alerts.back()->dismissWithClickedButtonIndex(0, false);
            return message;
        }
        // Empty when neither is showing, as when a request is still under way. Calls that expect a
        // service answer therefore ignore this result and use waitForToast.
        return toast().value_or("");
    }

    std::shared_ptr<platform::NavigationController> nav;
};

// Recovery has two steps on one screen: the number is exchanged for a code, then code and new
// password are submitted. The reset body must carry the number from the first step and the digest
// of the password.
TEST_F(PasswordScreensTest, RecoverySendsTheStoredNumberAndOnlyTheDigest) {
    show(std::make_shared<FindPassWordViewController>());
    EXPECT_EQ(submit({{"IDNumberTextField", ""}}, "getCodeButton"), "请输入您的电子身份证号");
    drive("type @IDNumberTextField \"" + std::string(kEid) + "\"\ntap @getCodeButton");
    // The code field turns up only after the first step has been answered, so it is waited for;
    // the assertion stops the test here because everything below types into that field.
    ASSERT_TRUE(drive("wait @codeTextField"));
    EXPECT_TRUE(drive("expect-not @getCodeButton"));
    EXPECT_EQ(platform::Preferences::standard().stringForKey("userNumber"), kEid);
    EXPECT_TRUE(drive("expect \"验证码已发送至您绑定的手机138****2046\""));

    EXPECT_EQ(submit({{"codeTextField", ""}, {"newPassword", "abc123"}}, "submitButton"),
              "请输入验证码");
    EXPECT_EQ(submit({{"codeTextField", "246810"}, {"newPassword", ""}}, "submitButton"),
              "请输入新密码");
    // The two forms above were each missing one entry and were stopped on the screen, before any
    // reset request.
    EXPECT_TRUE(bodiesTo("/app/common/reset/pwd").empty());
    submit({{"codeTextField", "000000"}, {"newPassword", "abc123"}}, "submitButton");
    EXPECT_TRUE(waitForToast("验证码错误"));
    submit({{"codeTextField", "246810"}, {"newPassword", "abc123"}}, "submitButton");
    EXPECT_TRUE(waitForToast("密码重置成功，请使用新密码登录"));
    // The last body is taken because the attempt with the wrong code may have been recorded ahead
    // of the accepted one.
    const auto body = bodiesTo("/app/common/reset/pwd").back();
    EXPECT_EQ(body.value("userName", ""), kEid);
    EXPECT_EQ(body.value("newPwd", ""), encryptedMd5String("abc123"));
}

TEST_F(PasswordScreensTest, UserCentreChangeSendsDigestsAndRenewsTheRememberedPassword) {
    auto& keychain = platform::Keychain::shared();
    // Both items start with the old password, so the checks at the end can tell a renewed entry
    // from one left alone.
    keychain.write("userPwd", "lanyi123");
    keychain.write(LoginSession::kSentPasswordItem, "lanyi123");
    show(std::make_shared<ResetPasswordViewController>());
    struct Case {
        std::string old, fresh, confirm, alert;
    };
    // Each row has one thing for the form to refuse. In the second, the two empty new passwords
    // agree, so only the check for emptiness can catch them. The old password "x" is not the
    // stored "lanyi123", yet the alerts concern the new one: the stored password is not compared
    // ahead of these checks.
    for (const auto& c : std::vector<Case>{{"", "a", "a", "请输入旧密码"},
                                           {"x", "", "", "请输入新密码"},
                                           {"x", "a", "b", "请输入一致的新密码"}})
        EXPECT_EQ(submit({{"oldPwd", c.old}, {"newPwd", c.fresh}, {"confirmPwd", c.confirm}},
                         "submitBtn"),
                  c.alert);
    // With nothing sent so far, the first recorded body further down is the one from the valid
    // form.
    EXPECT_TRUE(bodiesTo("/user/update/passwd/new").empty());

    submit({{"oldPwd", "lanyi123"}, {"newPwd", "new-pass"}, {"confirmPwd", "new-pass"}},
           "submitBtn");
    ASSERT_TRUE(waitForToast("密码修改成功"));
    const auto body = bodiesTo("/user/update/passwd/new").front();
    EXPECT_EQ(body.value("oldpasswd", ""), encryptedMd5String("lanyi123"));
    EXPECT_EQ(body.value("newpasswd", ""), encryptedMd5String("new-pass"));
    EXPECT_EQ(body.value("account", ""), "2010110101");
    // Both stored copies follow the change and the user stays signed in, whereas the settings form
    // below signs the user out.
    EXPECT_EQ(keychain.read("userPwd"), "new-pass");
    EXPECT_EQ(keychain.read(LoginSession::kSentPasswordItem), "new-pass");
    EXPECT_TRUE(LoginSession::isSignedIn());
}

// This form goes to the same path as the user-centre one but checks the old password against the
// keychain, sends both passwords as typed and ends the session on success.
TEST_F(PasswordScreensTest, SettingsChangeChecksTheFormThenSignsOut) {
    // The stored password is what the form compares the old one with; the token is there only so
    // that its removal can be seen.
    platform::Keychain::shared().write("userPwd", "lanyi123");
    platform::Preferences::standard().setString("oneCardToken", "t");
    show(std::make_shared<ResetPwdViewController>());
    struct Case {
        std::string old, fresh, again, toast;
    };
    // The rows also fix the order of the checks. "  " with an empty repetition is blank, too short
    // and unrepeated, yet the blank new password is reported. "abcde" has five characters, one
    // below the minimum, and is repeated correctly. A repetition of " " also differs from
    // "abcdef", but is reported as missing rather than as different.
    for (const auto& c : std::vector<Case>{
             {" ", "abcdef", "abcdef", "请输入原密码~"},
             {"other", "abcdef", "abcdef", "原密码验证失败，请核实后重试！"},
             {"lanyi123", "  ", "", "请输入新密码~"},
             {"lanyi123", "abcde", "abcde", "新密码长度不得小于6位"},
             {"lanyi123", "abcdef", " ", "请再次输入新密码~"},
             {"lanyi123", "abcdef", "abcdeg", "两次输入密码不一致，请重试！"},
         })
        EXPECT_EQ(
            submit({{"oldPwdTF", c.old}, {"newPwdTF", c.fresh}, {"againTF", c.again}}, "resetBtn"),
            c.toast)
            << c.old << "/" << c.fresh << "/" << c.again;
    // This covers the wrong old password too: "other" is turned down on the device, without asking
    // the service.
    EXPECT_TRUE(bodiesTo("/user/update/passwd/new").empty());

    // Seven characters, so it passes the minimum of six; being mostly non-ASCII, it also shows
    // that the text reaches the service unaltered.
    submit({{"oldPwdTF", "lanyi123"}, {"newPwdTF", "岚医的新密码1"}, {"againTF", "岚医的新密码1"}},
           "resetBtn");
    ASSERT_TRUE(waitForToast("修改密码成功，请重新登录！"));
    const auto body = bodiesTo("/user/update/passwd/new").front();
    EXPECT_EQ(body.value("oldpasswd", ""), "lanyi123");
    EXPECT_EQ(body.value("newpasswd", ""), "岚医的新密码1");
    EXPECT_FALSE(gSetting().loginUser());
    EXPECT_FALSE(platform::Preferences::standard().objectForKey("oneCardToken"));
    EXPECT_FALSE(platform::Keychain::shared().read("userPwd"));
    // The screen may close some time after its toast, so the return to the root is awaited for up
    // to five seconds.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return nav->viewControllers().size() == 1; }, 5));
}

// A refused registration must leave the current session alone, while an accepted one ends it and
// keeps the new account name for the next sign-in.
TEST_F(PasswordScreensTest, RegistrationChecksInOrderAndSignsOutOnSuccess) {
    platform::Keychain::shared().write("userPwd", "lanyi123");
    auto screen = std::make_shared<RegisterViewController>();
    show(screen);
    EXPECT_EQ(screen->yearArr().size(), 31u);
    struct Case {
        std::string account, pwd, name, toast;
    };
    // One field is empty per row, in the order account, password, name. The agreement needs no tap
    // here, since it starts out accepted.
    for (const auto& c : std::vector<Case>{{"", "p", "n", "账号不能为空哦"},
                                           {"a", "", "n", "密码不能为空哦"},
                                           {"a", "p", "", "请输入真实姓名"}})
        EXPECT_EQ(submit({{"accountTF", c.account}, {"pwdTF", c.pwd}, {"userNameTF", c.name}},
                         "registerBtn"),
                  c.toast);
    // The first tap withdraws the agreement, so a complete form is refused; the second restores it
    // for the submissions that follow.
    drive("tap @agreeBtn");
    EXPECT_EQ(submit({{"accountTF", "a"}, {"pwdTF", "p"}, {"userNameTF", "n"}}, "registerBtn"),
              "请阅读并同意注册协议");
    drive("tap @agreeBtn");
    EXPECT_TRUE(bodiesTo("/user/register/new").empty());

    submit({{"accountTF", "2010110101"}, {"pwdTF", "p"}, {"userNameTF", "林晓岚"}}, "registerBtn");
    ASSERT_TRUE(waitForToast("该用户已注册"));
    // The account was already taken, so the user who was signed in before the attempt still is.
    EXPECT_TRUE(LoginSession::isSignedIn());

    submit({{"accountTF", "2015990001"}, {"pwdTF", "新密码"}, {"userNameTF", "王小明"}},
           "registerBtn");
    ASSERT_TRUE(waitForToast("注册成功"));
    // The refused attempt came first, so the accepted registration is the last body.
    const auto body = bodiesTo("/user/register/new").back();
    EXPECT_EQ(body.value("passwd", ""), "新密码");
    EXPECT_FALSE(body.contains("inYear")); // no year was chosen
    // The former user's session and remembered password go together; the preferences now name the
    // account just registered.
    EXPECT_FALSE(LoginSession::isSignedIn());
    EXPECT_EQ(platform::Preferences::standard().stringForKey("userName"), "2015990001");
    EXPECT_FALSE(platform::Keychain::shared().read("userPwd"));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return nav->viewControllers().size() == 1; }, 5));
}

// A registration answered after somebody signed in leaves them signed in: it signs out only the
// user who was signed in when it went.
TEST_F(PasswordScreensTest, ALateRegistrationLeavesWhoeverSignedInSince) {
    // Nobody is signed in when the request leaves, so its answer has no user to sign out.
    gSetting().setLoginUser(nullptr);
    m_main.holdWhen("/corvane/user/register/new", [](const auto&) { return true; });
    auto screen = std::make_shared<RegisterViewController>();
    show(screen);
    submit({{"accountTF", "2015990001"}, {"pwdTF", "新密码"}, {"userNameTF", "王小明"}},
           "registerBtn");
    // The request must have reached the service before the teacher signs in. Otherwise it could
    // leave with the teacher already signed in, and the test would cover a different case.
    ASSERT_TRUE(m_main.waitForHeld(1));
    auto teacher = std::make_shared<User>();
    teacher->setUserId("10002");
    teacher->setAccount("T0328");
    gSetting().setLoginUser(teacher);
    m_main.release();
    ASSERT_TRUE(waitForToast("注册成功"));
    ASSERT_TRUE(gSetting().loginUser());
    EXPECT_EQ(gSetting().loginUser()->userId(), "10002");
}

// A form whose request gets no reply at all tells the user so.
TEST_F(PasswordScreensTest, FormsWhoseRequestGetsNoReplySaySo) {
    constexpr const char* kNoNetwork = "网络连接失败，请检查网络设置！";
    // The settings form compares the old password with this entry before it sends anything;
    // without it the form would stop at that check and never meet the dead service.
    platform::Keychain::shared().write("userPwd", "lanyi123");
    m_main.stop();
    using Screen = std::function<std::shared_ptr<platform::ViewController>()>;
    // The screen is a factory, so each one is built when its turn comes and not while the table is
    // set up.
    struct Case {
        const char* name;
        Screen screen;
        std::vector<std::pair<std::string, std::string>> fields;
        const char* button;
        const char* toast;
    };
    const Case cases[] = {
        {.name = "registration",
         .screen = [] { return std::make_shared<RegisterViewController>(); },
         .fields = {{"accountTF", "2015990001"}, {"pwdTF", "p"}, {"userNameTF", "王小明"}},
         .button = "registerBtn",
         .toast = kNoNetwork},
        {.name = "recovery code",
         .screen = [] { return std::make_shared<FindPassWordViewController>(); },
         .fields = {{"IDNumberTextField", kEid}},
         .button = "getCodeButton",
         .toast = kNoNetwork},
        {.name = "change in the user centre",
         .screen = [] { return std::make_shared<ResetPasswordViewController>(); },
         .fields = {{"oldPwd", "lanyi123"}, {"newPwd", "new-pass"}, {"confirmPwd", "new-pass"}},
         .button = "submitBtn",
         .toast = kNoNetwork},
        {.name = "change in the settings (its own text for every failure)",
         .screen = [] { return std::make_shared<ResetPwdViewController>(); },
         .fields = {{"oldPwdTF", "lanyi123"}, {"newPwdTF", "abcdef"}, {"againTF", "abcdef"}},
         .button = "resetBtn",
         .toast = "修改密码失败！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.screen());
        // submit() first removes the toast of the previous case. That matters here because several
        // cases expect the same text.
        submit(c.fields, c.button);
        EXPECT_TRUE(waitForToast(c.toast));
        // Back to the root, so that the next form is again alone above it and the driver finds no
        // fields of the previous one.
        nav->popToRootViewControllerAnimated(false);
        UIDriver::settle();
    }
}

TEST_F(PasswordScreensTest, RegistrationOpensThePrivacyAgreement) {
    show(std::make_shared<RegisterViewController>());
    ASSERT_TRUE(drive("tap \"《用户隐私协议》\""));
    // The cast gives null for any other screen, so the assertion also proves which kind of page
    // the link opened.
    auto* page = dynamic_cast<HtmlViewerController*>(nav->topViewController());
    ASSERT_TRUE(page);
    // The address may be filled in after the page is pushed, so it is awaited before being
    // compared with the service's base address plus the page's path.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !page->uurl().empty(); }, 5));
    EXPECT_EQ(page->uurl(), m_main.url("/corvane") + "/apps/license.html");
    EXPECT_EQ(page->title(), "用户隐私协议");
}

} // namespace
