#pragma once

// The seam between the web view (platform_ui) and the Qt WebEngine side, which lives in its own
// library loaded on the first web view so that the engine stays out of the app's start. Only
// Qt types and plain C++ cross it: the library links nothing of platform/.

#include "platform/HTTPCookieStorage.h"

#include <QString>
#include <QUrl>

#include <memory>

class QWidget;

namespace platform::detail {

// What a page tells its web view, on the main thread.
class WebPageEvents {
public:
    enum class Navigation { LinkClicked, FormSubmitted, BackForward, Reload, Other };
    enum class Outcome { Succeeded, Failed, Stopped };

    virtual ~WebPageEvents() = default;
    // Whether the page may load the address (a main-frame navigation).
    virtual bool acceptNavigation(const QUrl& url, Navigation type) = 0;
    virtual void loadStarted() = 0;
    virtual void loadProgress(int percent) = 0;
    virtual void loadEnded(Outcome outcome, int errorCode, const QString& errorDomain,
                           const QString& errorText) = 0;
};

class WebPage {
public:
    virtual ~WebPage() = default;
    virtual QWidget* widget() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    // The entry of the history shown, -1 while the history is empty; goes to an entry.
    virtual int historyIndex() const = 0;
    virtual void goToHistoryIndex(int index) = 0;
    virtual QString title() const = 0;
    virtual QUrl url() const = 0;
};

// Cookie changes made by pages.
class WebCookieEvents {
public:
    virtual ~WebCookieEvents() = default;
    virtual void cookieAdded(const platform::HTTPCookie& cookie) = 0;
    virtual void cookieRemoved(const platform::HTTPCookie& cookie) = 0;
};

// The engine: one per process, made on first use and kept until the process ends.
class WebEngine {
public:
    virtual ~WebEngine() = default;
    virtual std::unique_ptr<WebPage> makePage(QWidget* parent, WebPageEvents& events) = 0;
    virtual void setCookieEvents(WebCookieEvents* events) = 0;
    virtual void setCookie(const platform::HTTPCookie& cookie) = 0;
    virtual void deleteCookie(const platform::HTTPCookie& cookie) = 0;
    virtual void deleteAllCookies() = 0;
};

// The library's one exported symbol: the engine, made on the first call.
using WebEngineEntry = WebEngine* (*)();
inline constexpr const char* kWebEngineEntryName = "ilanyi_web_engine";

} // namespace platform::detail
