#pragma once

// The seam between platform::WebSocket and Qt WebSockets, which live in a module loaded with the
// first socket, so that they stay out of the app's start. Only plain C++ crosses it: the module
// links nothing of platform/.

#include <string>

namespace platform::detail {

// What a connection tells its socket, on the main thread.
class WebSocketEvents {
public:
    virtual ~WebSocketEvents() = default;
    virtual void connected() = 0;
    virtual void textReceived(const std::string& text) = 0;
    virtual void disconnected() = 0;
    virtual void failed() = 0;
};

// One connection attempt; made, used and destroyed on the main thread. Once destroyed it tells
// nothing more.
class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;
    virtual void open(const std::string& url) = 0; // a valid ws or wss URL
    virtual bool sendText(const std::string& text) = 0;
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    virtual std::string errorString() const = 0;
    virtual int closeCode() const = 0;
    virtual std::string closeReason() const = 0;

    // A new connection that tells events, owned by the caller; null (and a log line) when the
    // module is missing.
    static WebSocketConnection* make(WebSocketEvents& events);
};

// The module's one exported symbol: a new connection, owned by the caller.
using WebSocketEntry = WebSocketConnection* (*)(WebSocketEvents& events);
inline constexpr const char* kWebSocketEntryName = "ilanyi_websocket_connection";

} // namespace platform::detail
