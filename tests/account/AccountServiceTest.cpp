#include "tests/account/AccountFixture.h"

#include "PXLibrary/MD5HexDigest.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using test::RecordingDelegate;
using Send = std::function<CVNetworkManager::Header(CVNetworkManager&, NetworkProtocol*)>;

class AccountServiceTest : public test::AccountFixture {
protected:
    struct Outcome {
        std::shared_ptr<NetworkHeader> header; // nothing on a time-out
        bool finished = false;
        std::shared_ptr<User> user() const { return header ? header->dataRecord<User>() : nullptr; }
    };
    // Sends one request and waits for its reply.
    Outcome reply(const Send& send) {
        RecordingDelegate delegate;
        // The delegate is a local of this call, so it is registered before the send and must be
        // unregistered before the return, also after a time-out.
        gNetworkManager().registNetwork(&delegate);
        send(gNetworkManager(), &delegate);
        platform::RunLoop::runUntil([&] { return delegate.calls() > 0; }, 10);
        gNetworkManager().unregistNetwork(&delegate);
        if (!delegate.finished.empty())
            return {delegate.finished.front(), true};
        // A refusal still carries its header, so the caller can read the message. Only when
        // neither list has an entry, after ten seconds without a reply, is the header null.
        return {delegate.failed.empty() ? nullptr : delegate.failed.front(), false};
    }
    bool finishes(const Send& send) { return reply(send).finished; }
    Send login(const std::string& account, const std::string& pwd) {
        // Captures copies of both strings, because the returned function runs after this call has
        // ended.
        return [=](CVNetworkManager& m, NetworkProtocol* d) { return m.login(account, pwd, d); };
    }
};

TEST_F(AccountServiceTest, SignInAnswersTheUserOrTheCodeTablesMessage) {
    auto user = reply(login("2010110101", "lanyi123")).user();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId(), "10001");
    EXPECT_EQ(user->name(), "林晓岚");
    EXPECT_FALSE(user->cookiesID().empty());

    struct Refusal {
        std::string account, pwd, msg;
    };
    // Empty credentials are sent like the others here: the client adds no check of its own, and
    // the service answers as for an unknown name.
    for (const auto& c : std::vector<Refusal>{{"2010110101", "wrong", "密码错误"},
                                              {"nobody", "lanyi123", "用户名不存在"},
                                              {"", "", "用户名不存在"}}) {
        auto refused = reply(login(c.account, c.pwd));
        ASSERT_TRUE(refused.header) << c.account;
        EXPECT_FALSE(refused.finished) << c.account;
        EXPECT_EQ(refused.header->msg(), c.msg) << c.account;
    }
}

// Recovery sends a digest, the settings tab's change plain passwords, the user centre's change
// digests: the service takes each, and the plain password signs in afterwards.
TEST_F(AccountServiceTest, PasswordsSetByRecoveryAndBothChangesSignIn) {
    const std::string eid = "E440101199203150021";
    ASSERT_TRUE(finishes([&](auto& m, auto d) { return m.getAuthCode(eid, d); }));
    ASSERT_TRUE(finishes([&](auto& m, auto d) {
        return m.findPassWord(eid, standin::AccountService::kAuthCode,
                              encryptedMd5String("first-1"), d);
    }));
    auto user = reply(login("2010110101", "first-1")).user();
    ASSERT_TRUE(user);
    gSetting().setLoginUser(user); // the change carries the signed-in user's id

    ASSERT_TRUE(finishes([](auto& m, auto d) {
        return m.resetPassword("10001", "first-1", "second-2", "2010110101", d);
    }));
    EXPECT_TRUE(reply(login("2010110101", "second-2")).user());

    // The old password was set in plain form and is now given as its digest, so the service has to
    // recognise "second-2" in either form.
    ASSERT_TRUE(finishes([](auto& m, auto d) {
        return m.resetPassword("10001", encryptedMd5String("second-2"),
                               encryptedMd5String("third-3"), "2010110101", d);
    }));
    EXPECT_TRUE(reply(login("2010110101", "third-3")).user());
    // The sample password has been replaced three times by now and must no longer sign in.
    EXPECT_FALSE(reply(login("2010110101", "lanyi123")).user());
}

} // namespace
