#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, Other };

struct WebError {
    static constexpr int kCancelled = -999; // the load was stopped or replaced
    int code = 0;
    std::string domain; // "cancelled", "connection", "dns", "certificate", "internal", ...
    std::string description;
    bool isCancelled() const { return code == kCancelled; }
};

class WebViewDelegate : public DelegateAnchor {
public:
    // Asked before each page load of the main frame; false keeps the page as it is.
    virtual bool shouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                            WebViewNavigationType navigationType);
    virtual void webViewDidStartLoad(WebView& webView);
    virtual void webViewDidFinishLoad(WebView& webView);
    virtual void didFailLoadWithError(WebView& webView, const WebError& error);
    // The load's progress from 0 to 1.
    virtual void loadProgressChanged(WebView& webView, double progress);
};

// Shows web pages (Qt WebEngine, loaded with the first page so that it stays out of the start).
// Addresses of other schemes (tel:, sms:, the app's own ...) are handed off through URLHandoff
// once the delegate lets them start. A load that fails in any way (no connection, no answer, an
// error status of the server) leaves the page shown before it and tells the delegate; the
// engine's own error pages never show.
class WebView final : public View {
public:
    explicit WebView(const Rect& frame = {});
    ~WebView() override;

    void setDelegate(WebViewDelegate* delegate) { m_delegate = delegate; }
    WebViewDelegate* delegate() const { return m_delegate.get(); }

    void loadRequest(const std::string& url);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void goBack();
    void goForward();
    void reload();
    void stopLoading();
    bool canGoBack() const;
    bool canGoForward() const;
    bool isLoading() const { return m_loading; }
    // The page's address and title; empty before the first page.
    std::string url() const;
    std::string pageTitle() const;
    double estimatedProgress() const { return m_progress; }

    // Whether this process has loaded the web engine.
    static bool isEngineLoaded();

protected:
    void layoutSubviews() override;

private:
    struct Page;
    friend struct Page;
    bool ensurePage();
    void failWithoutEngine();
    void setProgress(double progress);

    DelegateRef<WebViewDelegate> m_delegate;
    std::unique_ptr<Page> m_page;
    bool m_loading = false;
    double m_progress = 0;
};

} // namespace platform
