// The socket.io client against the real socket.io 0.9 server (tools/chat-peer).
#include "UI/IM/service/SocketIOClient.h"
#include "UI/IM/service/SocketIOClientDelegate.h"
#include "platform/RunLoop.h"
#include "tests/support/ChatPeer.h"
#include "tests/support/HttpStandin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Keeps what the client reports, in the order it arrives, so that tests can check counts and texts
// afterwards. The callbacks do nothing but record, except didReceiveEvent, which also decides when
// the acknowledgement goes out.
class RecordingSocketDelegate final : public SocketIOClientDelegate {
public:
    int connects = 0;
    std::vector<std::string> disconnects;
    std::vector<std::pair<std::string, nlohmann::json>> events;
    std::vector<std::string> errors;
    // Events other than these are acknowledged at once
    std::vector<std::string> heldEvents;
    // One entry for each held event, in order of arrival. Nothing here calls them: the test does,
    // once it wants the acknowledgement sent.
    std::vector<std::function<void()>> heldAcks;

    void socketIODidConnect(SocketIOClient&) override { ++connects; }
    void socketIODidDisconnect(SocketIOClient&, const std::string& reason) override {
        disconnects.push_back(reason);
    }
    void didReceiveEvent(SocketIOClient&, const std::string& name, nlohmann::json args,
                         std::function<void()> acknowledge) override {
        events.emplace_back(name, std::move(args));
        if (std::find(heldEvents.begin(), heldEvents.end(), name) != heldEvents.end())
            heldAcks.push_back(std::move(acknowledge));
        else
            acknowledge();
    }
    void onError(SocketIOClient&, const std::string& error) override { errors.push_back(error); }
};

// The peer is started by each test that needs it and not in SetUp, so tests that talk to an
// HttpStandin run without node.
class SocketIOClientInteropTest : public ::testing::Test {
protected:
    // The time scale is static and outlives the test, so it goes back to 1 even when the test gave
    // up early.
    void TearDown() override { platform::RunLoop::setTimeScale(1); }

    // A failed ASSERT returns from this helper alone, not from the test. Callers therefore wrap it
    // in ASSERT_NO_FATAL_FAILURE, or they would go on to use a peer without a port.
    void startPeer(test::ChatPeer::Options options = {}) {
        m_peer = std::make_unique<test::ChatPeer>(options);
        ASSERT_NE(m_peer->port(), 0) << "the chat peer did not start (node, npm install?)";
    }
    test::ChatPeer& peer() { return *m_peer; }

    // Runs the loop while waiting, because the client makes its progress on it. False means the
    // wait ran out. Tests also call it while an attempt is already under way, and count on that
    // attempt carrying on.
    bool connect() {
        m_client.connectToHost("127.0.0.1", m_peer->port());
        return platform::RunLoop::runUntil([&] { return m_client.isConnected(); },
                                           test::ChatPeer::kWaitSeconds);
    }
    // The count covers everything since the list was last cleared, not just new reports: a test
    // that has seen one end waits for 2 next, or clears the list first.
    bool waitForDisconnects(std::size_t count, double seconds = test::ChatPeer::kWaitSeconds) {
        return platform::RunLoop::runUntil([&] { return delegate.disconnects.size() >= count; },
                                           seconds);
    }
    // Counts the reports already in and waits for nothing, so an expected zero means something
    // only after the peer has had time to report, for example after sync().
    std::size_t peerCount(const std::string& event) const {
        std::size_t n = 0;
        for (const auto& r : m_peer->reports())
            n += r.value("event", "") == event;
        return n;
    }

    RecordingSocketDelegate delegate;
    // Members are destroyed in reverse order: first the peer, then this client, then the delegate
    // it points to. Moving the delegate below the client would leave the client with a dangling
    // pointer during teardown.
    SocketIOClient m_client{&delegate};

private:
    std::unique_ptr<test::ChatPeer> m_peer;
};

TEST_F(SocketIOClientInteropTest, OpensOnTheConnectPacketAndExchangesEventsWithAcks) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    m_client.connectToHost("127.0.0.1", peer().port());
    EXPECT_TRUE(m_client.isConnecting());
    // This asks for the same host a second time while the first attempt is still opening. The
    // single connect counted below shows that the two requests led to one session.
    ASSERT_TRUE(connect());
    EXPECT_EQ(delegate.connects, 1);
    ASSERT_TRUE(peer().waitFor([](const auto& r) { return r.value("event", "") == "connection"; }));

    nlohmann::json ackArgs;
    bool acked = false;
    // Quotes, a colon, apostrophes and non-ASCII text would come back changed if the frame were
    // cut at the wrong colon or the JSON were not escaped.
    const nlohmann::json argument = {{"user_id", "7"}, {"name", "张三 \"x\":'y'"}};
    EXPECT_EQ(m_client.sendEvent("bind", argument,
                                 [&](nlohmann::json args) {
                                     ackArgs = args;
                                     acked = true;
                                 }),
              SocketIOClient::Delivery::Sent);
    auto bind = peer().waitForReceived("bind");
    ASSERT_TRUE(bind);
    // The client wraps the one argument in an array, since socket.io events carry a list of
    // arguments.
    EXPECT_EQ((*bind)["args"], nlohmann::json::array({argument}));
    EXPECT_TRUE((*bind)["ack"].get<bool>());
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return acked; }, test::ChatPeer::kWaitSeconds));
    EXPECT_EQ(ackArgs, nlohmann::json::parse(R"([{"success":1}])"));

    // The outer array is the argument list, and its single argument is again an array of messages.
    // Each message holds JSON as text, so its quotes are escaped twice on the way. The delegate
    // must get the whole list, not the first argument.
    const auto list = nlohmann::json::parse(R"([[{"from_user_id":"9","msg":"{\"mt\":\"1\"}"}]])");
    ASSERT_TRUE(peer().emit("msg", list));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !delegate.events.empty(); },
                                            test::ChatPeer::kWaitSeconds));
    EXPECT_EQ(delegate.events[0].first, "msg");
    EXPECT_EQ(delegate.events[0].second, list);
    EXPECT_TRUE(delegate.disconnects.empty());
}

TEST_F(SocketIOClientInteropTest, EchoesHeartbeatsOverASessionLongerThanTheServersTimeOut) {
    // The client's own heartbeat wait follows the server's clock, not the run loop's time scale
    platform::RunLoop::setTimeScale(0.1);
    ASSERT_NO_FATAL_FAILURE(
        startPeer({.heartbeatInterval = 1, .heartbeatTimeout = 2, .closeTimeout = 2}));
    ASSERT_TRUE(connect());
    platform::RunLoop::runFor(3);
    EXPECT_TRUE(m_client.isConnected());
    EXPECT_TRUE(delegate.disconnects.empty());
    EXPECT_EQ(peerCount("disconnect"), 0u);
    // Sending an event shows that the session still carries traffic and does not merely look open.
    EXPECT_EQ(m_client.sendEvent("ping", nlohmann::json::object()), SocketIOClient::Delivery::Sent);
    EXPECT_TRUE(peer().waitForReceived("ping"));
}

TEST_F(SocketIOClientInteropTest, AStaleSessionEndsTheConnectionAndTheNextOneHandshakesAnew) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    // The command has to reach the peer before the client connects, as it changes how the peer
    // treats the next session.
    ASSERT_TRUE(peer().command({{"cmd", "stale"}}));
    m_client.connectToHost("127.0.0.1", peer().port());
    ASSERT_TRUE(waitForDisconnects(1));
    EXPECT_NE(delegate.disconnects[0].find("client not handshaken"), std::string::npos)
        << delegate.disconnects[0];
    // The session ended before its connect packet, so the delegate hears of an end without ever
    // having heard of a start.
    EXPECT_EQ(delegate.connects, 0);

    ASSERT_TRUE(connect());
    auto forgot = peer().waitFor([](const auto& r) { return r.value("event", "") == "forgot"; });
    auto connection =
        peer().waitFor([](const auto& r) { return r.value("event", "") == "connection"; });
    ASSERT_TRUE(forgot && connection);
    // Different ids prove that the second attempt made a handshake of its own and did not reuse
    // the id the server had dropped.
    EXPECT_NE((*forgot)["sid"], (*connection)["sid"]);
}

TEST_F(SocketIOClientInteropTest, EveryWayTheServerEndsASessionIsReportedOnceAndRecoverable) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    ASSERT_TRUE(connect());
    // Each round ends with a new connection, which is the open session the next command needs.
    for (const char* command : {"drop", "disconnect", "cut"}) {
        SCOPED_TRACE(command);
        delegate.disconnects.clear();
        ASSERT_TRUE(peer().command({{"cmd", command}}));
        ASSERT_TRUE(waitForDisconnects(1));
        EXPECT_EQ(m_client.state(), SocketIOClient::State::Closed);
        // A closed client refuses the event at once. Queueing is for a session that is still
        // opening.
        EXPECT_EQ(m_client.sendEvent("late", nlohmann::json::object()),
                  SocketIOClient::Delivery::NotSent);
        // The next session opens with no second report of this one's end
        ASSERT_TRUE(connect());
        EXPECT_EQ(delegate.disconnects.size(), 1u);
    }
}

TEST_F(SocketIOClientInteropTest, ComesBackWhenTheKilledServerIsRestarted) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    ASSERT_TRUE(connect());
    peer().kill();
    ASSERT_TRUE(waitForDisconnects(1));

    // While the server is down the handshake fails
    m_client.connectToHost("127.0.0.1", peer().port());
    // The list still holds the end caused by the kill, so the failed handshake is the second
    // entry, at index 1.
    ASSERT_TRUE(waitForDisconnects(2));
    EXPECT_NE(delegate.disconnects[1].find("handshake"), std::string::npos);

    ASSERT_TRUE(peer().restart());
    ASSERT_TRUE(connect());
    EXPECT_EQ(m_client.sendEvent("bind", nlohmann::json::object()), SocketIOClient::Delivery::Sent);
    EXPECT_TRUE(peer().waitForReceived("bind"));
}

TEST_F(SocketIOClientInteropTest, QueuedEventsGoOutInOrderOnceOpenAndAreDroppedWhenOpeningFails) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    std::vector<std::string> sent;
    // The empty third argument means no acknowledgement is wanted, and the last one runs when the
    // event has gone out. That happens after this helper returned, so the name is copied into the
    // callback, while the list outlives it and is taken by reference.
    auto queue = [&](const std::string& name) {
        return m_client.sendEvent(name, {{"n", name}}, {}, [&sent, name] { sent.push_back(name); });
    };

    // Opening fails: nothing queued goes out, nothing is reported sent
    ASSERT_TRUE(peer().command({{"cmd", "stale"}}));
    m_client.connectToHost("127.0.0.1", peer().port());
    EXPECT_EQ(queue("lost"), SocketIOClient::Delivery::Queued);
    ASSERT_TRUE(waitForDisconnects(1));

    m_client.connectToHost("127.0.0.1", peer().port());
    EXPECT_EQ(queue("first"), SocketIOClient::Delivery::Queued);
    EXPECT_EQ(queue("second"), SocketIOClient::Delivery::Queued);
    ASSERT_TRUE(connect());
    // Events leave in order, so once "second" is in, "first" is too, and "lost" would have come
    // before both had it survived the failed opening.
    ASSERT_TRUE(peer().waitForReceived("second"));
    EXPECT_EQ(sent, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(peer().received("lost").empty());
    EXPECT_EQ(peer().received("first").at(0)["args"], nlohmann::json::parse(R"([{"n":"first"}])"));
}

TEST_F(SocketIOClientInteropTest, ServersThatSayNothingTimeOutOnTheRunLoopsScale) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    // A first session warms the server up: its first handshake may take a while
    ASSERT_TRUE(connect());
    // Ending the session from this side adds no entry to the list: the first entry checked below
    // is already the time-out.
    m_client.disconnect();
    // Ten-second waits become two seconds; waiting less than the unscaled ten shows the scale
    // applies, with room to spare on a loaded machine
    platform::RunLoop::setTimeScale(0.2);
    constexpr double kWithinUnscaled = 8;
    ASSERT_TRUE(peer().command({{"cmd", "silent"}, {"on", true}}));
    std::vector<std::string> sent;
    m_client.connectToHost("127.0.0.1", peer().port());
    m_client.sendEvent("bind", nlohmann::json::object(), {}, [&] { sent.push_back("bind"); });
    ASSERT_TRUE(waitForDisconnects(1, kWithinUnscaled));
    EXPECT_NE(delegate.disconnects[0].find("no connect packet"), std::string::npos);
    EXPECT_TRUE(sent.empty());

    // A handshake that is never answered
    test::HttpStandin mute;
    // The handler blocks, so the request is accepted but gets no answer until release() at the end
    // lets the handler return.
    mute.on("/socket.io/1/", [&](const auto&) {
        mute.holdUntilReleased();
        return test::Reply::text("");
    });
    m_client.connectToHost("127.0.0.1", mute.port());
    ASSERT_TRUE(waitForDisconnects(2, kWithinUnscaled));
    EXPECT_NE(delegate.disconnects[1].find("handshake"), std::string::npos);
    mute.release();
}

TEST_F(SocketIOClientInteropTest, RefusesHandshakesItCannotUse) {
    // Each row has one defect: no websocket among the transports, no fields at all, an empty
    // session id, and a good body under a failing status, which shows that the status counts
    // whatever the body says.
    const struct {
        int status;
        const char* body;
        const char* reason;
    } cases[] = {
        {200, "sid1:60:60:xhr-polling,jsonp-polling", "transport not supported"},
        {200, "garbage", "handshake malformed"},
        {200, ":60:60:websocket", "handshake malformed"},
        {500, "sid1:60:60:websocket", "HTTP 500"},
    };
    test::HttpStandin server;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        delegate.disconnects.clear();
        // Registering the path again has to replace the reply of the round before.
        server.on("/socket.io/1/",
                  [&](const auto&) { return test::Reply::text(c.body, c.status); });
        m_client.connectToHost("127.0.0.1", server.port());
        ASSERT_TRUE(waitForDisconnects(1));
        EXPECT_NE(delegate.disconnects[0].find(c.reason), std::string::npos)
            << delegate.disconnects[0];
        EXPECT_EQ(m_client.state(), SocketIOClient::State::Closed);
    }
}

TEST_F(SocketIOClientInteropTest, AnEventIsAcknowledgedWhenTheDelegateSaysSo) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    ASSERT_TRUE(connect());
    delegate.heldEvents = {"msg"};
    ASSERT_TRUE(peer().command(
        {{"cmd", "emit"}, {"name", "msg"}, {"args", nlohmann::json::array({1})}, {"ack", true}}));
    // An acknowledgement sent too early would have been reported before this round trip came back,
    // which gives the zero below its meaning.
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(peerCount("acked"), 0u);
    ASSERT_EQ(delegate.heldAcks.size(), 1u);
    // Called long after didReceiveEvent returned: the callback must stay usable on its own.
    delegate.heldAcks[0]();
    EXPECT_TRUE(peer().waitFor([](const auto& r) { return r.value("event", "") == "acked"; }));
}

TEST_F(SocketIOClientInteropTest, AnErrorPacketEndsTheSessionOnlyWhenItAdvisesReconnecting) {
    ASSERT_NO_FATAL_FAILURE(startPeer());
    ASSERT_TRUE(connect());
    // The order matters: the first packet leaves the session open, and the second needs that open
    // session in order to end it.
    const struct {
        const char* advice;
        bool ends;
    } cases[] = {{"", false}, {"reconnect", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advice);
        delegate.errors.clear();
        ASSERT_TRUE(
            peer().command({{"cmd", "error"}, {"reason", "unauthorized"}, {"advice", c.advice}}));
        // An expected end can be waited for. That nothing ended can only be checked after a round
        // trip that follows the error packet.
        if (c.ends)
            ASSERT_TRUE(waitForDisconnects(1));
        else
            ASSERT_TRUE(peer().sync());
        EXPECT_EQ(delegate.errors, std::vector<std::string>{"unauthorized"});
        EXPECT_EQ(m_client.isConnected(), !c.ends);
        EXPECT_EQ(delegate.disconnects.size(), c.ends ? 1u : 0u);
    }
}

TEST_F(SocketIOClientInteropTest, ASecureConnectionSpeaksTlsFromTheHandshakeOn) {
    test::HttpStandin plain;
    plain.on("/socket.io/1/",
             [](const auto&) { return test::Reply::text("sid1:60:60:websocket"); });
    m_client.connectToHost("127.0.0.1", plain.port(), true);
    ASSERT_TRUE(waitForDisconnects(1));
    EXPECT_NE(delegate.disconnects[0].find("handshake failed"), std::string::npos)
        << delegate.disconnects[0];
    EXPECT_EQ(plain.requestCount(), 0u) << "nothing in plain text";

    m_client.connectToHost("127.0.0.1", plain.port());
    ASSERT_TRUE(waitForDisconnects(2));
    EXPECT_GT(plain.requestCount(), 0u);
}

} // namespace
