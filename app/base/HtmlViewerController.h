#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "platform/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewProgressTracker.h"

#include <memory>
#include <string>
#include <vector>

// The shared web page screen: one page with a thin progress bar under the navigation bar and
// buttons to go back, go forward, reload and stop. It shows http and https addresses only:
// another (a local file, a data address) is refused with the failure toast.
class HtmlViewerController final : public QZBaseViewController,
                                   public platform::WebViewDelegate,
                                   public platform::WebViewProgressDelegate,
                                   public SignedInScreen {
public:
    static constexpr const char* kFailureText = "网页加载失败，请关闭重试..";

    HtmlViewerController();
    ~HtmlViewerController() override;

    // The screen becomes the web view's delegate, shows the name as its title and loads the
    // address; then every cookie of the shared store goes.
    void loadUrlModuleName(const std::string& url, const std::string& moduleName);
    // The same, keeping the cookies.
    void loadUrlBuildingName(const std::string& url, const std::string& buildingName);
    // May come before the screen is shown: the title after 0.2 s, the load 0.3 s later.
    void loadUrlBulletinChildenName(const std::string& url, const std::string& bulletinChildenName);
    void doLoad();

    void backAction() override;
    // Dismisses a presented screen.
    void webBackPressed();
    void backButtonPush();
    void forwardButtonPush();
    void reloadButtonPush();
    void stopButtonPush();
    void hideWait() {}

    bool shouldStartLoadWithRequest(platform::WebView& webView, const std::string& url,
                                    platform::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    // A toast, except for a load cancelled because another one replaced it or it was stopped.
    void didFailLoadWithError(platform::WebView& webView, const platform::WebError& error) override;
    void updateProgress(platform::WebViewProgressTracker& tracker, double progress) override;

    const std::shared_ptr<platform::WebView>& web() const { return m_web; }
    const std::shared_ptr<platform::Button>& prevBtn() const { return m_prevBtn; }
    const std::shared_ptr<platform::Button>& nextBtn() const { return m_nextBtn; }
    const std::shared_ptr<platform::Button>& refreshBtn() const { return m_refreshBtn; }
    const std::shared_ptr<platform::Button>& stopBtn() const { return m_stopBtn; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityIndicator() const {
        return m_activityIndicator;
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::ProgressView>& progressView() const { return m_progressView; }
    const std::shared_ptr<platform::WebViewProgressTracker>& progressProxy() const {
        return m_progressProxy;
    }
    const std::string& titleStr() const { return m_titleStr; }
    void setTitleStr(const std::string& title) { m_titleStr = title; }
    const std::string& uurl() const { return m_uurl; }
    void setUurl(const std::string& url) { m_uurl = url; }
    // A page whose address carries the signed-in user's data (their mail, an advert page with
    // their name) is theirs; any other page is nobody's.
    bool needsSignedInUser() const override { return m_forSignedInUser; }
    void setForSignedInUser(bool forSignedInUser) { m_forSignedInUser = forSignedInUser; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void loadProgress();
    void load(const std::string& url);
    void refuse(const std::string& url);
    std::shared_ptr<platform::Button> makeButton(const std::string& name, const std::string& title,
                                                 double x, void (HtmlViewerController::*action)());

    std::shared_ptr<platform::WebView> m_web;
    std::shared_ptr<platform::Button> m_prevBtn;
    std::shared_ptr<platform::Button> m_nextBtn;
    std::shared_ptr<platform::Button> m_refreshBtn;
    std::shared_ptr<platform::Button> m_stopBtn;
    std::shared_ptr<platform::ActivityIndicatorView> m_activityIndicator;
    std::shared_ptr<platform::ProgressView> m_progressView;
    std::shared_ptr<platform::WebViewProgressTracker> m_progressProxy;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::string m_titleStr;
    std::string m_uurl;
    std::vector<std::unique_ptr<platform::Timer>> m_timers;
    bool m_forSignedInUser = false;
};
