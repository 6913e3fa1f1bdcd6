/*
 * Runs one socket.io connection at a time through its states: an HTTP handshake yields a session
 * id, a WebSocket opens with it, and the server's connect packet makes the client Connected.
 * Incoming frames are split into packets and lead to replies, acknowledgement callbacks or
 * delegate calls; outgoing events wait in a queue until the connection is open. Every end of a
 * connection passes through teardown, which raises the generation number so that callbacks of the
 * old connection do nothing.
 */
#include "UI/IM/service/SocketIOClient.h"

#include <algorithm>

#include "UI/IM/service/SocketIOClientDelegate.h"
#include "UI/IM/service/SocketIOHandshake.h"
#include "platform/Clock.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/WebSocket.h"

namespace {

// In seconds, before the run loop's time scale is applied.
constexpr double kHandshakeTimeoutSeconds = 10;

} // namespace

// Wraps a callback so that it runs only while this client and its current connection live.
template <typename Fn> auto SocketIOClient::guarded(Fn fn) {
    // The generation is copied when the callback is wrapped, so wrap after teardown has raised it.
    // The life token is tested first because after destruction m_generation must not be read.
    return [this, life = m_life.token(), generation = m_generation, fn](auto&&... args) {
        if (life.expired() || generation != m_generation)
            return;
        fn(std::forward<decltype(args)>(args)...);
    };
}

SocketIOClient::SocketIOClient(SocketIOClientDelegate* delegate)
    : m_delegate(delegate), m_http(std::make_unique<platform::HttpClient>(1)) {}

SocketIOClient::~SocketIOClient() {
    // Expires the tokens before any member goes, so a callback set off by destroying the socket or
    // a timer returns at once.
    m_life.reset();
}

void SocketIOClient::connectToHost(const std::string& host, int port, bool secure) {
    if (m_state != State::Closed)
        return;
    // Already closed, but this starts a new generation before the callbacks below are wrapped.
    teardown();
    m_host = host;
    m_port = port;
    m_secure = secure;
    m_state = State::Handshaking;
    // Milliseconds, so that each handshake gets its own URL: a clock reading of 1.5 s gives
    // t=1500.
    const auto now = static_cast<long long>(platform::Clock::now() * 1000);
    platform::HttpRequest request;
    request.url = std::string(secure ? "https://" : "http://") + host + ":" + std::to_string(port) +
                  "/socket.io/1/?t=" + std::to_string(now);
    request.timeoutSeconds = kHandshakeTimeoutSeconds; // the transfer scales it
    m_http->send(std::move(request), guarded([this](const platform::HttpResponse& r) {
                     onHandshake(r.status, r.body);
                 }),
                 guarded([this](const platform::HttpError& e) {
                     fail("handshake failed: " + e.description);
                 }));
}

void SocketIOClient::onHandshake(int status, const std::string& body) {
    if (status != 200) {
        fail("handshake refused: HTTP " + std::to_string(status));
        return;
    }
    SocketIOHandshake::Fault fault{};
    const auto handshake = SocketIOHandshake::parse(body, &fault);
    if (!handshake) {
        fail(fault == SocketIOHandshake::Fault::NoWebSocket ? "transport not supported"
                                                            : "handshake malformed");
        return;
    }
    // Stays 0 when the handshake gave no usable number, and armHeartbeat then sets no timer.
    m_heartbeatTimeout = handshake->heartbeatSeconds;
    m_state = State::Opening;
    m_socket = std::make_shared<platform::WebSocket>();
    // The handlers are in place before open, so no early event of the socket is missed.
    m_socket->onText = guarded([this](const std::string& text) { onText(text); });
    m_socket->onClose = guarded([this](int code, const std::string& reason) {
        fail("closed (" + std::to_string(code) + ") " + reason);
    });
    m_socket->onError = guarded([this](const std::string& error) {
        // The delegate hears of the error first, then of the disconnection through fail. If it
        // calls disconnect in onError, fail finds the state Closed and reports nothing more.
        if (m_delegate)
            m_delegate->onError(*this, error);
        fail(error);
    });
    m_openTimer = platform::Timer::scheduled(kOpenTimeoutSeconds, false,
                                             guarded([this] { fail("no connect packet"); }));
    m_socket->open(std::string(m_secure ? "wss://" : "ws://") + m_host + ":" +
                   std::to_string(m_port) + "/socket.io/1/websocket/" + handshake->sid);
}

void SocketIOClient::onText(const std::string& frame) {
    // Any frame counts as a sign of life, not just a heartbeat. While Opening this does nothing;
    // onOpened sets the first timer.
    armHeartbeat();
    auto generation = m_generation;
    for (const auto& text : SocketIOPacket::splitPayload(frame)) {
        auto packet = SocketIOPacket::decode(text);
        if (!packet) {
            platform::Log::debug("socket.io: skipped malformed packet");
            continue;
        }
        onPacket(std::move(*packet));
        // The generation also differs when a callback ended this connection and began another,
        // whose state is not Closed; the remaining packets belong to the old one.
        if (generation != m_generation || m_state == State::Closed)
            return; // the packet ended the connection
    }
}

void SocketIOClient::onPacket(SocketIOPacket packet) {
    using Type = SocketIOPacket::Type;
    if (!packet.endpoint.empty())
        return; // only the default namespace is used
    switch (packet.type) {
    case Type::Connect:
        // A repeated connect packet is ignored, so the queue is not sent twice.
        if (m_state == State::Opening)
            onOpened();
        break;
    case Type::Heartbeat:
        if (m_socket)
            m_socket->sendText(SocketIOPacket::heartbeat().encode());
        break;
    case Type::Event: {
        // An empty action by default, so the delegate can call it whether or not the event asked
        // for an acknowledgement.
        std::function<void()> acknowledge = [] {};
        if (packet.id) {
            SocketIOPacket ack;
            ack.type = Type::Ack;
            // For id 5 the data is "5+[]" when the event wants data back, else "5".
            ack.data = std::to_string(*packet.id) + (packet.ackWithData ? "+[]" : "");
            acknowledge = guarded([this, frame = ack.encode()] {
                if (m_socket)
                    m_socket->sendText(frame);
            });
        }
        if (m_delegate)
            m_delegate->didReceiveEvent(*this, packet.name, std::move(packet.args),
                                        std::move(acknowledge));
        break;
    }
    case Type::Ack: {
        auto found = m_acks.find(packet.ackId);
        if (found == m_acks.end())
            break;
        // Taken out of the map before it runs: the callback may disconnect, which clears m_acks,
        // and a repeated acknowledgement finds nothing.
        auto ack = std::move(found->second);
        m_acks.erase(found);
        if (ack)
            ack(std::move(packet.args));
        break;
    }
    case Type::Error:
        // The session goes on unless the server advises a new one
        platform::Log::debug("socket.io: error packet: " + packet.reason +
                             " advice: " + packet.advice);
        if (m_delegate)
            m_delegate->onError(*this, packet.reason);
        if (packet.advice == "reconnect")
            fail("server error: " + packet.reason);
        break;
    case Type::Disconnect:
        fail("server disconnected");
        break;
    default:
        break;
    }
}

void SocketIOClient::onOpened() {
    // Set before the delegate is told, so events it sends from socketIODidConnect go out at once,
    // ahead of the queued ones.
    m_state = State::Connected;
    if (m_openTimer)
        m_openTimer->invalidate();
    armHeartbeat();
    auto generation = m_generation;
    if (m_delegate)
        m_delegate->socketIODidConnect(*this);
    if (generation != m_generation)
        return;
    // Moved to a local, since a callback in the loop may end the connection and clear m_queue.
    auto queue = std::move(m_queue);
    m_queue.clear();
    for (auto& pending : queue) {
        if (generation != m_generation)
            return; // a callback ended the connection: the rest stays unsent
        // onSent is skipped when the socket refuses the frame.
        if (transmit(pending.name, pending.argument, std::move(pending.ack)) && pending.onSent)
            pending.onSent();
    }
}

SocketIOClient::Delivery SocketIOClient::sendEvent(const std::string& name,
                                                   const nlohmann::json& argument, Ack ack,
                                                   std::function<void()> onQueuedSent) {
    switch (m_state) {
    case State::Connected:
        return transmit(name, argument, std::move(ack)) ? Delivery::Sent : Delivery::NotSent;
    case State::Handshaking:
    case State::Opening:
        m_queue.push_back({name, argument, std::move(ack), std::move(onQueuedSent)});
        return Delivery::Queued;
    default:
        return Delivery::NotSent;
    }
}

bool SocketIOClient::transmit(const std::string& name, const nlohmann::json& argument, Ack ack) {
    auto id = m_nextId++;
    auto frame = SocketIOPacket::event(name, nlohmann::json::array({argument}), id).encode();
    if (!m_socket || !m_socket->sendText(frame))
        return false;
    // Stored just for a frame the socket took; a refused one uses up its id but leaves no entry
    // behind.
    m_acks[id] = std::move(ack);
    return true;
}

void SocketIOClient::armHeartbeat() {
    if (m_heartbeatTimeout <= 0 || m_state != State::Connected)
        return;
    // The server's clock is not scaled: wait its time-out in real seconds
    m_heartbeatTimer =
        platform::Timer::scheduled(m_heartbeatTimeout / platform::RunLoop::timeScale(), false,
                                   guarded([this] { fail("heartbeat timeout"); }));
}

void SocketIOClient::disconnect() {
    if (m_state == State::Connected)
        m_socket->sendText(SocketIOPacket::disconnect().encode());
    teardown();
}

void SocketIOClient::fail(const std::string& reason) {
    if (m_state == State::Closed)
        return;
    platform::Log::debug("socket.io: connection ended: " + reason);
    // Before the delegate call, so the delegate can connect again from inside it.
    teardown();
    if (m_delegate)
        m_delegate->socketIODidDisconnect(*this, reason);
}

void SocketIOClient::teardown() {
    // Raised first, so that the close below cannot come back through onClose. A handshake request
    // still under way is not cancelled; its answer is dropped by this number too.
    ++m_generation;
    m_state = State::Closed;
    if (m_openTimer)
        m_openTimer->invalidate();
    if (m_heartbeatTimer)
        m_heartbeatTimer->invalidate();
    m_acks.clear();
    m_queue.clear();
    // Ids count per connection; starting over is possible because m_acks is empty.
    m_nextId = 1;
    if (m_socket) {
        // Not destroyed here: this may run inside one of its own callbacks.
        auto retired = std::move(m_socket);
        retired->close();
        platform::RunLoop::post([retired] {});
    }
}
