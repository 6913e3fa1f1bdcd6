#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// One part of a multipart form body.
struct RecordedPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string content;
};

// What a client sent: everything a test may look at.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> query;
    std::multimap<std::string, std::string> headers; // lower-case names
    std::multimap<std::string, std::string> form; // URL-encoded fields and multipart non-file parts
    std::vector<RecordedPart> parts;              // every multipart part
    std::string body;                             // raw body (empty for multipart)

    // First value of a query parameter, header (any case) or form field; nothing when absent.
    std::optional<std::string> queryValue(const std::string& name) const;
    std::optional<std::string> header(const std::string& name) const;
    std::optional<std::string> field(const std::string& name) const;
    const RecordedPart* part(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::multimap<std::string, std::string> headers;
    // Declares the whole body's length but sends only this many bytes, then drops the connection.
    std::optional<std::size_t> cutAfter;
    // Reads the request and closes the connection before any byte of a reply.
    bool closeWithoutReply = false;
    // Sends the body one byte at a time, this many seconds apart: never silent long enough for a
    // client's time-out, and slow to finish.
    std::optional<double> dripSeconds;

    static Reply text(const std::string& text, int status = 200);
    static Reply json(const std::string& text, int status = 200);
    static Reply notFound();
    static Reply closeConnection();
};

// An HTTP server on 127.0.0.1 in its own thread: records every request and answers from handlers
// registered by exact path (default 404). A request with a Range header gets the handler's body
// as it is: handlers answer ranges themselves.
class StandinServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    // Listens on 127.0.0.1:port (0: an ephemeral port). port() is 0 when listening failed.
    explicit StandinServer(int port = 0);
    virtual ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    int port() const;
    // "http://127.0.0.1:PORT" followed by path.
    std::string url(const std::string& path = "") const;

    void on(const std::string& path, Handler handler);
    // The handler registered for path, or none: a later handler may pass some requests on to it.
    Handler handlerFor(const std::string& path) const;
    // Answers paths without a handler (instead of 404).
    void setFallback(Handler handler);
    // Answers path with the file's bytes (read on each request; 404 when missing).
    void serveFile(const std::string& path, const std::filesystem::path& file,
                   const std::string& contentType = "application/json; charset=utf-8");

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();

    // Called from a handler: blocks until release() or stop(). Returns false when stopped.
    bool holdUntilReleased();
    void release();
    std::size_t heldCount() const;

    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace standin
