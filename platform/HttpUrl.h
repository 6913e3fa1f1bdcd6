/*
 * Parses UTF-8 addresses with Qt and decides which ones count as usable HTTP URLs.
 */
#pragma once

#include <QString>
#include <QUrl>

#include <string>

namespace platform::detail {

inline QUrl toQUrl(const std::string& url) {
    return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                QUrl::TolerantMode);
}

// An absolute http or https address with a host.
inline bool isValidHttpUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // A relative path can also be a valid QUrl, so scheme and host are checked too.
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

inline bool isValidHttpUrl(const std::string& url) {
    return isValidHttpUrl(toQUrl(url));
}

} // namespace platform::detail
