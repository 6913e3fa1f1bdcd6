#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UI/IM/service/IMMessageManager.h"
#include "platform/NotificationCenter.h"
#include "tests/support/ChatPeer.h"

// The chat client against the real socket.io chat service: the service on 127.0.0.1, the
// settings pointing at it, a signed-in user with two contacts (a friend and a class group), and
// the received-message notifications collected. Each test has a user id of its own.
class ChatServiceFixture : public ::testing::Test {
protected:
    using Messages = std::vector<std::shared_ptr<IMMessageObj>>;

    static constexpr const char* kDeviceToken = "0a1b2c3d";
    static constexpr const char* kFriendId = "9";
    static constexpr const char* kFriendName = "李四";
    static constexpr const char* kFriendHead = "/head/9.png";
    static constexpr const char* kGroupId = "2#17";
    static constexpr const char* kGroupName = "临床医学17级";
    static constexpr const char* kGroupHead = "/group/17.png";

    void SetUp() override;
    void TearDown() override;

    virtual test::ChatPeer::Options peerOptions() const { return {}; }

    static IMMessageManager& manager() { return IMMessageManager::shareMessageInstance(); }
    test::ChatPeer& peer() { return *m_peer; }
    const std::string& userId() const { return m_userId; }

    void signIn(const std::string& userId);
    // Connects and waits for the service to accept the sign-in.
    bool goOnline();
    bool waitForStatus(const std::string& status, double seconds = test::ChatPeer::kWaitSeconds);
    // How many times the service reported this event ("connection", "disconnect", ...).
    std::size_t peerCount(const std::string& event) const;
    // Waits until the watchdog has finished this many more rounds and the main thread has run
    // what they handed it.
    bool passWatchdogRounds(std::uint64_t rounds);
    // Turns the run loop until everything posted to the main thread so far has run.
    static bool drainMainThread();

    // Reconnects wait here, in order, until a test runs them.
    struct Retry {
        double seconds;
        std::function<void()> run;
    };
    void holdRetries();
    std::vector<Retry> retries;

    std::string fallbackToken() const { return std::string(64, 'f'); }

    std::vector<Messages> announced;

private:
    std::unique_ptr<test::ChatPeer> m_peer;
    std::string m_userId;
    platform::Observation m_observation;
};
