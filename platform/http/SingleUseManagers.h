#pragma once

#include <QObject>

class QNetworkAccessManager;
class QNetworkCookieJar;

namespace platform {

// A network manager for each request on the wire, sharing one cookie jar. Qt keeps a connection
// for the manager's next request unless the reply says "close", whatever the request asked; a
// manager that goes with its request takes its connections with it, so none carries a second
// request. Main thread only.
class SingleUseManagers final {
public:
    explicit SingleUseManagers(QNetworkCookieJar& jar);
    ~SingleUseManagers(); // the managers not gone yet go now, their replies with them

    SingleUseManagers(const SingleUseManagers&) = delete;
    SingleUseManagers& operator=(const SingleUseManagers&) = delete;

    // A fresh manager for one request.
    QNetworkAccessManager* make();
    // The request is over: its manager goes when the run loop turns next (the reply may be
    // inside one of its signals), with the manager's connections and thread.
    static void retire(QNetworkAccessManager* manager);

private:
    QNetworkCookieJar& m_jar;
    QObject m_owner; // the managers' parent
};

} // namespace platform
