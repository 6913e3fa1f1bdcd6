/*
 * Shows one notice page in a web view under a 44-point bar, with a spinner while it loads. The
 * path has to be set before the view loads, because viewDidLoad reads the address once. After that
 * the web view's delegate calls drive the screen: they admit or refuse each address, start and
 * stop the spinner and report failures.
 */
#include "Oscava/standalone/Details.h"

#include "Oscava/entry/Nav.h"
#include "Oscava/net/CardServer.h"
#include "platform/Log.h"
#include "platform/WhileAlive.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/URLHandoff.h"

namespace oscava {

std::string Details::address() const {
    return CardServer::url("/infopub/" + m_mAppUrl);
}

void Details::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    Nav::background(root);
    root.addSubview(Nav::initWith2("", bounds.width,
                                   platform::whileAlive(this, &Details::barButtonItemClicked)));
    root.addSubview(Nav::titleLabel("详情", bounds.width));
    m_webView = std::make_shared<platform::WebView>(
        platform::Rect{0, 44, bounds.width, bounds.height - 44});
    // The delegate is set before loadRequest below, so that the first load already passes through
    // the address check and the spinner calls.
    m_webView->setName("webView");
    m_webView->setDelegate(this);
    root.addSubview(m_webView);
    m_spinner.start(root);
    m_webView->loadRequest(address());
}

bool Details::shouldStartLoadWithRequest(platform::WebView&, const std::string& url,
                                         platform::WebViewNavigationType) {
    if (platform::URLHandoff::mayPageOpen(url))
        return true;
    // The log entry is cut to 200 bytes, as a page can ask for an address of any length.
    platform::Log::debug("notice page refused: " + url.substr(0, 200));
    return false;
}

void Details::webViewDidStartLoad(platform::WebView&) {
    m_spinner.start(*view());
}

void Details::webViewDidFinishLoad(platform::WebView&) {
    m_spinner.stop();
}

void Details::didFailLoadWithError(platform::WebView&, const platform::WebError& error) {
    m_spinner.stop();
    // A cancelled load stops the spinner but raises no alert.
    if (error.isCancelled())
        return;
    std::make_shared<platform::AlertView>("提示", error.description, nullptr, "确 定")->show();
}

void Details::barButtonItemClicked() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
