#include "tests/home/HomeFixture.h"

#include "app/GlobalSetting.h"
#include "app/User.h"

#include "platform/Keychain.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

namespace test {
namespace {

platform::Preferences& store() {
    return platform::Preferences::standard();
}

class AutoSignInTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        // Toasts stay long enough to be seen.
        platform::RunLoop::setTimeScale(0.2);
        platform::Keychain::shared().remove("PassWord");
    }
};

TEST_F(AutoSignInTest, AtLoadOnlyWhenAskedForAndRemembered) {
    struct Case {
        const char* name;
        bool autoLogin;
        std::optional<std::string> account;
        std::optional<std::string> password;
        std::string signedInAs; // empty: nobody
        std::optional<std::string> toast;
    };
    const Case cases[] = {
        {"remembered and asked for", true, "2010110101", "lanyi123", "10001", std::nullopt},
        {"wrong password", true, "2010110101", "nope", "", "密码错误"},
        {"not asked for", false, "2010110101", "lanyi123", "", std::nullopt},
        {"no remembered password", true, "2010110101", std::nullopt, "", std::nullopt},
        {"no remembered account", true, std::nullopt, "lanyi123", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setBool("auto_login", c.autoLogin);
        if (c.account)
            store().setString("userName", *c.account);
        else
            store().removeObjectForKey("userName");
        auto& keychain = platform::Keychain::shared();
        if (c.password)
            ASSERT_TRUE(keychain.write("userPwd", *c.password));
        else
            keychain.remove("userPwd");
        showHome();
        ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
        const bool sent = c.autoLogin && c.account && c.password;
        if (sent)
            ASSERT_TRUE(waitFor([&] { return requestsTo("/ul/login/new2").size() == 1; }));
        else
            EXPECT_TRUE(requestsTo("/ul/login/new2").empty());
        if (!c.signedInAs.empty()) {
            ASSERT_TRUE(waitFor([] { return gSetting().loginUser() != nullptr; }));
            EXPECT_EQ(gSetting().loginUser()->userId(), c.signedInAs);
            EXPECT_FALSE(keychain.read("PassWord")) << "the card password is not kept";
        } else if (c.toast) {
            EXPECT_TRUE(waitFor([&] { return toast() == c.toast; }));
            EXPECT_FALSE(gSetting().loginUser());
        }
        m_shell.reset();
        gSetting().setLoginUser(nullptr);
        m_main.clearRequests();
    }
}

} // namespace
} // namespace test
