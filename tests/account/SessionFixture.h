#pragma once

#include "tests/account/AccountFixture.h"
#include "tests/support/ChatPeer.h"

#include <memory>
#include <string>

namespace test {

// The account fixture with the socket.io chat service on loopback: the chat client, the chat
// store and the watchdog run for real. Each test ends signed out, offline, watchdog stopped.
class SessionFixture : public AccountFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Turns the run loop until the chat client's status is status.
    bool waitForChatStatus(const std::string& status, double timeoutSeconds = 10) const;
    // The user ids of the "bind" events the chat service received.
    std::vector<std::string> boundUsers() const;

    std::unique_ptr<ChatPeer> m_chat;
};

} // namespace test
