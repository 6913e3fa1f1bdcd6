#pragma once

#include "platform/ui/WebView.h"

namespace platform {

class WebViewProgressTracker;

class WebViewProgressDelegate : public DelegateAnchor {
public:
    virtual void updateProgress(WebViewProgressTracker& tracker, double progress) = 0;
};

// Sits between a web view and its delegate: passes every delegate call on to the proxy delegate
// and reports the load progress (0 to 1) to its progress delegate. Made the web view's delegate.
class WebViewProgressTracker final : public WebViewDelegate {
public:
    void setWebViewProxyDelegate(WebViewDelegate* delegate) { m_proxy = delegate; }
    void setProgressDelegate(WebViewProgressDelegate* delegate) { m_progressDelegate = delegate; }
    double progress() const { return m_progress; }

    bool shouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                    WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(WebView& webView) override;
    void webViewDidFinishLoad(WebView& webView) override;
    void didFailLoadWithError(WebView& webView, const WebError& error) override;
    void loadProgressChanged(WebView& webView, double progress) override;

private:
    DelegateRef<WebViewDelegate> m_proxy;
    DelegateRef<WebViewProgressDelegate> m_progressDelegate;
    double m_progress = 0;
};

} // namespace platform
