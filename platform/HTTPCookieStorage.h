#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct HTTPCookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    std::optional<double> expiresDate; // seconds since 1970; nothing: a session cookie
    bool secure = false;
    bool httpOnly = false;
    bool operator==(const HTTPCookie&) const = default;
};

// The app's one cookie store, shared by every HTTP client and the web views (kept in memory for
// the run). Main thread only.
class HTTPCookieStorage final {
public:
    using Observer = std::function<void(const HTTPCookie& cookie, bool added)>;

    static HTTPCookieStorage& shared();

    std::vector<HTTPCookie> cookies() const;
    std::vector<HTTPCookie> cookiesForURL(const std::string& url) const;
    // Adds or replaces the cookie of the same name, domain and path.
    void setCookie(const HTTPCookie& cookie);
    void deleteCookie(const HTTPCookie& cookie);
    void deleteAllCookies();

    // Told of every change, whoever made it (an HTTP reply, a web page, the app).
    int addObserver(Observer observer);
    void removeObserver(int id);

private:
    HTTPCookieStorage() = default;
};

} // namespace platform
