/*
 * Carries the public socket calls over to the main thread, where one connection at a time does the
 * work and reports back to Impl, which turns its events into the owner's callbacks. The public
 * calls wait for the posted work, so they may capture locals by reference and return its result.
 * Opening again drops the old connection and clears the flags kept for it.
 */
#include "platform/WebSocket.h"

#include "platform/LifetimeGuard.h"
#include "platform/ModuleLibrary.h"
#include "platform/RunLoop.h"
#include "platform/WebSocketConnection.h"

#include <QUrl>

namespace platform {

detail::WebSocketConnection* detail::WebSocketConnection::make(WebSocketEvents& events) {
    // Looked up once: the static keeps the entry, or the null of a failed lookup, for every later
    // socket of this process.
    static const auto entry = ModuleLibrary::entry<WebSocketEntry>(
        {.environment = "ILANYI_WEBSOCKET_MODULE",
         .fileName = "platform_websocket",
         .builtPath = ILANYI_WEBSOCKET_MODULE,
         .missing = "The WebSocket library could not be loaded"},
        kWebSocketEntryName);
    return entry ? entry(events) : nullptr;
}

struct WebSocket::Impl final : detail::WebSocketEvents {
    WebSocket* owner = nullptr;
    std::unique_ptr<detail::WebSocketConnection> socket; // main thread
    LifetimeGuard lifetime;                              // reset when the owner goes
    LifetimeGuard::Token live; // of the connection's time: its events stop when the owner goes
    bool opened = false;
    bool errorReported = false; // one error per connection

    // Calls one of the owner's callbacks through a copy: the callback may destroy the owner.
    template <typename Callback, typename... Args>
    void call(Callback WebSocket::*member, Args&&... args) {
        const Callback callback = owner->*member;
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    // Reported later, like every other failure.
    void failLater(const std::string& error) {
        RunLoop::post(lifetime.guard([this, error] { call(&WebSocket::onError, error); }));
    }

    // One broken attempt may arrive both as failed() and as disconnected(); the flag lets the
    // first through and drops the second.
    void fail(const std::string& error) {
        if (errorReported)
            return;
        errorReported = true;
        call(&WebSocket::onError, error);
    }

    void release() { socket.reset(); }

    void connected() override {
        if (live.expired())
            return;
        opened = true;
        call(&WebSocket::onOpen);
    }
    void textReceived(const std::string& text) override {
        if (!live.expired())
            call(&WebSocket::onText, text);
    }
    // A connection that never opened ends in one error, not in a close.
    void disconnected() override {
        if (live.expired() || !socket)
            return;
        if (!opened) {
            fail(socket->errorString());
            return;
        }
        opened = false;
        // Code and reason are copied out before the callback, which may destroy the owner and this
        // connection with it.
        const int code = socket->closeCode();
        const std::string reason = socket->closeReason();
        call(&WebSocket::onClose, code, reason);
    }
    void failed() override {
        if (!live.expired() && socket)
            fail(socket->errorString());
    }

    void open(const std::string& url) {
        // The old connection goes before the flags are cleared. Once destroyed it tells nothing
        // more, so no late event of it can be taken for one of the new connection.
        release();
        opened = false;
        errorReported = false;
        const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
        const QString scheme = parsed.scheme().toLower();
        // Checked before a connection is made, because its open() takes only a valid ws or wss
        // URL. The scheme was lowered above, so "WSS" passes too.
        if (!parsed.isValid() || (scheme != "ws" && scheme != "wss") || parsed.host().isEmpty()) {
            failLater("Invalid WebSocket URL: " + url);
            return;
        }
        live = lifetime.token();
        socket.reset(detail::WebSocketConnection::make(*this));
        if (!socket) {
            failLater(kUnavailable);
            return;
        }
        socket->open(url);
    }
};

WebSocket::WebSocket() : m_impl(std::make_unique<Impl>()) {
    m_impl->owner = this;
}

WebSocket::~WebSocket() {
    // The token has to expire first: whatever the connection still emits while it is torn down
    // then reaches no callback.
    m_impl->lifetime.reset();
    RunLoop::postAndWait([this] { m_impl->release(); });
}

void WebSocket::open(const std::string& url) {
    RunLoop::postAndWait([this, &url] { m_impl->open(url); });
}

bool WebSocket::sendText(const std::string& text) {
    bool sent = false;
    RunLoop::postAndWait([&] {
        if (m_impl->socket && m_impl->socket->isConnected())
            sent = m_impl->socket->sendText(text);
    });
    return sent;
}

void WebSocket::close() {
    RunLoop::postAndWait([this] {
        // The connection object stays after close(), so that its disconnected() can still bring
        // onClose with the code and reason.
        if (m_impl->socket)
            m_impl->socket->close();
    });
}

bool WebSocket::isOpen() const {
    bool open = false;
    RunLoop::postAndWait([&] { open = m_impl->socket && m_impl->socket->isConnected(); });
    return open;
}

} // namespace platform
