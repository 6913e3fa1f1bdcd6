// The chat watchdog against the real chat service, on a shortened period.
#include "UI/IM/service/ReConnectManager.h"
#include "app/state/GlobalSetting.h"
#include "platform/Configuration.h"
#include "platform/RunLoop.h"
#include "tests/IM/service/ChatServiceFixture.h"

#include <filesystem>
#include <fstream>

namespace {

// Threads of this process named "reconectThread".
int watchdogThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name == "reconectThread";
    }
    return count;
}

class ReConnectManagerTest : public ChatServiceFixture {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        platform::RunLoop::setTimeScale(0.1);
        auto settings = platform::Configuration::shared();
        settings.chatWatchdogSeconds = 2; // a fifth of a second, scaled
        platform::Configuration::setShared(settings);
    }
};

TEST_F(ReConnectManagerTest, ConnectsASignedInUserAndDisconnectsOnceNobodyIsSignedIn) {
    ReConnectManager().startReconnetThread();
    ASSERT_TRUE(waitForStatus("1"));
    EXPECT_TRUE(peer().waitForReceived("bind"));

    // Signed out without a disconnect: the watchdog finds nobody and goes offline
    gSetting().setLoginUser(nullptr);
    ASSERT_TRUE(peer().waitFor([](const auto& r) { return r.value("event", "") == "disconnect"; }));
    EXPECT_EQ(manager().onlineStatus(), "0");

    // Signed in again: connected again by the next round
    signIn(userId());
    ASSERT_TRUE(waitForStatus("1"));
    EXPECT_TRUE(peer().waitForReceived("bind", 2));
    // While online it leaves the connection alone
    ASSERT_TRUE(passWatchdogRounds(2));
    EXPECT_TRUE(peer().sync());
    EXPECT_EQ(peerCount("connection"), 2u);
}

TEST_F(ReConnectManagerTest, OneThreadPerProcessThatCanBeStoppedAndStartedAgain) {
    EXPECT_FALSE(ReConnectManager::isRunning());
    ReConnectManager().startReconnetThread();
    ReConnectManager().startReconnetThread();
    ASSERT_TRUE(waitForStatus("1"));
    EXPECT_TRUE(ReConnectManager::isRunning());
    EXPECT_EQ(watchdogThreads(), 1);
    // The peer reports in order: once the round trip is back, its report of the connection is in.
    EXPECT_TRUE(peer().sync());
    EXPECT_EQ(peerCount("connection"), 1u);

    ReConnectManager::stopReconnetThread();
    EXPECT_FALSE(ReConnectManager::isRunning());
    EXPECT_EQ(watchdogThreads(), 0);
    // Stopped, it no longer brings the client back, nor does work it handed the main thread
    manager().disconnect();
    ASSERT_TRUE(drainMainThread());
    EXPECT_EQ(manager().connectionState(), SocketIOClient::State::Closed);
    EXPECT_EQ(manager().onlineStatus(), "0");

    ReConnectManager().startReconnetThread();
    EXPECT_TRUE(waitForStatus("1"));
    EXPECT_EQ(watchdogThreads(), 1);
}

} // namespace
