/*
 * Runs the process-wide chat client against a service started for each test, and puts the shared
 * state back afterwards. SetUp starts the service, points the configuration at its port, signs in
 * a user, files two contacts and begins collecting the received-message notifications. The helpers
 * then turn the run loop until a condition holds or time runs out, and return false on a timeout,
 * so a test must check their result.
 */
#include "tests/IM/service/ChatServiceFixture.h"

#include "UI/IM/service/ReConnectManager.h"
#include "app/state/GlobalSetting.h"
#include "app/model/AlumniFriend.h"
#include "platform/Configuration.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"

namespace {

std::shared_ptr<AlumniFriend> contact(const std::string& id, const std::string& name,
                                      const std::string& head) {
    auto c = std::make_shared<AlumniFriend>();
    c->setId(id);
    c->setName(name);
    c->setHead(head);
    return c;
}

} // namespace

void ChatServiceFixture::SetUp() {
    m_peer = std::make_unique<test::ChatPeer>(peerOptions());
    // A failed ASSERT here leaves SetUp early and the test body is skipped, but TearDown still
    // runs.
    ASSERT_NE(m_peer->port(), 0) << "the chat peer did not start (node, npm install?)";
    platform::Configuration settings;
    settings.chatHost = "127.0.0.1";
    settings.chatPort = m_peer->port();
    settings.pushFallbackToken = fallbackToken();
    platform::Configuration::setShared(settings);

    // The counter lives as long as the process, giving "701", "702" and so on, so no test meets
    // rows or sessions left under another's id.
    static int serial = 0;
    signIn("70" + std::to_string(++serial));
    platform::Preferences::standard().setString("DEVICE_TOKEN", kDeviceToken);
    auto& contacts = gSetting().imLinkManInfo();
    contacts.clear();
    contacts[kFriendId] = contact(kFriendId, kFriendName, kFriendHead);
    contacts[kGroupId] = contact(kGroupId, kGroupName, kGroupHead);

    m_observation = platform::NotificationCenter::defaultCenter().addObserver(
        IMMessageManager::kReceiveNotification, [this](const platform::Notification& n) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // wrong payload becomes a test failure.
            if (const auto* messages = std::any_cast<Messages>(&n.object))
                announced.push_back(*messages);
            else
                ADD_FAILURE() << "the notification carries no message list";
        });
}

void ChatServiceFixture::TearDown() {
    // The watchdog stops first, so that it cannot reconnect what the next line drops.
    ReConnectManager::stopReconnetThread();
    manager().disconnect();
    manager().setPrompts({});
    // The manager outlives the fixture, and the scheduler set by holdRetries captures this, so it
    // must be taken out before the fixture goes.
    manager().setRetryScheduler({});
    manager().setSignOutHandler({});
    gSetting().setLoginUser(nullptr);
    gSetting().imLinkManInfo().clear();
    drainMainThread();
    platform::RunLoop::setTimeScale(1);
    platform::Configuration::setShared({});
}

void ChatServiceFixture::signIn(const std::string& userId) {
    m_userId = userId;
    auto user = std::make_shared<User>();
    user->setUserId(userId);
    user->setName("张三");
    user->setHead("/head/" + userId + ".png");
    gSetting().setLoginUser(user);
}

bool ChatServiceFixture::goOnline() {
    manager().connect();
    return waitForStatus("1");
}

bool ChatServiceFixture::waitForStatus(const std::string& status, double seconds) {
    return platform::RunLoop::runUntil([&] { return manager().onlineStatus() == status; }, seconds);
}

std::size_t ChatServiceFixture::peerCount(const std::string& event) const {
    std::size_t n = 0;
    for (const auto& r : m_peer->reports())
        n += r.value("event", "") == event;
    return n;
}

bool ChatServiceFixture::passWatchdogRounds(std::uint64_t rounds) {
    // Counted from the current round, since the counter is shared and does not start at zero for
    // each test.
    const auto target = ReConnectManager::rounds() + rounds;
    return platform::RunLoop::runUntil([&] { return ReConnectManager::rounds() >= target; },
                                       test::ChatPeer::kWaitSeconds) &&
           drainMainThread();
}

bool ChatServiceFixture::drainMainThread() {
    // Shared with the posted block, because after a timeout that block may still run when this
    // function has already returned.
    auto reached = std::make_shared<bool>(false);
    platform::RunLoop::post([reached] { *reached = true; });
    return platform::RunLoop::runUntil([&] { return *reached; }, test::ChatPeer::kWaitSeconds);
}

void ChatServiceFixture::holdRetries() {
    manager().setRetryScheduler([this](double seconds, std::function<void()> retry) {
        retries.push_back({seconds, std::move(retry)});
    });
}
