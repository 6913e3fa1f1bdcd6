/*
 * Shows one web page with a toolbar of four buttons beneath it. loadView builds the web view and
 * toolbar, then viewDidLoad sets the title and back item and calls loadProgress, which installs a
 * progress tracker as the web view's delegate. The public load methods end in load, which passes
 * web schemes on and hands anything else to refuse, while shouldStartLoadWithRequest tests the
 * requests the web view reports. The progress bar sits in the navigation bar, outside this
 * screen's own view, so it is added and removed as the screen comes and goes.
 */
#include "app/base/HtmlViewerController.h"

#include "app/base/BaseScreenBar.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/HTTPCookieStorage.h"
#include "platform/Log.h"
#include "platform/WhileAlive.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/URLHandoff.h"

using namespace platform;

namespace {
constexpr double kToolbarHeight = 44;
constexpr double kProgressHeight = 3;
constexpr double kTitleDelay = 0.2;
constexpr double kLoadDelay = 0.3;

bool isWebAddress(const std::string& url) {
    return URLHandoff::isWebScheme(URLHandoff::schemeOf(url));
}
} // namespace

HtmlViewerController::HtmlViewerController() = default;

HtmlViewerController::~HtmlViewerController() {
    // Pending timers go first, so a delayed title or load cannot start while the rest is torn
    // down.
    m_timers.clear();
    // web() hands out shared ownership, so the web view can outlive the screen. Its delegate is a
    // raw pointer to the screen or to the tracker the screen holds, and must not be left behind.
    if (m_web)
        m_web->setDelegate(nullptr);
    // The navigation bar holds the progress bar as a subview and would go on showing it if the
    // screen were destroyed without disappearing first.
    if (m_progressView)
        m_progressView->removeFromSuperview();
}

// The action is a member function pointer, so one helper serves the four toolbar buttons. Each
// button is 80 points wide, so callers step x by 80 to set them side by side. The closure keeps a
// plain pointer to this screen.
std::shared_ptr<Button> HtmlViewerController::makeButton(const std::string& name,
                                                         const std::string& title, double x,
                                                         void (HtmlViewerController::*action)()) {
    auto button = Button::systemButton({x, 0, 80, kToolbarHeight});
    button->setName(name);
    button->setTitle(title);
    button->addAction(ControlEvent::TouchUpInside, [this, action] { (this->*action)(); });
    return button;
}

void HtmlViewerController::loadView() {
    ViewController::loadView();
    const Rect frame = view()->frame();
    // The web view and toolbar split the height: in a view 480 points high the web view takes 436
    // and the toolbar starts at y 436.
    m_web = std::make_shared<WebView>(Rect{0, 0, frame.width, frame.height - kToolbarHeight});
    m_web->setName("web");
    m_web->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->addSubview(m_web);

    auto toolbar =
        std::make_shared<View>(Rect{0, frame.height - kToolbarHeight, frame.width, kToolbarHeight});
    // The flexible top margin keeps the toolbar at the bottom edge when the view grows, while the
    // web view's flexible height takes up the difference.
    toolbar->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    toolbar->setBackgroundColor(Color::fromRGB(247, 247, 247));
    m_prevBtn = makeButton("prevBtn", "后退", 0, &HtmlViewerController::backButtonPush);
    m_nextBtn = makeButton("nextBtn", "前进", 80, &HtmlViewerController::forwardButtonPush);
    m_refreshBtn = makeButton("refreshBtn", "刷新", 160, &HtmlViewerController::reloadButtonPush);
    m_stopBtn = makeButton("stopBtn", "停止", 240, &HtmlViewerController::stopButtonPush);
    for (const auto& button : {m_prevBtn, m_nextBtn, m_refreshBtn, m_stopBtn})
        toolbar->addSubview(button);
    view()->addSubview(toolbar);

    m_activityIndicator = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    m_activityIndicator->setName("activityIndicator");
    // The centre is given in the coordinates of the web view's superview, which is also the
    // indicator's, so it needs no conversion.
    m_activityIndicator->setCenter(m_web->center());
    view()->addSubview(m_activityIndicator);
    m_titleLabel = std::make_shared<Label>();
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setHidden(true);
    view()->addSubview(m_titleLabel);
}

void HtmlViewerController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    BaseScreenBar::showOpaqueBar(*this);
    // m_titleStr is read once here, so setTitleStr has to be called before the view loads to have
    // an effect on the bar.
    navigationItem().setTitle(m_titleStr);
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    // Needs m_web, which loadView has made by now.
    loadProgress();
}

// Puts the tracker between the web view and this screen: the web view reports to the tracker, and
// the tracker is given this screen both as its onward delegate and as the receiver of progress.
// The bar is only built here; viewWillAppear attaches it.
void HtmlViewerController::loadProgress() {
    m_progressProxy = std::make_shared<WebViewProgressTracker>();
    m_web->setDelegate(m_progressProxy.get());
    m_progressProxy->setWebViewProxyDelegate(this);
    m_progressProxy->setProgressDelegate(this);
    // These sizes stand in when the screen is not inside a navigation controller as its view
    // loads.
    double width = 320;
    double height = NavigationBar::kHeight;
    if (auto* nav = navigationController()) {
        width = nav->navigationBar().frame().width;
        height = nav->navigationBar().frame().height;
    }
    m_progressView = std::make_shared<ProgressView>(ProgressViewStyle::Bar);
    m_progressView->setName("progressView");
    // The frame is in the navigation bar's coordinates, along its lower edge: a bar 44 points high
    // puts the progress line at y 41.
    m_progressView->setFrame({0, height - kProgressHeight, width, kProgressHeight});
}

void HtmlViewerController::updateProgress(WebViewProgressTracker&, double progress) {
    if (m_progressView)
        m_progressView->setProgress(progress, true);
}

void HtmlViewerController::viewWillAppear(bool animated) {
    QZBaseViewController::viewWillAppear(animated);
    // The bar is attached on every appearance because viewWillDisappear takes it off, for instance
    // when another screen is pushed on top.
    if (auto* nav = navigationController(); nav && m_progressView)
        nav->navigationBar().addSubview(m_progressView);
}

void HtmlViewerController::viewWillDisappear(bool animated) {
    QZBaseViewController::viewWillDisappear(animated);
    if (m_progressView)
        m_progressView->removeFromSuperview();
}

void HtmlViewerController::backAction() {
    if (auto* nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void HtmlViewerController::webBackPressed() {
    dismissViewController(true);
}

void HtmlViewerController::loadUrlModuleName(const std::string& url,
                                             const std::string& moduleName) {
    loadUrlBuildingName(url, moduleName);
    HTTPCookieStorage::shared().deleteAllCookies();
}

void HtmlViewerController::loadUrlBuildingName(const std::string& url,
                                               const std::string& buildingName) {
    // Asking for the view makes it load if it has not yet, so m_web exists on the next line. It
    // also means viewDidLoad has set its own title before the given name is applied.
    view();
    m_web->setDelegate(this);
    setTitle(buildingName);
    load(url);
}

void HtmlViewerController::loadUrlBulletinChildenName(const std::string& url,
                                                      const std::string& bulletinChildenName) {
    // Unlike loadUrlBuildingName this does not force the view to load, so there may be no web view
    // yet; doLoad makes sure of it later.
    if (m_web)
        m_web->setDelegate(this);
    // Two timers run in a chain: the first sets the title and stores the address, then schedules
    // the second, so the load starts about 0.5 s after the call. Adding to m_timers from inside a
    // running timer is possible because a growing vector moves the unique_ptrs, not the timers
    // they own.
    m_timers.push_back(Timer::scheduled(
        kTitleDelay, false,
        platform::whileAlive(this, [url, bulletinChildenName](HtmlViewerController& self) {
            self.setTitle(bulletinChildenName);
            self.m_uurl = url;
            self.m_timers.push_back(Timer::scheduled(
                kLoadDelay, false, platform::whileAlive(&self, &HtmlViewerController::doLoad)));
        })));
}

// Reads m_uurl when it runs, not when it was scheduled, so an address set in between is the one
// that loads.
void HtmlViewerController::doLoad() {
    view();
    load(m_uurl);
}

// Expects the view to be loaded, since m_web is used without a test; both callers ask for view()
// first.
void HtmlViewerController::load(const std::string& url) {
    if (!isWebAddress(url)) {
        refuse(url);
        return;
    }
    m_web->loadRequest(url);
}

void HtmlViewerController::refuse(const std::string& url) {
    // The log takes at most 200 characters, as a refused data address can hold a whole document.
    Log::debug("web page refused: " + url.substr(0, 200));
    Dialog::simpleToast(kFailureText);
}

// Returning false stops the navigation. The test differs from the one in load, which accepts web
// schemes alone for addresses given by the app.
bool HtmlViewerController::shouldStartLoadWithRequest(WebView&, const std::string& url,
                                                      WebViewNavigationType) {
    // A page may hand a telephone or mail address off, but may not open a local one.
    if (!URLHandoff::mayPageOpen(url)) {
        refuse(url);
        return false;
    }
    return true;
}

void HtmlViewerController::webViewDidStartLoad(WebView&) {}

void HtmlViewerController::webViewDidFinishLoad(WebView&) {}

void HtmlViewerController::didFailLoadWithError(WebView&, const WebError& error) {
    if (error.isCancelled())
        return;
    Dialog::simpleToast(kFailureText);
}

void HtmlViewerController::backButtonPush() {
    if (m_web && m_web->canGoBack())
        m_web->goBack();
}

void HtmlViewerController::forwardButtonPush() {
    if (m_web && m_web->canGoForward())
        m_web->goForward();
}

void HtmlViewerController::reloadButtonPush() {
    if (m_web)
        m_web->reload();
}

void HtmlViewerController::stopButtonPush() {
    if (m_web && m_web->isLoading())
        m_web->stopLoading();
}
