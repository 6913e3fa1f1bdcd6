/*
 * Runs an httplib server whose catch-all routes hand each request to Impl::handle, which records
 * it, looks up a handler by exact path and turns the returned Reply into an httplib response.
 * Replies can be ordinary, or deliberately cut short, dripped byte by byte, or dropped without an
 * answer. One mutex guards the handler table, the recorded requests and the hold state, and one
 * condition variable wakes held handlers and dripping replies. The constructor returns once the
 * listening thread runs or has ended, and stop() must first free whatever waits before it can join
 * that thread.
 */
#include "tools/standin/StandinServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>

namespace standin {
namespace {
// A held handler or a dripping reply occupies its worker for the whole wait. With 32 workers, 31
// such requests still leave one to answer the others.
constexpr std::size_t kWorkerThreads = 32;

// The parameter is unsigned char because tolower is undefined for negative values, which a plain
// char gives for bytes above 127.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Nothing means the name is absent; a name sent with an empty value gives an empty string.
std::optional<std::string> firstValue(const std::multimap<std::string, std::string>& values,
                                      const std::string& name) {
    const auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

// Serves query strings and URL-encoded bodies alike. httplib decodes the escapes, and the multimap
// keeps repeated names.
std::multimap<std::string, std::string> parseQuery(const std::string& text) {
    httplib::Params params;
    if (!text.empty())
        httplib::detail::parse_query_text(text, params);
    return {params.begin(), params.end()};
}

RecordedRequest record(const httplib::Request& req) {
    RecordedRequest r;
    r.method = req.method;
    r.path = req.path;
    // Parsed from the target and not taken from req.params, where httplib also puts the fields of
    // a URL-encoded body; query and form stay apart this way.
    if (const auto q = req.target.find('?'); q != std::string::npos)
        r.query = parseQuery(req.target.substr(q + 1));
    for (const auto& [name, value] : req.headers)
        r.headers.emplace(lowerCase(name), value);
    r.body = req.body;
    const std::string contentType = lowerCase(req.get_header_value("Content-Type"));
    // Only the start is compared, because a charset may follow the media type.
    if (contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
        r.form = parseQuery(req.body);
    for (const auto& [name, file] : req.files) {
        // Every part is kept here, and those without a file name are also added to the form, so
        // field() reads both kinds of form the same way.
        r.parts.push_back({file.name, file.filename, file.content_type, file.content});
        if (file.filename.empty())
            r.form.emplace(file.name, file.content);
    }
    return r;
}

// name is getsockname or getpeername. Descriptors that are not IPv4 sockets, such as files and
// pipes, give -1, which equals no real port.
int portOf(int fd, int (*name)(int, sockaddr*, socklen_t*)) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (name(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        address.sin_family != AF_INET)
        return -1;
    return ntohs(address.sin_port);
}

// httplib keeps the socket to itself: the connection is found by its two ports and shut, so the
// reply httplib writes afterwards goes nowhere.
void shutConnection(const httplib::Request& req) {
    // With an error code, a directory that can't be opened gives an empty loop and no exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        try {
            fd = std::stoi(entry.path().filename().string());
        } catch (const std::exception&) {
            continue;
        }
        // The local port is the same for all of this server's connections; the peer's port singles
        // one out. With the server on 8080 and a client on 50312, a client socket in this same
        // process has the two reversed and does not match. The socket is shut down and not closed,
        // since httplib still owns the descriptor and closes it itself.
        if (portOf(fd, ::getsockname) == req.local_port &&
            portOf(fd, ::getpeername) == req.remote_port) {
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }
}

// Waits this many seconds; false when the server stops meanwhile.
using Pause = std::function<bool(double seconds)>;

// The first matching case wins: close, drip, range, plain body, cut. A reply with both dripSeconds
// and cutAfter therefore drips its whole body.
void apply(const Reply& reply, const httplib::Request& req, httplib::Response& res,
           const Pause& pause) {
    if (reply.closeWithoutReply) {
        shutConnection(req);
        return;
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        res.set_header(name, value);
    if (reply.dripSeconds) {
        // With its length declared: httplib would compress a chunked body, and so hold it back.
        const auto body = std::make_shared<std::string>(reply.body);
        // The provider runs after this function has returned, so it shares ownership of the body.
        // httplib calls it again with the next offset until the declared length is reached. The
        // first byte goes out at once: 5 bytes at 0.5 seconds take about 2 seconds.
        res.set_content_provider(body->size(), reply.contentType,
                                 [body, every = *reply.dripSeconds,
                                  pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                     // false drops the connection: the server stops, or the client
                                     // went
                                     return (offset == 0 || pause(every)) &&
                                            sink.write(body->data() + offset, 1);
                                 });
        return;
    }
    if (!req.ranges.empty() && !reply.cutAfter) {
        // the handler answers ranges itself: a chunked body is sent as it is, never sliced
        const auto body = std::make_shared<std::string>(reply.body);
        // The first call sends the whole body from offset 0; the next finds the offset at the end
        // and finishes the chunks. An empty body finishes on the first call.
        res.set_chunked_content_provider(
            reply.contentType, [body](std::size_t offset, httplib::DataSink& sink) {
                if (offset < body->size())
                    sink.write(body->data() + offset, body->size() - offset);
                else
                    sink.done();
                return true;
            });
        return;
    }
    if (!reply.cutAfter) {
        res.set_content(reply.body, reply.contentType);
        return;
    }
    const auto body = std::make_shared<std::string>(reply.body);
    // Limited to the body's size. With 1000 bytes and a cut at 300, the first call writes 300 and
    // the second, at offset 300, returns false, so the client misses 700 of the declared bytes. A
    // cut at or past the end sends the complete body.
    const std::size_t cut = std::min(*reply.cutAfter, body->size());
    res.set_content_provider(
        body->size(), reply.contentType,
        [body, cut](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            if (offset >= cut)
                return false; // drops the connection
            sink.write(body->data() + offset, std::min(length, cut - offset));
            return true;
        });
}
} // namespace

std::optional<std::string> RecordedRequest::queryValue(const std::string& name) const {
    return firstValue(query, name);
}

// record() stores header names in lower case, so the name asked for has to be lowered too.
std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    return firstValue(headers, lowerCase(name));
}

std::optional<std::string> RecordedRequest::field(const std::string& name) const {
    return firstValue(form, name);
}

// The pointer refers into this request's own parts and is valid only as long as they are.
const RecordedPart* RecordedRequest::part(const std::string& name) const {
    const auto it = std::find_if(parts.begin(), parts.end(),
                                 [&](const RecordedPart& p) { return p.name == name; });
    return it == parts.end() ? nullptr : &*it;
}

Reply Reply::text(const std::string& text, int status) {
    Reply r;
    r.status = status;
    r.body = text;
    return r;
}

Reply Reply::json(const std::string& text, int status) {
    Reply r = Reply::text(text, status);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

Reply Reply::notFound() {
    return Reply::text("Not Found", 404);
}

Reply Reply::closeConnection() {
    Reply r;
    r.closeWithoutReply = true;
    return r;
}

// The mutex guards the members from handlers down to stopping. port is set in the constructor
// before the listening thread starts, and listenEnded is atomic because the constructor polls it
// without the lock.
struct StandinServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    std::map<std::string, Handler> handlers;
    Handler fallback;
    std::vector<RecordedRequest> requests;
    // A counter and not a flag, so that one release() frees only the requests already waiting; a
    // request held later waits for the next one.
    unsigned long long releaseGeneration = 0;
    std::size_t held = 0;
    bool stopping = false;
    std::atomic<bool> listenEnded = false;

    void handle(const httplib::Request& req, httplib::Response& res) {
        RecordedRequest r = record(req);
        Handler handler;
        {
            // The handler is copied under the lock and called without it, because handlers may
            // themselves call on(), requests() or holdUntilReleased(), which lock the same mutex.
            // Recording comes first, so a request still being held is already counted.
            std::lock_guard lock(mutex);
            requests.push_back(r);
            const auto it = handlers.find(r.path);
            handler = it != handlers.end() ? it->second : fallback;
        }
        Reply reply = Reply::notFound();
        if (handler) {
            // An exception from a handler becomes a 500 with its message as the body.
            try {
                reply = handler(r);
            } catch (const std::exception& e) {
                reply = Reply::text(e.what(), 500);
            }
        }
        // wait_for returns the predicate's value, so a full wait gives true and a stop gives false
        // at once. A release() also wakes this wait, but it goes back to sleep for the remaining
        // time.
        apply(reply, req, res, [this](double seconds) {
            std::unique_lock lock(mutex);
            return !released.wait_for(lock, std::chrono::duration<double>(seconds),
                                      [this] { return stopping; });
        });
    }
};

StandinServer::StandinServer(int port) : m_impl(std::make_unique<Impl>()) {
    auto& server = m_impl->server;
    // httplib takes ownership of the pool.
    server.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
    const auto handler = [impl = m_impl.get()](const httplib::Request& req,
                                               httplib::Response& res) { impl->handle(req, res); };
    // httplib only separates the methods here, and the path is matched later in handle(). HEAD
    // requests also go through the Get route.
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Delete(".*", handler);
    server.Patch(".*", handler);
    server.Options(".*", handler);
    // Binding happens on the calling thread, so the port number is settled before the constructor
    // returns.
    if (port == 0) {
        m_impl->port = server.bind_to_any_port("127.0.0.1");
    } else if (server.bind_to_port("127.0.0.1", port)) {
        m_impl->port = port;
    }
    // httplib reports a failed bind as a negative port; callers see 0. No thread has been started
    // then, and stop() copes with that.
    if (m_impl->port <= 0) {
        m_impl->port = 0;
        return;
    }
    m_impl->thread = std::thread([impl = m_impl.get()] {
        impl->server.listen_after_bind();
        // Ends the constructor's wait loop if listening fails before the loop has seen the server
        // running.
        impl->listenEnded = true;
    });
    // stop() only reaches a server that already runs
    while (!server.is_running() && !m_impl->listenEnded)
        std::this_thread::yield();
}

StandinServer::~StandinServer() {
    stop();
}

int StandinServer::port() const {
    return m_impl->port;
}

std::string StandinServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
}

void StandinServer::on(const std::string& path, Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    // Replaces any earlier handler for the path. It may be called while the server runs and
    // applies from the next lookup.
    m_impl->handlers[path] = std::move(handler);
}

// Returns a copy. To wrap a handler, fetch it before on() replaces it, and test it before calling,
// since it is empty for an unknown path.
StandinServer::Handler StandinServer::handlerFor(const std::string& path) const {
    std::lock_guard lock(m_impl->mutex);
    const auto it = m_impl->handlers.find(path);
    return it != m_impl->handlers.end() ? it->second : Handler();
}

void StandinServer::setFallback(Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->fallback = std::move(handler);
}

void StandinServer::serveFile(const std::string& path, const std::filesystem::path& file,
                              const std::string& contentType) {
    on(path, [file, contentType](const RecordedRequest&) {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Reply::notFound();
        std::ostringstream bytes;
        bytes << in.rdbuf();
        Reply reply;
        reply.body = bytes.str();
        reply.contentType = contentType;
        return reply;
    });
}

std::vector<RecordedRequest> StandinServer::requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests;
}

std::size_t StandinServer::requestCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->requests.size();
}

void StandinServer::clearRequests() {
    std::lock_guard lock(m_impl->mutex);
    m_impl->requests.clear();
}

// Remembers the generation on entry and waits until it differs: a request that enters at 4 leaves
// when release() makes it 5. It occupies a worker thread meanwhile.
bool StandinServer::holdUntilReleased() {
    std::unique_lock lock(m_impl->mutex);
    const auto generation = m_impl->releaseGeneration;
    ++m_impl->held;
    m_impl->released.wait(
        lock, [&] { return m_impl->stopping || m_impl->releaseGeneration != generation; });
    --m_impl->held;
    return !m_impl->stopping;
}

void StandinServer::release() {
    {
        // The counter changes under the lock, so a handler between checking the condition and
        // falling asleep can't miss it.
        std::lock_guard lock(m_impl->mutex);
        ++m_impl->releaseGeneration;
    }
    m_impl->released.notify_all();
}

// A release() that comes before a request is held does nothing for it, so wait until the request
// is counted here before releasing it.
std::size_t StandinServer::heldCount() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->held;
}

// Setting stopping first frees held handlers and drips; otherwise the join would wait on their
// workers. Don't call it from a handler, since the join waits for that handler to finish. A second
// call finds nothing left to join.
void StandinServer::stop() {
    {
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    m_impl->released.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

} // namespace standin
