/*
 * Queues HTTP requests, keeps a limited number on the wire and brings each outcome back to the
 * main thread. send() records a request under the mutex, pump() starts it when a slot is free, and
 * onDone() frees the slot and queues deliver(), which takes the entry out and calls the callback.
 * Removing the entry from pending is what silences a cancelled request, since the later steps look
 * it up by id and stop when it is gone. The transfers and the session belong to the main thread
 * alone.
 */
#include "platform/HttpClient.h"

#include "platform/HttpForm.h"
#include "platform/HttpNetwork.h"
#include "platform/HttpUrl.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QStringDecoder>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>

namespace platform {
namespace {
std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives an empty string when no charset is declared. Text/HTML; Charset="ISO-8859-1"; x=1 is
// lowered, cut after "charset=" and again at the semicolon, then loses its quotes: iso-8859-1.
std::string charsetOf(const std::string& contentType) {
    const std::string lower = lowercase(contentType);
    const auto at = lower.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string charset = lower.substr(at + 8);
    charset = charset.substr(0, charset.find(';'));
    charset.erase(std::remove_if(charset.begin(), charset.end(),
                                 [](char c) { return c == '"' || c == '\'' || c == ' '; }),
                  charset.end());
    return charset;
}

// A shortened time scale (tests) leaves a request at least this long: a loaded machine can take
// that to answer one on loopback.
constexpr double kShortestScaledTimeout = 2.0;

// Zero, negative and NaN seconds fall back to the 30 second default. If scaling turns 30 s into
// 0.3 s, the floor min(30, 2) wins and gives 2000 ms; at the same scale 0.5 s stays 500 ms, since
// the floor never exceeds what was asked.
int timeoutMilliseconds(double seconds) {
    if (!(seconds > 0))
        seconds = HttpRequest{}.timeoutSeconds;
    const double scaled =
        std::max(RunLoop::scaledSeconds(seconds), std::min(seconds, kShortestScaledTimeout));
    const double ms = std::ceil(scaled * 1000.0);
    return static_cast<int>(std::clamp(ms, 1.0, 2147483647.0));
}

// The request with its form encoded and its time-out scaled.
detail::HttpWireRequest wireRequest(const HttpRequest& request) {
    detail::HttpWireRequest wire;
    wire.url = request.url;
    wire.post = request.method == HttpRequest::Method::Post;
    wire.headers = request.headers;
    if (wire.post) {
        const HttpForm form(request.form);
        // Map keys are case-sensitive, so a caller's "content-type" would otherwise go out beside
        // the form's own, which carries the multipart boundary.
        std::erase_if(wire.headers,
                      [](const auto& header) { return lowercase(header.first) == "content-type"; });
        wire.headers["Content-Type"] = form.contentType();
        wire.body = form.body();
    }
    wire.timeoutMs = timeoutMilliseconds(request.timeoutSeconds);
    // The product is a double, so it cannot overflow int before the cap: 30000 ms gives 60000, and
    // time-outs above 1073741823 ms end at the cap.
    wire.deadlineMs =
        static_cast<int>(std::min(wire.timeoutMs * HttpRequest::kDeadlineTimeouts, 2147483647.0));
    wire.sameOriginRedirects = request.sameOriginRedirects;
    wire.downloadTo = request.downloadTo;
    wire.allowResume = request.allowResume;
    return wire;
}
} // namespace

std::string HttpResponse::text() const {
    const auto type = headers.find("content-type");
    const std::string charset = type == headers.end() ? std::string() : charsetOf(type->second);
    const QByteArray bytes =
        QByteArray::fromRawData(body.data(), static_cast<qsizetype>(body.size()));
    if (!charset.empty() && charset != "utf-8" && charset != "utf8") {
        // A charset the decoder does not know falls through to UTF-8 below.
        QStringDecoder decoder(charset.c_str());
        if (decoder.isValid())
            return QString(decoder.decode(bytes)).toStdString();
    }
    // UTF-8, invalid sequences replaced
    return QString::fromUtf8(bytes).toStdString();
}

// pending holds a request from send() until its callback is due or it is cancelled; queue holds
// the ids still Waiting, and running counts the Running ones. These three change together under
// mutex.
struct HttpClient::Impl {
    // Delivering means the slot is free again, or was never taken for an invalid URL, and only the
    // callback is still to come.
    enum class State { Waiting, Running, Delivering };
    struct Pending {
        HttpRequest request;
        Finished onFinished;
        Failed onFailed;
        Progress onProgress;
        State state = State::Waiting;
    };

    // A width below 1 becomes 1, or no request could ever start.
    explicit Impl(int width) : width(std::max(1, width)) {
        context = std::make_unique<QObject>();
        // Queued calls run in the thread context lives in, so a client made on another thread must
        // hand it to the application's.
        if (QCoreApplication::instance())
            context->moveToThread(QCoreApplication::instance()->thread());
        static std::once_flag once;
        std::call_once(once, [] { qAddPostRoutine(&Impl::endAll); });
        std::lock_guard lock(liveLock());
        live().insert(this);
    }

    ~Impl() {
        // Leaves the registry before any member is destroyed, so endAll() cannot reach a
        // half-destroyed client.
        std::lock_guard lock(liveLock());
        live().erase(this);
    }

    // Main thread, as the application ends: transfers still on the wire are aborted while Qt's
    // network thread can still free what they leave behind, and no request starts after.
    static void endAll() {
        std::lock_guard lock(liveLock());
        for (Impl* impl : live()) {
            impl->ended = true;
            impl->transfers.clear();
            impl->session.reset();
        }
    }
    // Never destroyed: clients held by other statics end after every static made later.
    static std::mutex& liveLock() {
        static auto* lock = new std::mutex;
        return *lock;
    }
    static std::set<Impl*>& live() {
        static auto* clients = new std::set<Impl*>;
        return *clients;
    }

    // Runs fn on the main thread, later; dropped when the client is gone.
    void later(std::function<void()> fn) {
        QMetaObject::invokeMethod(context.get(), std::move(fn), Qt::QueuedConnection);
    }

    // Main thread: starts waiting requests while slots are free.
    void pump() {
        if (ended)
            return;
        std::vector<std::pair<RequestId, HttpRequest>> starting;
        {
            // Requests are copied here and sent outside the lock: onDone() takes the same mutex,
            // and a cancel from another thread may erase the entry meanwhile.
            std::lock_guard lock(mutex);
            while (running < width && !queue.empty()) {
                const RequestId id = queue.front();
                queue.pop_front();
                auto& entry = pending.at(id);
                entry.state = State::Running;
                ++running;
                starting.emplace_back(id, entry.request);
            }
        }
        if (!starting.empty() && !session) {
            if (detail::HttpNetwork* network = detail::HttpNetwork::shared()) {
                // Qt Network came with the module and ends with the process before what was
                // made earlier: the clients end first, also when the process exits while the
                // application still runs.
                static std::once_flag atExit;
                std::call_once(atExit, [] { std::atexit(&Impl::endAll); });
                session = network->openSession();
            }
        }
        for (auto& [id, request] : starting) {
            // Without the module each request fails through onDone(), whose own pump() call takes
            // up the next waiting ones until the queue is empty.
            if (!session) {
                onDone(id,
                       HttpError{.kind = HttpError::Kind::Transport, .description = kUnavailable});
                continue;
            }
            // The session never calls done inside send(), so the transfer is stored before
            // onDone() erases it. If another thread cancels just before this line, its abort is
            // queued behind this pump and still finds the transfer to erase.
            transfers[id] = session->send(
                wireRequest(request),
                [this, id = id](detail::HttpOutcome outcome) { onDone(id, std::move(outcome)); },
                [this, id = id](std::int64_t done, std::int64_t total) {
                    // Queued, so that a progress callback may cancel its own request without
                    // destroying the transfer that is reporting.
                    later([this, id, done, total] { progress(id, done, total); });
                });
        }
    }

    // Main thread, from inside the transfer: frees the slot and hands the outcome on later.
    void onDone(RequestId id, detail::HttpOutcome outcome) {
        {
            std::lock_guard lock(mutex);
            const auto it = pending.find(id);
            // A cancelled request has already given back its slot in drop(); counting it again
            // would let more than width run.
            if (it != pending.end() && it->second.state == State::Running) {
                it->second.state = State::Delivering;
                --running;
            }
        }
        // Destroys the transfer inside its own callback; id and outcome are this function's own
        // copies and outlive it.
        transfers.erase(id);
        later([this, id, outcome = std::move(outcome)] { deliver(id, outcome); });
        pump();
    }

    // Main thread: calls the request's callback once, unless it was cancelled.
    void deliver(RequestId id, const detail::HttpOutcome& outcome) {
        Pending entry;
        {
            std::lock_guard lock(mutex);
            const auto it = pending.find(id);
            if (it == pending.end())
                return;
            // Moved out and erased before the call, so the callback runs unlocked and may itself
            // send or cancel.
            entry = std::move(it->second);
            pending.erase(it);
        }
        if (const auto* response = std::get_if<HttpResponse>(&outcome)) {
            if (entry.onFinished)
                entry.onFinished(*response);
        } else if (entry.onFailed) {
            entry.onFailed(std::get<HttpError>(outcome));
        }
    }

    void progress(RequestId id, std::int64_t done, std::int64_t total) {
        Progress callback;
        {
            std::lock_guard lock(mutex);
            const auto it = pending.find(id);
            // A report still queued when the outcome arrives is dropped here, so no progress is
            // told once the request has left the wire.
            if (it == pending.end() || it->second.state != State::Running)
                return;
            callback = it->second.onProgress;
        }
        if (callback)
            callback(done, total);
    }

    // Forgets the given requests; those on the wire are aborted on the main thread.
    void drop(const std::vector<RequestId>& ids) {
        bool anyRunning = false;
        {
            std::lock_guard lock(mutex);
            for (const RequestId id : ids) {
                const auto it = pending.find(id);
                if (it == pending.end())
                    continue;
                // Waiting ids leave the queue, Running ones give back their slot, and for
                // Delivering ones erasing the entry is enough, as deliver() then finds nothing.
                if (it->second.state == State::Waiting)
                    queue.erase(std::remove(queue.begin(), queue.end(), id), queue.end());
                if (it->second.state == State::Running) {
                    --running;
                    anyRunning = true;
                }
                pending.erase(it);
            }
        }
        if (!anyRunning)
            return;
        // ids is copied because the abort may run after drop() has returned.
        auto abort = [this, ids] {
            for (const RequestId id : ids)
                transfers.erase(id);
            pump();
        };
        if (RunLoop::isMainThread())
            abort();
        else
            later(abort);
    }

    const int width;
    std::atomic<RequestId> nextId{1};

    mutable std::mutex mutex;
    std::map<RequestId, Pending> pending;
    std::deque<RequestId> queue;
    int running = 0;

    // main thread only
    std::unique_ptr<QObject> context;
    std::unique_ptr<detail::HttpSession> session; // made with the first request
    std::map<RequestId, std::unique_ptr<detail::HttpWireTransfer>> transfers;
    bool ended = false; // the application has ended
};

HttpClient::HttpClient(int queueWidth) : m_impl(std::make_unique<Impl>(queueWidth)) {}

// Entries are cleared first, so an outcome arriving meanwhile finds nothing to call. The rest
// belongs to the main thread, and the wait keeps Impl alive until no transfer or queued call can
// refer to it.
HttpClient::~HttpClient() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->pending.clear();
        m_impl->queue.clear();
        m_impl->running = 0;
    }
    RunLoop::postAndWait([this] {
        m_impl->transfers.clear();
        m_impl->session.reset();
        m_impl->context.reset(); // drops every queued call
    });
}

HttpClient::RequestId HttpClient::send(HttpRequest request, Finished onFinished, Failed onFailed,
                                       Progress onUploadProgress) {
    const RequestId id = m_impl->nextId++;
    const bool valid = detail::isValidHttpUrl(request.url);
    const std::string url = request.url;
    {
        std::lock_guard lock(m_impl->mutex);
        auto& entry = m_impl->pending[id];
        entry.request = std::move(request);
        entry.onFinished = std::move(onFinished);
        entry.onFailed = std::move(onFailed);
        entry.onProgress = std::move(onUploadProgress);
        // An invalid URL skips the queue and takes no slot, yet it has an entry, so cancel() can
        // still silence its failure.
        entry.state = valid ? Impl::State::Waiting : Impl::State::Delivering;
        if (valid)
            m_impl->queue.push_back(id);
    }
    if (!valid) {
        m_impl->later([impl = m_impl.get(), id, url] {
            impl->deliver(id, HttpError{.kind = HttpError::Kind::InvalidUrl,
                                        .description = "Invalid URL: " + url});
        });
    } else if (RunLoop::isMainThread()) {
        m_impl->pump();
    } else {
        m_impl->later([impl = m_impl.get()] { impl->pump(); });
    }
    return id;
}

void HttpClient::cancel(RequestId id) {
    m_impl->drop({id});
}

void HttpClient::cancelAll() {
    // Collected first because drop() takes the mutex itself; requests sent after this snapshot are
    // not cancelled.
    std::vector<RequestId> ids;
    {
        std::lock_guard lock(m_impl->mutex);
        for (const auto& [id, entry] : m_impl->pending)
            ids.push_back(id);
    }
    m_impl->drop(ids);
}

int HttpClient::queueWidth() const {
    return m_impl->width;
}

int HttpClient::runningCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->running;
}

int HttpClient::waitingCount() const {
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->queue.size());
}

} // namespace platform
