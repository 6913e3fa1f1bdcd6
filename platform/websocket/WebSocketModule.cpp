// Qt WebSockets behind the socket's seam (platform/WebSocketConnection.h).
#include "platform/WebSocketConnection.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QUrl>
#include <QWebSocket>

#include <memory>

namespace {

// Carries one WebSocket connection over Qt and hides it behind standard strings and callbacks. The
// constructor wires the socket's signals to the events object before anything is opened, so no
// early signal is missed. open() only starts connecting; the outcome arrives as a connected,
// failed or disconnected call. The events object is held by reference and must live as long as the
// connection.
class QtWebSocketConnection final : public platform::detail::WebSocketConnection {
public:
    explicit QtWebSocketConnection(platform::detail::WebSocketEvents& events)
        : m_socket(new QWebSocket()) {
        QObject::connect(m_socket, &QWebSocket::connected, m_socket,
                         [&events] { events.connected(); });
        QObject::connect(
            m_socket, &QWebSocket::textMessageReceived, m_socket,
            [&events](const QString& text) { events.textReceived(text.toStdString()); });
        QObject::connect(m_socket, &QWebSocket::disconnected, m_socket,
                         [&events] { events.disconnected(); });
        // In QWebSocket error names both a getter and a signal, so the overload is picked by its
        // argument. The code itself is not passed on; errorString() has the text.
        QObject::connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error),
                         m_socket, [&events] { events.failed(); });
    }

    // The socket may be inside its own signal: it goes later, silent.
    ~QtWebSocketConnection() override {
        // Cut before abort(), which can itself emit disconnected: the events object may be going
        // away too and must not be called from here.
        QObject::disconnect(m_socket, nullptr, nullptr, nullptr);
        m_socket->abort();
        // While the application goes, its event queue is locked and takes no more posts.
        if (QCoreApplication::closingDown())
            delete m_socket;
        else
            m_socket->deleteLater();
    }

    void open(const std::string& url) override {
        // Strict parsing leaves a malformed address invalid instead of repairing it by guesswork.
        m_socket->open(QUrl(QString::fromStdString(url), QUrl::StrictMode));
    }
    bool sendText(const std::string& text) override {
        return m_socket->sendTextMessage(QString::fromStdString(text)) >= 0;
    }
    void close() override { m_socket->close(); }
    bool isConnected() const override {
        return m_socket->state() == QAbstractSocket::ConnectedState;
    }
    std::string errorString() const override { return m_socket->errorString().toStdString(); }
    int closeCode() const override { return m_socket->closeCode(); }
    std::string closeReason() const override { return m_socket->closeReason().toStdString(); }

private:
    QWebSocket* m_socket;
};

} // namespace

extern "C" __attribute__((visibility("default"))) platform::detail::WebSocketConnection*
ilanyi_websocket_connection(platform::detail::WebSocketEvents& events) {
    // Each call makes a new connection, and the caller owns it and must delete it: a plain pointer
    // crosses the C entry, so release() gives up ownership here.
    return std::make_unique<QtWebSocketConnection>(events).release();
}
