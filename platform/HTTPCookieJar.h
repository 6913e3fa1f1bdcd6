#pragma once

// The Qt side of the shared cookie store; inside platform/ only.

class QNetworkAccessManager;
class QNetworkCookie;

namespace platform {

struct HTTPCookie;

namespace detail {

// Makes the manager keep its cookies in the app's shared store.
void useSharedCookies(QNetworkAccessManager& manager);

HTTPCookie fromQt(const QNetworkCookie& cookie);
QNetworkCookie toQt(const HTTPCookie& cookie);

} // namespace detail
} // namespace platform
