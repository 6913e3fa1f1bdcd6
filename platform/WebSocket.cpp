#include "platform/WebSocket.h"

#include "platform/LifetimeGuard.h"
#include "platform/RunLoop.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QUrl>
#include <QWebSocket>

namespace platform {

struct WebSocket::Impl {
    WebSocket* owner = nullptr;
    QWebSocket* socket = nullptr; // main thread; deleted later, it may be inside its own signal
    LifetimeGuard lifetime;       // reset when the owner goes
    bool opened = false;
    bool failed = false; // one error per connection

    // Calls one of the owner's callbacks through a copy: the callback may destroy the owner.
    template <typename Callback, typename... Args>
    void call(Callback WebSocket::*member, Args&&... args) {
        const Callback callback = owner->*member;
        if (callback)
            callback(std::forward<Args>(args)...);
    }

    void fail(const std::string& error) {
        if (failed)
            return;
        failed = true;
        call(&WebSocket::onError, error);
    }

    void release() {
        if (!socket)
            return;
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        // While the application goes, its event queue is locked and takes no more posts.
        if (QCoreApplication::closingDown())
            delete socket;
        else
            socket->deleteLater();
        socket = nullptr;
    }

    void open(const std::string& url) {
        release();
        socket = new QWebSocket();
        opened = false;
        failed = false;
        QObject::connect(socket, &QWebSocket::connected, socket, lifetime.guard([this] {
            opened = true;
            call(&WebSocket::onOpen);
        }));
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         lifetime.guard([this](const QString& text) {
                             call(&WebSocket::onText, text.toStdString());
                         }));
        // A connection that never opened ends in one error, not in a close.
        QObject::connect(socket, &QWebSocket::disconnected, socket, lifetime.guard([this] {
            if (!socket)
                return;
            if (!opened) {
                fail(socket->errorString().toStdString());
                return;
            }
            opened = false;
            const int code = socket->closeCode();
            const std::string reason = socket->closeReason().toStdString();
            call(&WebSocket::onClose, code, reason);
        }));
        QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         socket, lifetime.guard([this] {
                             if (socket)
                                 fail(socket->errorString().toStdString());
                         }));
        const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
        const QString scheme = parsed.scheme().toLower();
        if (!parsed.isValid() || (scheme != "ws" && scheme != "wss") || parsed.host().isEmpty()) {
            // reported later, like every other failure
            RunLoop::post(lifetime.guard(
                [this, url] { call(&WebSocket::onError, "Invalid WebSocket URL: " + url); }));
            release();
            return;
        }
        socket->open(parsed);
    }
};

WebSocket::WebSocket() : m_impl(std::make_unique<Impl>()) {
    m_impl->owner = this;
}

WebSocket::~WebSocket() {
    m_impl->lifetime.reset();
    RunLoop::postAndWait([this] { m_impl->release(); });
}

void WebSocket::open(const std::string& url) {
    RunLoop::postAndWait([this, &url] { m_impl->open(url); });
}

bool WebSocket::sendText(const std::string& text) {
    bool sent = false;
    RunLoop::postAndWait([&] {
        if (isOpen())
            sent = m_impl->socket->sendTextMessage(QString::fromStdString(text)) >= 0;
    });
    return sent;
}

void WebSocket::close() {
    RunLoop::postAndWait([this] {
        if (m_impl->socket)
            m_impl->socket->close();
    });
}

bool WebSocket::isOpen() const {
    bool open = false;
    RunLoop::postAndWait([&] {
        open = m_impl->socket && m_impl->socket->state() == QAbstractSocket::ConnectedState;
    });
    return open;
}

} // namespace platform
