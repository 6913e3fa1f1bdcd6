/*
 * Relays a web view's delegate calls to a second delegate and adds a progress report of its own.
 * Each call fetches the target afresh and skips it when there is none, so either delegate may be
 * left unset.
 */
#include "platform/ui/WebViewProgressTracker.h"

namespace platform {

bool WebViewProgressTracker::shouldStartLoadWithRequest(WebView& webView, const std::string& url,
                                                        WebViewNavigationType navigationType) {
    auto* proxy = m_proxy.get();
    // Without a proxy the load may start, the same answer as the base class gives.
    return !proxy || proxy->shouldStartLoadWithRequest(webView, url, navigationType);
}

void WebViewProgressTracker::webViewDidStartLoad(WebView& webView) {
    if (auto* proxy = m_proxy.get())
        proxy->webViewDidStartLoad(webView);
}

void WebViewProgressTracker::webViewDidFinishLoad(WebView& webView) {
    if (auto* proxy = m_proxy.get())
        proxy->webViewDidFinishLoad(webView);
}

void WebViewProgressTracker::didFailLoadWithError(WebView& webView, const WebError& error) {
    if (auto* proxy = m_proxy.get())
        proxy->didFailLoadWithError(webView, error);
}

void WebViewProgressTracker::loadProgressChanged(WebView& webView, double progress) {
    // Stored first, so both delegates can read the new value from progress(); the proxy hears of
    // it before the progress delegate.
    m_progress = progress;
    if (auto* proxy = m_proxy.get())
        proxy->loadProgressChanged(webView, progress);
    if (auto* delegate = m_progressDelegate.get())
        delegate->updateProgress(*this, progress);
}

} // namespace platform
