#pragma once

#include <memory>
#include <string>

#include "Oscava/entry/Spinner.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace oscava {

// A notice's own page "详情": the card server's page under "/infopub/" in a web view.
class Details final : public platform::ViewController, public platform::WebViewDelegate {
public:
    // The page's path below "/infopub/" ("notice/detail?id=...").
    const std::string& mAppUrl() const { return m_mAppUrl; }
    void setMAppUrl(std::string path) { m_mAppUrl = std::move(path); }
    // The page's web address.
    std::string address() const;

    void barButtonItemClicked();
    // The page may hand a telephone or mail address off, but may not open a local one.
    bool shouldStartLoadWithRequest(platform::WebView& webView, const std::string& url,
                                    platform::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void didFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;

protected:
    void viewDidLoad() override;

private:
    std::string m_mAppUrl;
    std::shared_ptr<platform::WebView> m_webView;
    Spinner m_spinner;
};

} // namespace oscava
