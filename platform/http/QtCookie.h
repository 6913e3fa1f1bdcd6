/*
 * Converts cookies field by field in both directions; the expiry travels as whole seconds since
 * the epoch, and a cookie without one is a session cookie on either side.
 */
#pragma once

// The app's cookies as Qt's, and back: for the modules that hand them to Qt.

#include "platform/HTTPCookieStorage.h"

#include <QDateTime>
#include <QNetworkCookie>

#include <cmath>

namespace platform::detail {

inline HTTPCookie fromQt(const QNetworkCookie& cookie) {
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

inline QNetworkCookie toQt(const HTTPCookie& c) {
    QNetworkCookie cookie(QByteArray::fromStdString(c.name), QByteArray::fromStdString(c.value));
    cookie.setDomain(QString::fromStdString(c.domain));
    cookie.setPath(QString::fromStdString(c.path));
    // An infinite or NaN expiry has no integer value to cast to, so such a cookie becomes a
    // session cookie. A fraction is cut off: 1000.9 gives 1000.
    if (c.expiresDate && std::isfinite(*c.expiresDate))
        cookie.setExpirationDate(QDateTime::fromSecsSinceEpoch(qint64(*c.expiresDate)));
    cookie.setSecure(c.secure);
    cookie.setHttpOnly(c.httpOnly);
    return cookie;
}

} // namespace platform::detail
