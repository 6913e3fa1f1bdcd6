/*
 * Runs a chat peer on loopback next to the account fixture and points the shared configuration at
 * it. The configuration is set in SetUp, before a test can sign in, and emptied after the peer is
 * gone. Tests follow the chat client through its status and through the events the peer recorded.
 */
#include "tests/account/SessionFixture.h"

#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/ReConnectManager.h"
#include "app/state/GlobalSetting.h"
#include "platform/Configuration.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"

namespace test {

void SessionFixture::SetUp() {
    AccountFixture::SetUp();
    m_chat = std::make_unique<ChatPeer>();
    ASSERT_NE(m_chat->port(), 0) << "the chat peer did not start (node, npm install?)";
    platform::Configuration settings;
    settings.chatHost = "127.0.0.1";
    settings.chatPort = m_chat->port();
    settings.pushFallbackToken = std::string(64, 'f');
    platform::Configuration::setShared(settings);
}

void SessionFixture::TearDown() {
    // The watchdog stops before the disconnect, so that it cannot bring the connection back while
    // the rest is cleared.
    ReConnectManager::stopReconnetThread();
    IMMessageManager::shareMessageInstance().disconnect();
    IMMessageManager::shareMessageInstance().setPrompts({});
    for (const auto& alert : platform::AlertOverlay::visibleOverlays())
        alert->dismissWithClickedButtonIndex(0, false);
    gSetting().setLoginUser(nullptr);
    gSetting().imLinkManInfo().clear();
    gSetting().imGroupInfo().clear();
    gSetting().alumnsList().clear();
    // Lets work already queued on the run loop finish while the peer still exists.
    platform::RunLoop::runFor(0.05);
    m_chat.reset();
    platform::Configuration::setShared({});
    platform::RunLoop::setTimeScale(1);
    AccountFixture::TearDown();
}

bool SessionFixture::waitForChatStatus(const std::string& status, double timeoutSeconds) const {
    return platform::RunLoop::runUntil(
        [&] { return IMMessageManager::shareMessageInstance().onlineStatus() == status; },
        timeoutSeconds);
}

std::vector<std::string> SessionFixture::boundUsers() const {
    std::vector<std::string> users;
    // Events without an object as first argument are skipped; an object lacking user_id adds an
    // empty string.
    for (const auto& bind : m_chat->received("bind")) {
        const auto& args = bind.value("args", nlohmann::json::array());
        if (!args.empty() && args[0].is_object())
            users.push_back(args[0].value("user_id", ""));
    }
    return users;
}

} // namespace test
