/*
 * Exercises the shared secret store from both sides: a full write, overwrite, read and remove
 * cycle against a live secret service, and refusal of the same operations when the session bus
 * address leads nowhere. The first test skips itself unless the environment announces a prepared
 * session, while the second creates its own conditions in a child process.
 */
#include "platform/Keychain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "platform/RunLoop.h"

using platform::Keychain;

namespace {
Keychain& keychain() {
    return Keychain::shared();
}
} // namespace

// Runs inside scripts/with-session, which provides an unlocked gnome-keyring.
TEST(Keychain, RoundTripThroughTheSecretService) {
    if (!std::getenv("ILANYI_IN_SESSION"))
        GTEST_SKIP() << "needs the private secret service of scripts/with-session";
    ASSERT_TRUE(keychain().isAvailable());
    // Non-ASCII letters, quotes, a newline and a control byte make the comparison fail if the
    // value is escaped, trimmed or re-encoded on its way through the store.
    const std::string secret = "pässwörd \"1\"\n\x01";
    ASSERT_TRUE(keychain().write("userPwd", secret));
    EXPECT_EQ(keychain().read("userPwd"), secret);
    ASSERT_TRUE(keychain().write("userPwd", "second"));
    EXPECT_EQ(keychain().read("userPwd"), "second");

    // From another thread the same store answers.
    std::optional<std::string> fromThread;
    std::thread reader([&] { fromThread = keychain().read("userPwd"); });
    while (!fromThread)
        platform::RunLoop::runFor(0.01);
    reader.join();
    EXPECT_EQ(fromThread, "second");

    EXPECT_TRUE(keychain().remove("userPwd"));
    EXPECT_FALSE(keychain().read("userPwd").has_value());
    EXPECT_TRUE(keychain().remove("userPwd")) << "removing a missing item is no failure";
    EXPECT_FALSE(keychain().read("PassWord").has_value());
}

TEST(KeychainDeathTest, WithoutASecretServiceNothingIsStored) {
    // The threadsafe style runs the test binary afresh for the child, so the shared store is not
    // inherited from an earlier test, and the changed bus address stays out of the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ilanyi-bus", 1);
            const bool unavailable = !keychain().isAvailable();
            const bool refused = !keychain().write("userPwd", "secret");
            const bool nothing = !keychain().read("userPwd").has_value();
            std::_Exit(unavailable && refused && nothing ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
