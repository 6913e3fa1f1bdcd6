// Qt Network behind the HTTP client's and cookie store's seam (platform/HttpNetwork.h).
#include "platform/HttpNetwork.h"
#include "platform/http/HttpTransfer.h"
#include "platform/http/QtCookie.h"
#include "platform/http/SingleUseManagers.h"

#include <QNetworkCookieJar>
#include <QUrl>

#include <map>

namespace {

using platform::HTTPCookie;
using platform::HTTPCookieStorage;

// Name, domain and path identify a cookie; two that differ only in value or expiry are the same
// cookie, and the newer replaces the older.
bool sameKey(const QNetworkCookie& a, const QNetworkCookie& b) {
    return a.name() == b.name() && a.domain() == b.domain() && a.path() == b.path();
}

// The jar every manager shares; tells the observers of each change.
class SharedJar final : public QNetworkCookieJar {
public:
    std::map<int, HTTPCookieStorage::Observer> observers;
    int nextId = 1;

    QList<QNetworkCookie> everything() const { return allCookies(); }

    // Qt stores the cookies of replies through this override as well, so observers hear of those
    // and of cookies set by the app alike. The result is true only if the jar changed.
    bool insertCookie(const QNetworkCookie& cookie) override {
        for (const auto& held : allCookies())
            if (sameKey(held, cookie) && held.value() == cookie.value() &&
                held.expirationDate() == cookie.expirationDate() &&
                held.isSecure() == cookie.isSecure() && held.isHttpOnly() == cookie.isHttpOnly())
                return false; // nothing changes
        // A session cookie has no expiry date to compare, so it is ruled out first. An expired
        // cookie is an order to delete the held one, and nothing is told if none was held.
        const bool expired =
            !cookie.isSessionCookie() && cookie.expirationDate() <= QDateTime::currentDateTimeUtc();
        if (expired)
            return deleteCookie(cookie);
        QList<QNetworkCookie> list = allCookies();
        list.removeIf([&](const QNetworkCookie& held) { return sameKey(held, cookie); });
        list.append(cookie);
        // The jar is updated before the observers are told, so one that reads the cookies back
        // finds the new state.
        setAllCookies(list);
        tell(cookie, true);
        return true;
    }

    bool deleteCookie(const QNetworkCookie& cookie) override {
        QList<QNetworkCookie> list = allCookies();
        const auto removed =
            list.removeIf([&](const QNetworkCookie& held) { return sameKey(held, cookie); });
        if (removed == 0)
            return false;
        setAllCookies(list);
        tell(cookie, false);
        return true;
    }

private:
    void tell(const QNetworkCookie& cookie, bool added) {
        const HTTPCookie c = platform::detail::fromQt(cookie);
        // Iterating the copy also means that an observer removed by another during this round is
        // still called once more.
        auto copy = observers; // an observer may remove itself
        for (auto& [id, observer] : copy)
            if (observer)
                observer(c, added);
    }
};

// The requests of one client; what is still on the wire goes with it.
class Session final : public platform::detail::HttpSession {
public:
    explicit Session(SharedJar& jar) : m_managers(jar) {}

    std::unique_ptr<platform::detail::HttpWireTransfer>
    send(const platform::detail::HttpWireRequest& request,
         std::function<void(platform::detail::HttpOutcome)> done,
         platform::HttpClient::Progress uploadProgress) override {
        return std::make_unique<platform::HttpTransfer>(m_managers, request, std::move(done),
                                                        std::move(uploadProgress));
    }

private:
    platform::SingleUseManagers m_managers;
};

// Is the network and its cookie jar in one object. Every session it opens refers to the same
// m_jar, so a cookie received by one client is sent by the others too, and sessions must not
// outlive this object.
class Network final : public platform::detail::HttpNetwork, public platform::detail::CookieJar {
public:
    std::unique_ptr<platform::detail::HttpSession> openSession() override {
        return std::make_unique<Session>(m_jar);
    }
    platform::detail::CookieJar& cookieJar() override { return *this; }

    std::vector<HTTPCookie> cookies() const override {
        std::vector<HTTPCookie> out;
        for (const auto& cookie : m_jar.everything())
            out.push_back(platform::detail::fromQt(cookie));
        return out;
    }
    std::vector<HTTPCookie> cookiesForURL(const std::string& url) const override {
        std::vector<HTTPCookie> out;
        // The base class picks the cookies a request to this URL would carry, by domain, path and
        // secure flag, where cookies() returns all that are held.
        for (const auto& cookie : m_jar.cookiesForUrl(QUrl(QString::fromStdString(url))))
            out.push_back(platform::detail::fromQt(cookie));
        return out;
    }
    void setCookie(const HTTPCookie& cookie) override {
        m_jar.insertCookie(platform::detail::toQt(cookie));
    }
    void deleteCookie(const HTTPCookie& cookie) override {
        // Only name, domain and path have to match; the value passed in plays no part.
        m_jar.deleteCookie(platform::detail::toQt(cookie));
    }
    int addObserver(HTTPCookieStorage::Observer observer) override {
        // Ids count up from 1 and are not reused, so removing an observer twice cannot take away a
        // later one.
        const int id = m_jar.nextId++;
        m_jar.observers[id] = std::move(observer);
        return id;
    }
    void removeObserver(int id) override { m_jar.observers.erase(id); }

private:
    SharedJar m_jar;
};

} // namespace

// C linkage keeps the symbol's name unmangled, so that it can be looked up by that name, and
// default visibility exports it.
extern "C" __attribute__((visibility("default"))) platform::detail::HttpNetwork*
ilanyi_http_network() {
    // Built on the first call; each call returns the same object, which the caller must not
    // delete.
    static Network network; // lives until the process ends
    return &network;
}
