/*
 * Runs one HTTP request from sending to a single outcome, following redirects itself. The
 * constructor prepares the request and sends it; the reply's signals then drive the rest: headers
 * may start a redirect or stop an oversized body, data goes to memory or to the download file, and
 * the end checks and delivers the response. Each redirect detaches the old reply and sends anew
 * with the same counters and deadline. Success and failure both end in complete, which calls the
 * callback once, while destroying the transfer cancels it without a call.
 */
#include "platform/http/HttpTransfer.h"

#include "platform/HttpUrl.h"
#include "platform/http/DownloadFile.h"
#include "platform/http/OneShotBody.h"
#include "platform/http/SingleUseManagers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace platform {
namespace {
// Qt reports 4xx and 5xx statuses as content and server errors: those are HTTP answers. Any
// other error (transport, protocol, a body that fails to decompress) is a failure.
bool isHttpAnswer(QNetworkReply::NetworkError error, int status) {
    // A 404 arrives as error 203 and a 500 as error 401, both of them answers. The status is
    // needed as well: an error from the same ranges beside a status of 200 means that the body
    // went wrong.
    const int code = error;
    return code == QNetworkReply::NoError ||
           (status >= 400 && ((code >= 201 && code <= 299) || (code >= 401 && code <= 499)));
}

// As many as a browser follows.
constexpr int kMaxRedirects = 20;

// Other 3xx statuses, such as 304, are not followed and reach the caller as ordinary answers.
bool isFollowedRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Fills in the default port, so that an https URL without a port and one with :443 count as the
// same origin.
int portOf(const QUrl& url) {
    return url.port(url.scheme().toLower() == "https" ? 443 : 80);
}

bool sameOrigin(const QUrl& from, const QUrl& to) {
    return from.scheme().toLower() == to.scheme().toLower() &&
           from.host().toLower() == to.host().toLower() && portOf(from) == portOf(to);
}

// http or https to https, or http to http.
bool noLessSafe(const QUrl& from, const QUrl& to) {
    const QString scheme = to.scheme().toLower();
    return scheme == "https" || (scheme == "http" && from.scheme().toLower() == "http");
}

std::optional<std::int64_t> rangeStart(const QByteArray& contentRange) {
    // "bytes START-END/TOTAL"
    const QByteArray value = contentRange.trimmed();
    if (!value.startsWith("bytes "))
        return std::nullopt;
    bool ok = false;
    const qint64 start = value.mid(6, value.indexOf('-') - 6).trimmed().toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(start) : std::nullopt;
}
} // namespace

HttpTransfer::HttpTransfer(SingleUseManagers& managers, const detail::HttpWireRequest& request,
                           Done done, HttpClient::Progress uploadProgress)
    : m_managers(managers), m_timeoutMs(request.timeoutMs),
      m_deadline(request.deadlineMs, Qt::PreciseTimer), m_done(std::move(done)),
      m_uploadProgress(std::move(uploadProgress)) {
    // The deadline is already running from the initializers above, so it covers all redirects
    // together and not each request by itself.
    m_url = detail::toQUrl(request.url);
    m_request.setRawHeader("Connection", "close");
    // Each redirect is judged and sent again here (follow), as a request of its own.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::ManualRedirectPolicy);
    // A post stays on its origin even if the caller did not ask for that, because a 307 or 308
    // would carry its body along.
    m_sameOriginOnly = request.sameOriginRedirects || request.post;
    for (const auto& [name, value] : request.headers)
        m_request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (request.downloadTo) {
        m_file = std::make_unique<DownloadFile>(*request.downloadTo, request.allowResume);
        // ranges of a compressed body would not fit the partial file
        m_request.setRawHeader("Accept-Encoding", "identity");
        if (m_file->resumeOffset() > 0)
            m_request.setRawHeader("Range",
                                   "bytes=" + QByteArray::number(m_file->resumeOffset()) + "-");
    }
    m_verb = request.post ? "POST" : "GET";
    m_body = QByteArray::fromStdString(request.body);
    send();
}

void HttpTransfer::send() {
    // The URL is set on a copy; m_request keeps the headers and attributes for the next redirect.
    QNetworkRequest request = m_request;
    request.setUrl(m_url);
    // Every request, a GET too, goes with a body that cannot be sent twice.
    auto* body = new OneShotBody(m_body, nullptr);
    m_manager = m_managers.make();
    m_reply = m_manager->sendCustomRequest(request, m_verb, body);
    // The reply exists only after the call that takes the body, so the body gets its parent here
    // and is then deleted together with the reply.
    body->setParent(m_reply);
    m_sentBody = body;
    m_timeout = new QTimer(m_reply);
    m_timeout->setSingleShot(true);
    m_timeout->setTimerType(Qt::PreciseTimer);

    m_connections = {
        QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_reply,
                         [this] { onMetaData(); }),
        QObject::connect(m_reply, &QNetworkReply::readyRead, m_reply, [this] { onReadyRead(); }),
        QObject::connect(m_reply, &QNetworkReply::finished, m_reply, [this] { onFinished(); }),
        QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_reply,
                         [this] { restartTimeout(); }),
        QObject::connect(m_reply, &QNetworkReply::uploadProgress, m_reply,
                         [this](qint64 sent, qint64 total) {
                             restartTimeout();
                             // A total of 0 or -1 gives no proportion to show, so it restarts the
                             // time-out but is not passed on.
                             if (m_uploadProgress && total > 0)
                                 m_uploadProgress(sent, total);
                         }),
        QObject::connect(m_timeout, &QTimer::timeout, m_reply, [this] { onTimeout(); }),
    };
    restartTimeout();
}

HttpTransfer::~HttpTransfer() {
    detach();
}

// Lets go of the current reply without an outcome, for a redirect, an end or a cancellation.
// Calling it again does nothing, as m_reply is null by then.
void HttpTransfer::detach() {
    if (!m_reply)
        return;
    // abort() emits finished, so the signals are cut first; otherwise onFinished would run in the
    // middle of this.
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    m_timeout->stop();
    if (!m_reply->isFinished())
        m_reply->abort();
    // This may run inside a signal of this very reply, which therefore must not be deleted at
    // once.
    m_reply->deleteLater();
    SingleUseManagers::retire(m_manager);
    m_manager = nullptr;
    m_reply = nullptr;
    m_sentBody = nullptr;
    m_timeout = nullptr;
}

// Each sign of progress gives the peer another time-out, but never past the deadline.
void HttpTransfer::restartTimeout() {
    // With a time-out of 30000 ms and 5000 ms left to the deadline, the timer is set to 5000.
    if (m_timeout)
        m_timeout->start(
            static_cast<int>(std::min<qint64>(m_timeoutMs, m_deadline.remainingTime())));
}

void HttpTransfer::onTimeout() {
    fail(HttpError::Kind::Timeout, m_deadline.hasExpired()
                                       ? "The reply did not arrive whole by the request's deadline"
                                       : "The request timed out");
}

void HttpTransfer::follow(int status, const QByteArray& location) {
    // A relative Location such as "/next" takes scheme and host from the current URL, not from the
    // first one.
    const QUrl target = m_url.resolved(QUrl(QString::fromUtf8(location), QUrl::TolerantMode));
    // The twentieth redirect is still followed; the twenty-first fails.
    if (++m_redirects > kMaxRedirects) {
        fail(HttpError::Kind::Redirect, "Too many redirects");
        return;
    }
    // Without the same-origin rule another host is allowed, but a step from https down to http is
    // not.
    if (!detail::isValidHttpUrl(target) ||
        !(m_sameOriginOnly ? sameOrigin(m_url, target) : noLessSafe(m_url, target))) {
        fail(HttpError::Kind::Redirect, "The redirect leaves the allowed origin");
        return;
    }
    // 307 and 308 keep the method and the body; the others go on as a GET without a body.
    if (status != 307 && status != 308 && m_verb != "GET") {
        m_verb = "GET";
        m_body.clear();
        // An invalid QVariant removes the header, which would describe a body that is no longer
        // sent.
        m_request.setHeader(QNetworkRequest::ContentTypeHeader, QVariant());
    }
    m_url = target;
    // The old reply must go before send() overwrites the pointers to it.
    detach();
    send();
}

void HttpTransfer::onMetaData() {
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A redirect status without a Location has nowhere to go and is delivered as an answer.
    if (isFollowedRedirect(status) && m_reply->hasRawHeader("Location")) {
        follow(status, m_reply->rawHeader("Location"));
        return;
    }
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // Refuses a body by its announced length before it is read; onReadyRead counts the bytes for
    // replies that announce none or are decompressed.
    if (length.isValid() && length.toLongLong() > HttpClient::kMaxBodyBytes)
        fail(HttpError::Kind::TooLarge, "The reply body is larger than the limit");
}

void HttpTransfer::onReadyRead() {
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    if (m_received > HttpClient::kMaxBodyBytes) {
        fail(HttpError::Kind::TooLarge, "The reply body is larger than the limit");
        return;
    }
    if (!m_file) {
        m_response.body.append(data.constData(), static_cast<std::size_t>(data.size()));
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status >= 300)
        return; // an error page never reaches the file
    // The file is opened at the first data of a 2xx answer, when status and Content-Range are
    // known and decide between appending and starting afresh.
    if (!m_writingFile) {
        m_writingFile = m_file->begin(status, rangeStart(m_reply->rawHeader("Content-Range")));
        if (!m_writingFile) {
            fail(HttpError::Kind::File, "The download file cannot be written");
            return;
        }
    }
    if (!m_file->write({data.constData(), static_cast<std::size_t>(data.size())}))
        fail(HttpError::Kind::File, "The download file cannot be written");
}

// Content-Length counts bytes on the wire, while m_received counts them after Qt has decompressed
// them, so the two are compared only for an unencoded body. A reply without a length cannot be
// checked and passes.
bool HttpTransfer::bodyIsComplete() const {
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || (!encoding.isEmpty() && encoding != "identity"))
        return true;
    return m_received >= length.toLongLong();
}

void HttpTransfer::onFinished() {
    const auto error = m_reply->error();
    const QVariant statusAttribute = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid() || !isHttpAnswer(error, statusAttribute.toInt())) {
        // Qt would have sent the request again and could not read its body a second time
        fail(HttpError::Kind::Transport,
             error == QNetworkReply::ContentReSendError
                 ? "The connection closed before the reply; the request is not sent again"
                 : m_reply->errorString().toStdString());
        return;
    }
    // Takes what is still buffered before the length is checked. Even with no bytes left it opens
    // the file of a 2xx answer, so an empty body commits an empty file.
    onReadyRead();
    if (!m_done)
        return; // the rest of the body failed
    if (!bodyIsComplete()) {
        fail(HttpError::Kind::Transport, "The connection closed before the whole body arrived");
        return;
    }
    m_response.status = statusAttribute.toInt();
    for (const auto& [name, value] : m_reply->rawHeaderPairs()) {
        // Names are lowered, and values of a repeated header are joined: "Vary: a" and "vary: b"
        // become "a, b" under "vary".
        auto& entry = m_response.headers[name.toLower().toStdString()];
        entry += (entry.empty() ? "" : ", ") + value.toStdString();
    }
    if (m_file) {
        const int status = m_response.status;
        if (status >= 200 && status < 300) {
            if (!m_writingFile && !m_file->begin(status, std::nullopt)) {
                fail(HttpError::Kind::File, "The download file cannot be written");
                return;
            }
            // Reached only after the completeness check, so a cut transfer leaves the target alone
            // and its partial file can be resumed.
            if (!m_file->commit()) {
                fail(HttpError::Kind::File, "The download file cannot be written");
                return;
            }
        } else if (status == 416) {
            // 416 means that the range asked for cannot be served; the next attempt has to start
            // from nothing.
            m_file->forgetPartial();
        }
    }
    complete(std::move(m_response));
}

void HttpTransfer::fail(HttpError::Kind kind, std::string description) {
    // A form read whole by the connection reached the service, unless the connection failed
    // before it (then no reply either)
    const bool sent = (kind == HttpError::Kind::Transport || kind == HttpError::Kind::Timeout) &&
                      m_sentBody && m_sentBody->handedOutWhole();
    // The flag is worked out before this call, because detach() clears m_sentBody. The transfer
    // may be gone afterwards, so callers return without touching it.
    complete(HttpError{.kind = kind, .description = std::move(description), .requestSent = sent});
}

void HttpTransfer::complete(Outcome outcome) {
    if (!m_done)
        return;
    detach();
    // The callback is moved to a local, so that it outlives the transfer it may destroy, and the
    // emptied member turns a second outcome away.
    const Done done = std::move(m_done);
    m_done = nullptr;
    done(std::move(outcome)); // may destroy this transfer
}

} // namespace platform
