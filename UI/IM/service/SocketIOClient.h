#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "UI/IM/service/SocketIOPacket.h"
#include "platform/LifetimeGuard.h"

namespace platform {
class HttpClient;
class Timer;
class WebSocket;
} // namespace platform

class SocketIOClientDelegate;

// A socket.io 0.9 client over WebSocket: handshake, connect, heartbeats, events with
// acknowledgements. Lives on the main thread; one connection at a time, a new handshake for each.
class SocketIOClient final {
public:
    enum class State { Closed, Handshaking, Opening, Connected };
    using Ack = std::function<void(nlohmann::json args)>;
    // What became of an event handed to sendEvent.
    enum class Delivery { Sent, Queued, NotSent };

    // Seconds to wait for the server's connect packet once the handshake is done.
    static constexpr double kOpenTimeoutSeconds = 10;

    explicit SocketIOClient(SocketIOClientDelegate* delegate);
    ~SocketIOClient();
    SocketIOClient(const SocketIOClient&) = delete;
    SocketIOClient& operator=(const SocketIOClient&) = delete;

    // Does nothing while a connection is open or being opened. Secure: the handshake over HTTPS
    // and the WebSocket over WSS.
    void connectToHost(const std::string& host, int port, bool secure = false);
    // Closes without calling the delegate back; pending events and acks are dropped.
    void disconnect();

    State state() const { return m_state; }
    bool isConnected() const { return m_state == State::Connected; }
    bool isConnecting() const { return m_state == State::Handshaking || m_state == State::Opening; }

    // Sends the event with one argument. While the connection is being opened it waits until it
    // is open: onQueuedSent runs when it goes out, nothing runs when that connection fails.
    // NotSent when there is no connection.
    Delivery sendEvent(const std::string& name, const nlohmann::json& argument, Ack ack = {},
                       std::function<void()> onQueuedSent = {});

private:
    struct Pending {
        std::string name;
        nlohmann::json argument;
        Ack ack;
        std::function<void()> onSent;
    };

    void onHandshake(int status, const std::string& body);
    void onText(const std::string& frame);
    void onPacket(SocketIOPacket packet);
    void onOpened();
    bool transmit(const std::string& name, const nlohmann::json& argument, Ack ack);
    void armHeartbeat();
    // Ends the connection and tells the delegate why.
    void fail(const std::string& reason);
    void teardown();
    template <typename Fn> auto guarded(Fn fn);

    SocketIOClientDelegate* m_delegate;
    State m_state = State::Closed;
    std::string m_host;
    int m_port = 0;
    bool m_secure = false;
    double m_heartbeatTimeout = 0; // seconds; 0: the server sends no heartbeats
    std::unique_ptr<platform::HttpClient> m_http;
    std::shared_ptr<platform::WebSocket> m_socket;
    std::unique_ptr<platform::Timer> m_openTimer;
    std::unique_ptr<platform::Timer> m_heartbeatTimer;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, Ack> m_acks;
    std::vector<Pending> m_queue;
    std::uint64_t m_generation = 0; // bumped per connection; stale callbacks check it
    platform::LifetimeGuard m_life;  // callbacks hold a token
};
