#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct FormField {
    std::string name;
    std::string value;
    bool isFile = false;     // a file part: sent as multipart form data
    std::string fileName;    // for file parts
    std::string contentType; // for file parts

    static FormField text(std::string name, std::string value) {
        return {std::move(name), std::move(value), false, {}, {}};
    }
    static FormField file(std::string name, std::string bytes, std::string fileName,
                          std::string contentType) {
        return {std::move(name), std::move(bytes), true, std::move(fileName),
                std::move(contentType)};
    }
};

struct HttpRequest {
    enum class Method { Get, Post };
    // The whole request's deadline, in time-outs.
    static constexpr double kDeadlineTimeouts = 2;
    Method method = Method::Get;
    std::string url;
    // The longest wait for any sign of progress, counted from when the request is sent (not
    // while it is queued). However the peer trickles, the whole request ends by twice this.
    double timeoutSeconds = 30;
    std::vector<FormField> form; // URL-encoded, or multipart when any field is a file
    std::map<std::string, std::string> headers;
    std::optional<std::filesystem::path> downloadTo; // body into this file, renamed only on 2xx
    bool allowResume = false;                        // resume a partial download (206 only)
    // Redirects only to the same scheme, host and port; another is a failure. A POST always
    // keeps to its origin, so its form never goes to another host.
    bool sameOriginRedirects = false;
};

struct HttpResponse {
    int status = 0;
    std::map<std::string, std::string> headers; // lower-case names
    std::string body;                           // empty for downloads to a file
    // The body as UTF-8 text (declared charset, else UTF-8 with invalid bytes replaced).
    std::string text() const;
};

struct HttpError {
    // Redirect: the service answered with a redirect that is not followed (to another origin,
    // or too many): a reply, so the request was not carried out.
    enum class Kind { Transport, Timeout, Cancelled, InvalidUrl, TooLarge, File, Redirect };
    Kind kind = Kind::Transport;
    std::string description;
    // The whole request went out before the failure (the connection closed after it, no reply
    // or only part of one came, the time ran out): the service may have acted on it. False when
    // it could not be sent whole (no connection, refused, closed while sending) or was answered
    // with a redirect.
    bool requestSent = false;
};

// HTTP over a queue of limited width; every callback arrives on the main thread, once.
class HttpClient final {
public:
    using RequestId = std::uint64_t;
    using Finished = std::function<void(const HttpResponse&)>;
    using Failed = std::function<void(const HttpError&)>;
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit HttpClient(int queueWidth);
    ~HttpClient(); // cancels everything silently

    // Any HTTP answer (whatever its status) goes to onFinished; no answer goes to onFailed.
    RequestId send(HttpRequest request, Finished onFinished, Failed onFailed,
                   Progress onUploadProgress = {});
    // Cancels with callbacks cleared: neither callback runs afterwards.
    void cancel(RequestId id);
    void cancelAll();

    int queueWidth() const;
    int runningCount() const;
    int waitingCount() const;

    static constexpr std::int64_t kMaxBodyBytes = 64LL * 1024 * 1024;
    // A transport failure's description when the network module does not load.
    static constexpr const char* kUnavailable = "The network library could not be loaded";

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
