#include "platform/HTTPCookieStorage.h"

#include "platform/HTTPCookieJar.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QUrl>

#include <cmath>
#include <map>

namespace platform {
namespace detail {
namespace {

bool sameKey(const QNetworkCookie& a, const QNetworkCookie& b) {
    return a.name() == b.name() && a.domain() == b.domain() && a.path() == b.path();
}

// The jar every manager shares; tells the observers of each change.
class SharedJar final : public QNetworkCookieJar {
public:
    std::map<int, HTTPCookieStorage::Observer> observers;
    int nextId = 1;

    QList<QNetworkCookie> everything() const { return allCookies(); }

    bool insertCookie(const QNetworkCookie& cookie) override {
        for (const auto& held : allCookies())
            if (sameKey(held, cookie) && held.value() == cookie.value() &&
                held.expirationDate() == cookie.expirationDate() &&
                held.isSecure() == cookie.isSecure() && held.isHttpOnly() == cookie.isHttpOnly())
                return false; // nothing changes
        const bool expired =
            !cookie.isSessionCookie() && cookie.expirationDate() <= QDateTime::currentDateTimeUtc();
        if (expired)
            return deleteCookie(cookie);
        QList<QNetworkCookie> list = allCookies();
        list.removeIf([&](const QNetworkCookie& held) { return sameKey(held, cookie); });
        list.append(cookie);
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

    void tell(const QNetworkCookie& cookie, bool added) {
        const HTTPCookie c = fromQt(cookie);
        auto copy = observers; // an observer may remove itself
        for (auto& [id, observer] : copy)
            if (observer)
                observer(c, added);
    }
};

// Lives for the process; managers that use it must not delete it.
SharedJar& jar() {
    static SharedJar instance;
    return instance;
}

} // namespace

void useSharedCookies(QNetworkAccessManager& manager) {
    manager.setCookieJar(&jar());
    jar().setParent(nullptr); // shared: no manager owns it
}

HTTPCookie fromQt(const QNetworkCookie& cookie) {
    HTTPCookie c;
    c.name = cookie.name().toStdString();
    c.value = cookie.value().toStdString();
    c.domain = cookie.domain().toStdString();
    c.path = cookie.path().isEmpty() ? "/" : cookie.path().toStdString();
    if (!cookie.isSessionCookie())
        c.expiresDate = double(cookie.expirationDate().toSecsSinceEpoch());
    c.secure = cookie.isSecure();
    c.httpOnly = cookie.isHttpOnly();
    return c;
}

QNetworkCookie toQt(const HTTPCookie& c) {
    QNetworkCookie cookie(QByteArray::fromStdString(c.name), QByteArray::fromStdString(c.value));
    cookie.setDomain(QString::fromStdString(c.domain));
    cookie.setPath(QString::fromStdString(c.path));
    if (c.expiresDate && std::isfinite(*c.expiresDate))
        cookie.setExpirationDate(QDateTime::fromSecsSinceEpoch(qint64(*c.expiresDate)));
    cookie.setSecure(c.secure);
    cookie.setHttpOnly(c.httpOnly);
    return cookie;
}

} // namespace detail

HTTPCookieStorage& HTTPCookieStorage::shared() {
    static HTTPCookieStorage storage;
    return storage;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookies() const {
    std::vector<HTTPCookie> out;
    for (const auto& cookie : detail::jar().everything())
        out.push_back(detail::fromQt(cookie));
    return out;
}

std::vector<HTTPCookie> HTTPCookieStorage::cookiesForURL(const std::string& url) const {
    std::vector<HTTPCookie> out;
    for (const auto& cookie : detail::jar().cookiesForUrl(QUrl(QString::fromStdString(url))))
        out.push_back(detail::fromQt(cookie));
    return out;
}

void HTTPCookieStorage::setCookie(const HTTPCookie& cookie) {
    if (!cookie.name.empty())
        detail::jar().insertCookie(detail::toQt(cookie));
}

void HTTPCookieStorage::deleteCookie(const HTTPCookie& cookie) {
    detail::jar().deleteCookie(detail::toQt(cookie));
}

void HTTPCookieStorage::deleteAllCookies() {
    for (const auto& cookie : detail::jar().everything())
        detail::jar().deleteCookie(cookie);
}

int HTTPCookieStorage::addObserver(Observer observer) {
    auto& j = detail::jar();
    const int id = j.nextId++;
    j.observers[id] = std::move(observer);
    return id;
}

void HTTPCookieStorage::removeObserver(int id) {
    detail::jar().observers.erase(id);
}

} // namespace platform
