#pragma once

// The seam between the HTTP client and cookie store and Qt Network, which live in a module loaded
// with the first request or cookie, so that Qt Network stays out of the app's start. Only plain
// C++ crosses it: the module links nothing of platform/.

#include "platform/HTTPCookieStorage.h"
#include "platform/HttpClient.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::detail {

// A request as it goes on the wire; its body is already encoded.
struct HttpWireRequest {
    std::string url; // a valid http or https URL
    bool post = false;
    std::map<std::string, std::string> headers; // a POST's Content-Type among them
    std::string body;
    int timeoutMs = 30000;  // from when it is sent, and again from each sign of progress
    int deadlineMs = 60000; // from when it is sent, for the whole request and its redirects
    bool sameOriginRedirects = false;
    std::optional<std::filesystem::path> downloadTo;
    bool allowResume = false;
};

using HttpOutcome = std::variant<HttpResponse, HttpError>;

// A request on the wire. Destroying it aborts it silently.
class HttpWireTransfer {
public:
    virtual ~HttpWireTransfer() = default;
};

// One network manager and its requests; made, used and destroyed on the main thread.
class HttpSession {
public:
    virtual ~HttpSession() = default;
    // Sends at once. done runs later (never inside this call), at most once, on the main thread;
    // the caller may destroy the transfer inside it.
    virtual std::unique_ptr<HttpWireTransfer> send(const HttpWireRequest& request,
                                                   std::function<void(HttpOutcome)> done,
                                                   HttpClient::Progress uploadProgress) = 0;
};

// The cookie store every session shares. Main thread only.
class CookieJar {
public:
    virtual ~CookieJar() = default;
    virtual std::vector<HTTPCookie> cookies() const = 0;
    virtual std::vector<HTTPCookie> cookiesForURL(const std::string& url) const = 0;
    virtual void setCookie(const HTTPCookie& cookie) = 0;
    virtual void deleteCookie(const HTTPCookie& cookie) = 0;
    virtual int addObserver(HTTPCookieStorage::Observer observer) = 0;
    virtual void removeObserver(int id) = 0;
};

// The module's side, one per process, kept until the process ends.
class HttpNetwork {
public:
    virtual ~HttpNetwork() = default;
    virtual std::unique_ptr<HttpSession> openSession() = 0;
    virtual CookieJar& cookieJar() = 0;

    // Loads the module with the first call; null (and a log line) when it cannot be loaded.
    static HttpNetwork* shared();
};

// The module's one exported symbol: the network, made on the first call.
using HttpNetworkEntry = HttpNetwork* (*)();
inline constexpr const char* kHttpNetworkEntryName = "ilanyi_http_network";

} // namespace platform::detail
