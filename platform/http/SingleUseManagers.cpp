/*
 * Builds managers as children of m_owner that borrow one cookie jar, and deletes retired ones
 * through the event loop.
 */
#include "platform/http/SingleUseManagers.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>

namespace platform {

SingleUseManagers::SingleUseManagers(QNetworkCookieJar& jar) : m_jar(jar) {}

SingleUseManagers::~SingleUseManagers() = default;

QNetworkAccessManager* SingleUseManagers::make() {
    auto* manager = new QNetworkAccessManager(&m_owner);
    manager->setCookieJar(&m_jar);
    // setCookieJar() makes the manager the jar's parent, so this has to come after it.
    m_jar.setParent(nullptr); // shared: no manager owns it
    return manager;
}

void SingleUseManagers::retire(QNetworkAccessManager* manager) {
    if (manager)
        manager->deleteLater();
}

} // namespace platform
