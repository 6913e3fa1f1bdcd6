// One signed-in user at a time: an automatic sign-in whose reply comes late, after the user
// signed in by hand as somebody else, must not bring back its user.
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/Keychain.h"
#include "platform/Preferences.h"
#include "tests/app/shell/WholeAppFixture.h"
#include "tests/support/Barriers.h"
#include "tools/standin/AccountService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::kStudent;

class LateSignInTest : public test::WholeAppFixture {
protected:
    // The automatic sign-in asked for, with the student's account and password remembered.
    static void rememberTheStudent() {
        auto& store = platform::Preferences::standard();
        store.setBool("auto_login", true);
        store.setBool("remenber_acunt", true);
        store.setString("userName", kStudent);
        ASSERT_TRUE(platform::Keychain::shared().write("userPwd", "lanyi123"));
    }
    // The student's sign-ins wait at the service until released.
    void holdTheStudentsSignIns() {
        standin::AccountService::install(m_main);
        m_main.holdWhen("/corvane/ul/login/new2", [](const auto& request) {
            return ownFields(request).value("account", "") == kStudent;
        });
    }
    // The userId of every main-service request since the log was cleared that names one.
    std::vector<std::string> userIdsSent() const {
        std::vector<std::string> ids;
        for (const auto& request : m_main.requests())
            if (const auto fields = ownFields(request);
                fields.is_object() && fields.contains("userId"))
                ids.push_back(request.path + " " + fields.value("userId", ""));
        return ids;
    }
};

// The user centre's automatic sign-in after a sign-out, and at start-up the home screen's and
// the user centre's, held at the service while the user signs in by hand as the teacher: when
// they are let go, the teacher stays signed in, on screen and in every request.
TEST_F(LateSignInTest, ALateAutomaticSignInLeavesTheUserWhoSignedInSince) {
    for (const bool atStartUp : {false, true}) {
        SCOPED_TRACE(atStartUp ? "at start-up" : "after a sign-out");
        rememberTheStudent();
        if (atStartUp) {
            holdTheStudentsSignIns();
            startShell(nullptr);
            ASSERT_TRUE(m_main.waitForHeld(1)) << "the home screen's";
            ASSERT_TRUE(drive("tab 1"));
            ASSERT_TRUE(m_main.waitForHeld(2)) << "the user centre's";
        } else {
            standin::AccountService::install(m_main);
            showShell(nullptr);
            ASSERT_TRUE(drive("tab 1\nwait \"林晓岚\"\ntap @loginOutBtn\nwait @loginBtn"));
            holdTheStudentsSignIns();
            ASSERT_TRUE(drive("tab 0\ntab 1"));
            ASSERT_TRUE(m_main.waitForHeld(1)) << "the user centre's";
        }
        ASSERT_TRUE(drive("type @loginId \"T0328\"\ntype @loginPwd \"zmy0328\"\ntap @loginBtn\n"
                          "wait \"周明远\""));
        m_main.release();
        ASSERT_TRUE(settled());
        clearRequests();

        ASSERT_TRUE(gSetting().loginUser());
        EXPECT_EQ(gSetting().loginUser()->userId(), "10002");
        EXPECT_TRUE(drive("tab 0\ntab 1\nexpect \"周明远\"\nexpect-not \"林晓岚\""));
        EXPECT_TRUE(drive("tab 2\ntap \"个人信息\"\nwait \"基础医学院 人体解剖学\"\n"
                          "expect-not \"临床医学院 临床医学\""));
        ASSERT_TRUE(settled());
        const auto sent = userIdsSent();
        EXPECT_FALSE(sent.empty());
        for (const auto& request : sent)
            EXPECT_EQ(request.substr(request.rfind(' ') + 1), "10002") << request;
    }
}

} // namespace
