/*
 * Shows web pages through an engine whose library is loaded when the first page is needed. A
 * requested address passes the delegate and the scheme check, then goes to the engine's page,
 * which reports back through Page: start, progress and end become view state and delegate calls.
 * When a failed load has moved the history, Page returns to the entry before it, and load, back,
 * forward and reload calls made meanwhile wait for that. One cookie bridge per process keeps the
 * engine and the shared storage in step.
 */
#include "platform/ui/WebView.h"

#include "platform/HTTPCookieStorage.h"
#include "platform/ModuleLibrary.h"
#include "platform/ui/URLHandoff.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"
#include "platform/ui/internal/WebEngineBackend.h"

#include <QWidget>

#include <functional>
#include <utility>

namespace platform {

bool WebViewDelegate::shouldStartLoadWithRequest(WebView&, const std::string&,
                                                 WebViewNavigationType) {
    return true;
}
void WebViewDelegate::webViewDidStartLoad(WebView&) {}
void WebViewDelegate::webViewDidFinishLoad(WebView&) {}
void WebViewDelegate::didFailLoadWithError(WebView&, const WebError&) {}
void WebViewDelegate::loadProgressChanged(WebView&, double) {}

namespace {

// Keeps the shared cookie store and the engine's cookies the same.
class CookieBridge final : public detail::WebCookieEvents {
public:
    // Cookies already stored are copied first, then later changes follow through the observer. The
    // observer and the engine both hold this object's address, so it must outlive their calls.
    explicit CookieBridge(detail::WebEngine& engine) : m_engine(engine) {
        for (const auto& cookie : HTTPCookieStorage::shared().cookies())
            m_engine.setCookie(cookie);
        HTTPCookieStorage::shared().addObserver([this](const HTTPCookie& cookie, bool added) {
            if (m_fromEngine)
                return;
            if (added)
                m_engine.setCookie(cookie);
            else
                m_engine.deleteCookie(cookie);
        });
        m_engine.setCookieEvents(this);
    }
    void cookieAdded(const HTTPCookie& cookie) override {
        // Writing to the storage notifies the observer above; the flag makes it return early, or
        // the engine's own change would be sent back to it.
        m_fromEngine = true;
        HTTPCookieStorage::shared().setCookie(cookie);
        m_fromEngine = false;
    }
    void cookieRemoved(const HTTPCookie& cookie) override {
        m_fromEngine = true;
        HTTPCookieStorage::shared().deleteCookie(cookie);
        m_fromEngine = false;
    }

private:
    detail::WebEngine& m_engine;
    bool m_fromEngine = false;
};

// The engine, loaded once; nullptr when its library cannot be loaded.
detail::WebEngine* engine() {
    // The initializer runs once and its result is kept, nullptr included: after a failed load of
    // the library, later calls get nullptr without another try.
    static detail::WebEngine* loaded = []() -> detail::WebEngine* {
        const auto entry = ModuleLibrary::entry<detail::WebEngineEntry>(
            {.environment = "ILANYI_WEB_MODULE",
             .fileName = "platform_web",
             .builtPath = ILANYI_WEB_MODULE,
             .missing = "The web engine library could not be loaded"},
            detail::kWebEngineEntryName);
        if (!entry)
            return nullptr;
        detail::WebEngine* made = entry();
        static CookieBridge bridge(*made); // for the rest of the process
        return made;
    }();
    return loaded;
}

// Kept apart from engine() so that isEngineLoaded() can ask without causing the load.
bool& engineLoaded() {
    static bool loaded = false;
    return loaded;
}

WebViewNavigationType typeOf(detail::WebPageEvents::Navigation type) {
    using N = detail::WebPageEvents::Navigation;
    switch (type) {
    case N::LinkClicked:
        return WebViewNavigationType::LinkClicked;
    case N::FormSubmitted:
        return WebViewNavigationType::FormSubmitted;
    case N::BackForward:
        return WebViewNavigationType::BackForward;
    case N::Reload:
        return WebViewNavigationType::Reload;
    default:
        return WebViewNavigationType::Other;
    }
}

} // namespace

struct WebView::Page final : detail::WebPageEvents {
    explicit Page(WebView& owner) : owner(owner) {}

    // Decides whether the engine may go on with a navigation. The way back after a failure passes
    // unasked, and so does the first Other navigation after a load call; a link click is put to
    // the delegate even while approvedNext is set.
    bool acceptNavigation(const QUrl& url, Navigation type) override {
        if (restoring && type == Navigation::BackForward)
            return true; // back to the page a failed load left
        const std::string address = detail::ss(url.toString());
        if (approvedNext && type == Navigation::Other) {
            approvedNext = false; // asked already by loadRequest
            return true;
        }
        // The delegate may drop the last outside reference to the view during the call; this one
        // keeps the view and this Page alive until the method returns.
        auto keep = owner.shared_from_this();
        if (auto* d = owner.m_delegate.get();
            d && !d->shouldStartLoadWithRequest(owner, address, typeOf(type)))
            return false;
        if (!URLHandoff::isWebScheme(URLHandoff::schemeOf(address))) {
            URLHandoff::openURL(address);
            return false;
        }
        return true;
    }
    void loadStarted() override {
        if (restoring)
            return;
        auto keep = owner.shared_from_this();
        // Taken at the start, while the history still points at the old page; showPageBefore()
        // compares against it if the load fails.
        entryBefore = page->historyIndex();
        owner.m_loading = true;
        owner.setProgress(0);
        if (auto* d = owner.m_delegate.get())
            d->webViewDidStartLoad(owner);
    }
    void loadProgress(int percent) override {
        // Turns percent into a fraction, so 45 gives 0.45 and 120 is held at 1. Progress of the
        // way back is not reported.
        if (owner.m_loading && !restoring)
            owner.setProgress(std::clamp(percent, 0, 100) / 100.0);
    }
    void loadEnded(Outcome outcome, int code, const QString& domain, const QString& text) override {
        auto keep = owner.shared_from_this();
        owner.m_loading = false;
        if (restoring) {
            // The end of the way back is not told to the delegate. The flag must drop before the
            // waiting action runs, or that action would only queue itself again; the exchange
            // empties the slot first, so the action may fill it anew.
            restoring = false;
            if (auto next = std::exchange(afterRestore, nullptr))
                next();
            return;
        }
        if (outcome == Outcome::Succeeded) {
            // Undoes the hide() that a failed first load leaves behind.
            page->widget()->show();
            owner.setProgress(1);
            if (auto* d = owner.m_delegate.get())
                d->webViewDidFinishLoad(owner);
            return;
        }
        WebError error;
        if (outcome == Outcome::Stopped) {
            error = {WebError::kCancelled, "cancelled", "已取消"};
        } else {
            // An error status too: the server's page, or a blank one, never replaces the page.
            showPageBefore();
            // Still loading if the way back has begun, otherwise idle. It is set before the
            // delegate hears of the error, so isLoading() already gives this state there.
            owner.m_loading = restoring;
            error = {code, detail::ss(domain), detail::ss(text)};
        }
        if (auto* d = owner.m_delegate.get())
            d->didFailLoadWithError(owner, error);
    }

    // A failed load that left a page of its own (the body of an error status) goes back to the
    // entry shown before it, quietly; before the first page, nothing shows.
    void showPageBefore() {
        // With entry 2 shown at the start, a failure that added entry 3 goes back to 2, while one
        // that left the index at 2 needs nothing. A start at -1 has no page to return to, so the
        // widget is hidden.
        if (page->historyIndex() == entryBefore)
            return; // the failure committed nothing
        if (entryBefore < 0) {
            page->widget()->hide();
            return;
        }
        restoring = true;
        page->goToHistoryIndex(entryBefore);
    }

    // True when the action waits until the page before a failed load is back (the latest such
    // action runs then).
    bool deferredWhileRestoring(std::function<void()> action) {
        if (!restoring)
            return false;
        afterRestore = std::move(action);
        return true;
    }

    WebView& owner;
    std::unique_ptr<detail::WebPage> page;
    bool approvedNext = false;
    int entryBefore = -1; // the history entry shown when the load under way started
    bool restoring = false;
    std::function<void()> afterRestore;
};

WebView::WebView(const Rect& frame) : View(frame) {
    setName("webView");
    setBackgroundColor(Color::whiteColor());
    setClipsToBounds(true);
}

// Defined here because destroying m_page needs the full Page type, which the header only declares.
WebView::~WebView() = default;

bool WebView::isEngineLoaded() {
    return engineLoaded();
}

bool WebView::ensurePage() {
    if (m_page && m_page->page)
        return true;
    detail::WebEngine* web = engine();
    if (!web)
        return false;
    engineLoaded() = true;
    // Page must exist before the engine's page, since makePage() takes it as the receiver of
    // events. The size is set by hand because layoutSubviews() passes over the page until it is
    // made.
    m_page = std::make_unique<Page>(*this);
    m_page->page = web->makePage(widget(), *m_page);
    QWidget* shown = m_page->page->widget();
    shown->setGeometry(0, 0, int(frame().width), int(frame().height));
    shown->show();
    return true;
}

void WebView::failWithoutEngine() {
    auto keep = shared_from_this();
    if (auto* d = m_delegate.get())
        d->didFailLoadWithError(*this, {-1, "internal", "网页引擎不可用"});
}

void WebView::loadRequest(const std::string& url) {
    // The waiting action sits in m_page, which this view owns, so it is discarded along with the
    // view.
    if (m_page && m_page->deferredWhileRestoring([this, url] { loadRequest(url); }))
        return;
    auto keep = shared_from_this();
    if (auto* d = m_delegate.get();
        d && !d->shouldStartLoadWithRequest(*this, url, WebViewNavigationType::Other))
        return;
    // Checked before ensurePage(), so an address such as tel:123 is handed off without loading the
    // engine.
    if (!URLHandoff::isWebScheme(URLHandoff::schemeOf(url))) {
        URLHandoff::openURL(url);
        return;
    }
    if (!ensurePage()) {
        failWithoutEngine();
        return;
    }
    // Set before load(), so that the engine's question about this address finds the answer ready
    // and the delegate is not asked twice.
    m_page->approvedNext = true;
    m_page->page->load(QUrl(detail::qs(url)));
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    if (m_page &&
        m_page->deferredWhileRestoring([this, html, baseURL] { loadHTMLString(html, baseURL); }))
        return;
    if (!ensurePage()) {
        failWithoutEngine();
        return;
    }
    // The delegate is not asked about HTML given as text: nothing above calls it, and this flag
    // answers the engine's question.
    m_page->approvedNext = true;
    m_page->page->setHtml(detail::qs(html), QUrl(detail::qs(baseURL)));
}

void WebView::goBack() {
    if (m_page && m_page->deferredWhileRestoring([this] { goBack(); }))
        return;
    // Tested when the action runs, not when it was asked for: after a wait, the history may allow
    // a different answer.
    if (canGoBack())
        m_page->page->back();
}

void WebView::goForward() {
    if (m_page && m_page->deferredWhileRestoring([this] { goForward(); }))
        return;
    if (canGoForward())
        m_page->page->forward();
}

void WebView::reload() {
    if (m_page && m_page->deferredWhileRestoring([this] { reload(); }))
        return;
    if (m_page && m_page->page)
        m_page->page->reload();
}

void WebView::stopLoading() {
    // Not put off during the way back, unlike the calls above; without a load under way it does
    // nothing.
    if (m_page && m_page->page && m_loading)
        m_page->page->stop();
}

bool WebView::canGoBack() const {
    return m_page && m_page->page && m_page->page->canGoBack();
}

bool WebView::canGoForward() const {
    return m_page && m_page->page && m_page->page->canGoForward();
}

std::string WebView::url() const {
    return m_page && m_page->page ? detail::ss(m_page->page->url().toString()) : std::string();
}

std::string WebView::pageTitle() const {
    return m_page && m_page->page ? detail::ss(m_page->page->title()) : std::string();
}

void WebView::setProgress(double progress) {
    // Stored before the delegate is called, so estimatedProgress() read inside the callback gives
    // the new value.
    m_progress = progress;
    auto keep = shared_from_this();
    if (auto* d = m_delegate.get())
        d->loadProgressChanged(*this, progress);
}

void WebView::layoutSubviews() {
    // The page's widget fills the view from its own corner, hence 0, 0 instead of the frame's
    // origin. Fractions are cut off: a width of 320.6 becomes 320.
    if (m_page && m_page->page)
        m_page->page->widget()->setGeometry(0, 0, int(frame().width), int(frame().height));
}

} // namespace platform
