/*
 * Runs a WebSocket against an echo server in the same process and records its callbacks as strings
 * in order. Waiting turns the run loop until enough events have arrived, so handlers must be
 * attached before open and each wait counts the events since the start of the test. The tests
 * cover a full exchange with reopening, failures to connect, and destruction while traffic is
 * pending.
 */
#include "platform/WebSocket.h"
#include "platform/RunLoop.h"

#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::RunLoop;
using platform::WebSocket;

namespace {
// A loopback server that echoes text frames; "bye" makes it close with code 4000.
class EchoServer final {
public:
    // Port 0 lets the system pick a free port, which url() reads back, so test runs do not collide
    // on a fixed number.
    EchoServer() : m_server("echo", QWebSocketServer::NonSecureMode) {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QWebSocketServer::newConnection, &m_server, [this] {
            // The server hands its sockets over: each goes when it closes, or with the server.
            QWebSocket* peer = m_server.nextPendingConnection();
            peer->setParent(&m_server);
            QObject::connect(peer, &QWebSocket::disconnected, peer, &QObject::deleteLater);
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                             [peer](const QString& text) {
                                 if (text == "bye")
                                     peer->close(QWebSocketProtocol::CloseCode(4000), "再见");
                                 else
                                     peer->sendTextMessage(text);
                             });
        });
    }
    std::string url() const { return "ws://127.0.0.1:" + std::to_string(m_server.serverPort()); }
    // Stops listening; the port number noted beforehand then refuses connections.
    void stop() { m_server.close(); }

private:
    QWebSocketServer m_server;
};

// What a socket reported, in order.
struct Events {
    std::vector<std::string> list;
    // Sticks at false once a single event arrives off the main thread, however many good ones
    // follow.
    bool onMainThread = true;

    // The handlers capture this Events object, so it must stay in place and outlive the socket's
    // last callback.
    void watch(WebSocket& socket) {
        socket.onOpen = [this] { add("open"); };
        socket.onText = [this](const std::string& text) { add("text " + text); };
        socket.onClose = [this](int code, const std::string& reason) {
            add("close " + std::to_string(code) + " " + reason);
        };
        socket.onError = [this](const std::string&) { add("error"); };
    }
    void add(const std::string& event) {
        onMainThread = onMainThread && RunLoop::isMainThread();
        list.push_back(event);
    }
    // Counts from the start of the list, not from the previous call. It is also content with more
    // events than asked for, so the tests compare the list itself to catch extras.
    bool waitFor(std::size_t count) {
        return RunLoop::runUntil([&] { return list.size() >= count; }, 10);
    }
};
} // namespace

TEST(WebSocket, OpensExchangesTextAndClosesOnTheMainThread) {
    EchoServer server;
    WebSocket socket;
    Events events;
    events.watch(socket);
    // Sending before open reports false and leaves no event, or the list compared below would not
    // start with "open".
    EXPECT_FALSE(socket.sendText("too early"));
    socket.open(server.url());
    ASSERT_TRUE(events.waitFor(1));
    EXPECT_TRUE(socket.isOpen());
    EXPECT_TRUE(socket.sendText("5:::{\"name\":\"say\",\"args\":[\"你好\"]}"));
    ASSERT_TRUE(events.waitFor(2));
    // The server answers this with a close instead of an echo, so the third event carries its code
    // and reason: "close 4000 再见".
    EXPECT_TRUE(socket.sendText("bye"));
    ASSERT_TRUE(events.waitFor(3));
    EXPECT_EQ(events.list,
              (std::vector<std::string>{"open", "text 5:::{\"name\":\"say\",\"args\":[\"你好\"]}",
                                        "close 4000 再见"}));
    EXPECT_TRUE(events.onMainThread);
    EXPECT_FALSE(socket.isOpen());

    socket.open(server.url()); // a closed socket opens again
    ASSERT_TRUE(events.waitFor(4));
    socket.close();
    ASSERT_TRUE(events.waitFor(5));
    // Only the start is compared: a close from this side reports the normal code 1000, and the
    // reason text after it is left open.
    EXPECT_EQ(events.list.back().rfind("close 1000", 0), 0u) << events.list.back();
}

TEST(WebSocket, FailuresReachOnError) {
    EchoServer server;
    // The address is taken while the server still listens, then the server stops, which leaves a
    // well-formed URL that nobody answers.
    const std::string refused = server.url();
    server.stop();
    // Three ways to fail: a refused connection, text that is no URL, and a URL whose scheme is not
    // a WebSocket one.
    for (const std::string& url : {refused, std::string("not a url"), std::string("http://x")}) {
        SCOPED_TRACE(url);
        WebSocket socket;
        Events events;
        events.watch(socket);
        socket.open(url);
        ASSERT_TRUE(events.waitFor(1));
        // Time for a second report to show up; without it the count of one error would prove
        // little.
        RunLoop::runFor(0.1);
        EXPECT_EQ(events.list.front(), "error");
        EXPECT_EQ(std::count(events.list.begin(), events.list.end(), "error"), 1);
        EXPECT_FALSE(socket.isOpen());
    }
}

TEST(WebSocket, DestroyedSocketCallsNothingBack) {
    EchoServer server;
    Events events;
    auto socket = std::make_unique<WebSocket>();
    events.watch(*socket);
    socket->open(server.url());
    ASSERT_TRUE(events.waitFor(1));
    socket->sendText("echo me");
    // The echo may still be on its way. Events outlives the socket, so a late callback would be
    // recorded as a further entry and not go unnoticed.
    socket.reset();
    auto inCallback = std::make_unique<WebSocket>(); // may destroy itself from a callback
    // The socket goes away while its own onOpen is running, so the code that calls the handler
    // must not touch the socket afterwards.
    inCallback->onOpen = [&] { inCallback.reset(); };
    inCallback->open(server.url());
    ASSERT_TRUE(RunLoop::runUntil([&] { return !inCallback; }, 10));
    RunLoop::runFor(0.2);
    EXPECT_EQ(events.list, std::vector<std::string>{"open"});
}
