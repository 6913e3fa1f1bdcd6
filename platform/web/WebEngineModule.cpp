// Qt WebEngine behind the web view's seam (platform/ui/internal/WebEngineBackend.h).
#include "platform/http/QtCookie.h"
#include "platform/ui/internal/WebEngineBackend.h"

#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

using platform::detail::WebPageEvents;

// Lets the app drive Qt WebEngine through plain abstract interfaces. The exported entry hands out
// one engine, which makes pages on a shared profile and passes cookie changes both ways. A page
// pairs a view with a page object: commands go down to Qt, while load progress, load outcomes and
// navigation questions come back through the events object given at creation. That object is held
// by reference, so it must outlive the page. The cookie listener is optional, and changes are
// dropped while none is set.
WebPageEvents::Navigation navigationOf(QWebEnginePage::NavigationType type) {
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebPageEvents::Navigation::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebPageEvents::Navigation::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebPageEvents::Navigation::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebPageEvents::Navigation::Reload;
    default:
        return WebPageEvents::Navigation::Other;
    }
}

// The failure domain crosses the seam as a short word, so the receiver needs no WebEngine header
// to tell the kinds apart. A domain without a case here gives "unknown".
QString domainOf(QWebEngineLoadingInfo::ErrorDomain domain) {
    switch (domain) {
    case QWebEngineLoadingInfo::InternalErrorDomain:
        return QStringLiteral("internal");
    case QWebEngineLoadingInfo::ConnectionErrorDomain:
        return QStringLiteral("connection");
    case QWebEngineLoadingInfo::CertificateErrorDomain:
        return QStringLiteral("certificate");
    case QWebEngineLoadingInfo::HttpErrorDomain:
        return QStringLiteral("http");
    case QWebEngineLoadingInfo::FtpErrorDomain:
        return QStringLiteral("ftp");
    case QWebEngineLoadingInfo::DnsErrorDomain:
        return QStringLiteral("dns");
    default:
        return QStringLiteral("unknown");
    }
}

// A subclass because Qt asks about navigations through a virtual method whose return value decides
// at once; a signal could not carry the answer back.
class Page final : public QWebEnginePage {
public:
    Page(QWebEngineProfile* profile, QObject* parent, WebPageEvents& events)
        : QWebEnginePage(profile, parent), m_events(events) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // Frames inside the page load without a question: for them the first half is already true,
        // so the events object hears of main-frame addresses alone.
        return !isMainFrame || m_events.acceptNavigation(url, navigationOf(type));
    }

private:
    WebPageEvents& m_events;
};

class EnginePage final : public platform::detail::WebPage {
public:
    EnginePage(QWidget* parent, QWebEngineProfile* profile, WebPageEvents& events)
        : m_view(new QWebEngineView(parent)) { // the parent widget owns it
        // Made on the engine's profile rather than one of its own, so the engine's settings and
        // cookies apply to it.
        m_page = new Page(profile, m_view, events);
        m_view->setPage(m_page);
        // One Qt signal reports the start and every kind of end. The view is the receiver, so the
        // connection goes when the view does.
        QObject::connect(m_page, &QWebEnginePage::loadingChanged, m_view,
                         [&events](const QWebEngineLoadingInfo& info) {
                             switch (info.status()) {
                             case QWebEngineLoadingInfo::LoadStartedStatus:
                                 events.loadStarted();
                                 break;
                             case QWebEngineLoadingInfo::LoadSucceededStatus:
                                 events.loadEnded(WebPageEvents::Outcome::Succeeded, 0, {}, {});
                                 break;
                             // A stop is kept apart from a failure: it carries code 0 and empty
                             // texts, so a load that was called off need not be shown as an error.
                             case QWebEngineLoadingInfo::LoadStoppedStatus:
                                 events.loadEnded(WebPageEvents::Outcome::Stopped, 0, {}, {});
                                 break;
                             case QWebEngineLoadingInfo::LoadFailedStatus:
                                 // An error code has meaning only within its domain, so the two
                                 // travel together with Qt's description.
                                 events.loadEnded(WebPageEvents::Outcome::Failed, info.errorCode(),
                                                  domainOf(info.errorDomain()), info.errorString());
                                 break;
                             }
                         });
        QObject::connect(m_page, &QWebEnginePage::loadProgress, m_view,
                         [&events](int percent) { events.loadProgress(percent); });
    }
    ~EnginePage() override {
        // The page must go before the view that shows it.
        m_view->setPage(nullptr);
        delete m_page;
        delete m_view;
    }

    QWidget* widget() override { return m_view; }
    void load(const QUrl& url) override { m_page->load(url); }
    // Relative links and pictures in the html are resolved against baseUrl.
    void setHtml(const QString& html, const QUrl& baseUrl) override {
        m_page->setHtml(html, baseUrl);
    }
    // This and the next three only ask the engine to act; the resulting load is reported later
    // through the events object.
    void back() override { m_page->triggerAction(QWebEnginePage::Back); }
    void forward() override { m_page->triggerAction(QWebEnginePage::Forward); }
    void reload() override { m_page->triggerAction(QWebEnginePage::Reload); }
    void stop() override { m_page->triggerAction(QWebEnginePage::Stop); }
    bool canGoBack() const override { return m_page->history()->canGoBack(); }
    bool canGoForward() const override { return m_page->history()->canGoForward(); }
    int historyIndex() const override {
        const auto* history = m_page->history();
        // The count is checked first so that an empty history gives the -1 the seam promises.
        // Otherwise the index counts from 0: after three pages and one step back it is 1.
        return history->count() == 0 ? -1 : history->currentItemIndex();
    }
    void goToHistoryIndex(int index) override {
        auto* history = m_page->history();
        // An index outside the history is ignored. With three entries 0, 1 and 2 are taken, while
        // 3 does nothing, and neither does the -1 that historyIndex() gives for an empty history.
        if (index >= 0 && index < history->count())
            history->goToItem(history->itemAt(index));
    }
    QString title() const override { return m_page->title(); }
    QUrl url() const override { return m_page->url(); }

private:
    QWebEngineView* m_view;
    Page* m_page;
};

class Engine final : public platform::detail::WebEngine {
public:
    Engine() : m_profile(QWebEngineProfile::defaultProfile()) {
        // A local page may not read other local files.
        m_profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls,
                                            false);
        // The engine's own pages (English, with their buttons) never show: a failed load leaves
        // the page as it was and the app says what happened.
        m_profile->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        auto* store = m_profile->cookieStore();
        // The handlers read m_cookieEvents when a change arrives, not when they are connected, so
        // a listener can be set, swapped or cleared later without connecting again.
        QObject::connect(store, &QWebEngineCookieStore::cookieAdded, store,
                         [this](const QNetworkCookie& cookie) {
                             if (m_cookieEvents)
                                 m_cookieEvents->cookieAdded(platform::detail::fromQt(cookie));
                         });
        QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, store,
                         [this](const QNetworkCookie& cookie) {
                             if (m_cookieEvents)
                                 m_cookieEvents->cookieRemoved(platform::detail::fromQt(cookie));
                         });
    }

    std::unique_ptr<platform::detail::WebPage> makePage(QWidget* parent,
                                                        WebPageEvents& events) override {
        return std::make_unique<EnginePage>(parent, m_profile, events);
    }
    // The listener is not owned. Pass nullptr before destroying it; that ends the reports.
    void setCookieEvents(platform::detail::WebCookieEvents* events) override {
        m_cookieEvents = events;
    }
    void setCookie(const platform::HTTPCookie& cookie) override {
        const QNetworkCookie qt = platform::detail::toQt(cookie);
        // The store takes an origin beside the cookie, and the cookie's own domain and secure flag
        // supply it.
        m_profile->cookieStore()->setCookie(qt, originOf(qt));
    }
    void deleteCookie(const platform::HTTPCookie& cookie) override {
        const QNetworkCookie qt = platform::detail::toQt(cookie);
        // The origin is worked out just as in setCookie(), so setting and deleting one cookie name
        // the same host.
        m_profile->cookieStore()->deleteCookie(qt, originOf(qt));
    }
    void deleteAllCookies() override { m_profile->cookieStore()->deleteAllCookies(); }

private:
    // Builds the address a cookie would have come from. A leading dot marks a domain shared with
    // subdomains and is no part of a host name, so it is dropped: a secure cookie for ".shop.test"
    // gives the host "shop.test" under https, one that is not secure the same host under http.
    static QUrl originOf(const QNetworkCookie& cookie) {
        QString host = cookie.domain();
        if (host.startsWith(QLatin1Char('.')))
            host.remove(0, 1);
        return QUrl(QStringLiteral("%1://%2/").arg(cookie.isSecure() ? "https" : "http", host));
    }

    QWebEngineProfile* m_profile;
    platform::detail::WebCookieEvents* m_cookieEvents = nullptr;
};

} // namespace

// C linkage keeps the name unmangled so that it can be looked up as kWebEngineEntryName; rename
// both together. The first call builds the engine on the default profile, so the application
// object must exist by then.
extern "C" __attribute__((visibility("default"))) platform::detail::WebEngine* ilanyi_web_engine() {
    static Engine engine; // lives until the process ends
    return &engine;
}
