#pragma once

#include "platform/HttpNetwork.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace platform {

class DownloadFile;
class OneShotBody;
class SingleUseManagers;

// One request on the wire: sends it once (never again by itself: a connection that closes before
// the reply is a failure), follows the redirects it allows with a fresh request each, reads the
// answer into memory or a file, watches the time-out, the deadline and the body limit, and
// reports the outcome once. Each hop goes on a connection of its own, as its "Connection: close"
// asks: a network manager of its own that goes with it. Main thread only.
class HttpTransfer final : public detail::HttpWireTransfer {
public:
    using Outcome = detail::HttpOutcome;
    using Done = std::function<void(Outcome)>;

    // Sends at once; the time-out and the deadline start now. done runs later (never inside the
    // constructor), at most once; the owner may destroy the transfer inside it.
    HttpTransfer(SingleUseManagers& managers, const detail::HttpWireRequest& request, Done done,
                 HttpClient::Progress uploadProgress);
    ~HttpTransfer() override; // aborts silently when still running

    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

private:
    void send();
    void follow(int status, const QByteArray& location);
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void restartTimeout();
    void onTimeout();
    void fail(HttpError::Kind kind, std::string description);
    void complete(Outcome outcome);
    void detach();
    bool bodyIsComplete() const;

    SingleUseManagers& m_managers;
    QNetworkAccessManager* m_manager = nullptr; // of the hop on the wire
    QNetworkRequest m_request;                  // headers of every hop
    QByteArray m_verb;                          // of the next hop
    QByteArray m_body;                          // of the next hop
    QNetworkReply* m_reply = nullptr;           // deleted later: it may be inside its own signal
    OneShotBody* m_sentBody = nullptr;          // the body of m_reply, its child
    QTimer* m_timeout = nullptr;                // a child of the reply; never runs past m_deadline
    QUrl m_url; // where the request is now, after the redirects followed
    int m_redirects = 0;
    bool m_sameOriginOnly = false;
    int m_timeoutMs = 0;
    QDeadlineTimer m_deadline; // of the whole request, however the peer trickles
    Done m_done;
    HttpClient::Progress m_uploadProgress;
    std::unique_ptr<DownloadFile> m_file;
    bool m_writingFile = false;
    HttpResponse m_response;
    std::int64_t m_received = 0;
    std::vector<QMetaObject::Connection> m_connections;
};

} // namespace platform
