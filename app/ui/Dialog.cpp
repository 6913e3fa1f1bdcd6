/*
 * Builds a new text box for each toast and keeps one longer-lived indicator in m_hud. The toasts
 * start from labelToast and hide themselves on a timer without touching m_hud. The progress
 * methods and gradient go through present, which replaces the current indicator and makes this
 * dialog its delegate; hudWasHidden clears m_hud once that indicator has gone. The download
 * methods draw on an indicator that is already shown: didReceiveResponse comes first and sets the
 * total, didReceiveData moves the bar, and connectionDidFinishLoading or didFailWithError ends it.
 */
#include "app/ui/Dialog.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ToastOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <mutex>

using platform::ProgressHUD;

namespace {
constexpr double kToastSeconds = 2.0;
constexpr double kSimpleToastSeconds = 1.5;
constexpr double kToastMargin = 10;
// Offsets count downwards from the centre, so a negative one lies above it.
constexpr double kToastBelowCentre = 150;
constexpr double kToastAboveCentre = -20;
} // namespace

Dialog::~Dialog() {
    // An indicator never outlives its dialog on screen.
    if (m_hud)
        m_hud->removeFromSuperview();
}

Dialog& Dialog::Instance() {
    static std::mutex lock;
    static std::unique_ptr<Dialog> instance;
    // The guard covers both the test and the creation, so two threads that ask first at the same
    // moment get the same object.
    std::lock_guard guard(lock);
    if (!instance)
        instance = std::make_unique<Dialog>();
    return *instance;
}

void Dialog::alert(const std::string& message) {
    alertWithTitle("", message);
}

void Dialog::alertWithTitle(const std::string& title, const std::string& message) {
    auto view = std::make_shared<platform::AlertView>(title, message, nullptr, "确定");
    view->show();
}

std::shared_ptr<ProgressHUD> Dialog::labelToast(const std::string& message, double yOffset) {
    auto hud = std::make_shared<ProgressHUD>();
    hud->setMode(ProgressHUD::Mode::Text);
    hud->setLabelText(message);
    hud->setMargin(kToastMargin);
    hud->setYOffset(yOffset);
    // The toasts keep no pointer to the box, so it has to leave its parent by itself once hidden.
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

void Dialog::toast(platform::ViewController& screen, const std::string& message) {
    auto& host = screen.view();
    auto hud = labelToast(message, kToastBelowCentre);
    // The box is placed in the host's own coordinates, hence its bounds and not its frame.
    hud->setFrame(host->bounds());
    host->addSubview(hud);
    hud->show(true);
    hud->hide(true, kToastSeconds);
}

namespace {
void showOnKeyWindow(const std::shared_ptr<ProgressHUD>& hud) {
    auto* window = platform::Window::keyWindow();
    // Without a key window the message is dropped silently.
    if (!window)
        return;
    hud->setFrame(window->bounds());
    window->addOverlay(hud);
    hud->show(true);
    hud->hide(true, kToastSeconds);
}
} // namespace

void Dialog::toast(const std::string& message) {
    auto hud = labelToast(message, kToastBelowCentre);
    hud->setAnimationType(ProgressHUD::Animation::Zoom);
    showOnKeyWindow(hud);
}

void Dialog::toastCenter(const std::string& message) {
    auto hud = labelToast(message, kToastAboveCentre);
    hud->setAnimationType(ProgressHUD::Animation::Zoom);
    showOnKeyWindow(hud);
}

void Dialog::progressToast(const std::string& message) {
    auto hud = labelToast(message, kToastAboveCentre);
    // Replaces the text mode set by labelToast; the label, margin and offset stay.
    hud->setMode(ProgressHUD::Mode::Indeterminate);
    showOnKeyWindow(hud);
}

void Dialog::simpleToast(const std::string& message) {
    // The colours belong to the overlay as a whole, not to one toast, so they are set before each
    // show.
    platform::ToastOverlay::setToastBackgroundColor(platform::Color::blackColor());
    platform::ToastOverlay::setToastForegroundColor(platform::Color::whiteColor());
    platform::ToastOverlay::showStatus(message, kSimpleToastSeconds);
}

void Dialog::hideSimpleToast() {
    platform::ToastOverlay::dismissAfterDelay(2.0);
}

void Dialog::present(platform::View& host, bool overlay, const std::string* label,
                     std::function<void()> work) {
    // One indicator at a time: a shown one goes at once.
    if (m_hud) {
        // Emptying m_hud and clearing the delegate first keeps the hide below from reporting back
        // to this dialog in the middle of the replacement.
        auto old = std::move(m_hud);
        old->setDelegate(nullptr);
        old->hide(false);
        old->removeFromSuperview();
    }
    m_hud = ProgressHUD::forView(host);
    m_hud->setDelegate(this);
    if (label)
        m_hud->setLabelText(*label);
    // The cast is unchecked: overlay may be true only when host really is a Window, as in
    // showCenterProgressWithLabel.
    if (overlay)
        static_cast<platform::Window&>(host).addOverlay(m_hud);
    else
        host.addSubview(m_hud);
    // With work, the indicator's stay is tied to the work; without it, the indicator stays until
    // it is hidden or replaced.
    if (work)
        m_hud->showWhileExecuting(std::move(work), true);
    else
        m_hud->show(true);
}

void Dialog::showProgress(platform::ViewController& screen) {
    present(*screen.view(), false, nullptr);
}

void Dialog::showProgress(platform::ViewController& screen, const std::string& withLabel) {
    present(*screen.view(), false, &withLabel);
}

void Dialog::showCenterProgressWithLabel(const std::string& label) {
    if (auto* window = platform::Window::keyWindow())
        present(*window, true, &label);
}

void Dialog::hideProgress() {
    if (m_hud)
        m_hud->hide(true);
}

// An empty function is replaced by one that does nothing, so present still takes its work branch
// instead of showing a spinner that waits for hideProgress.
void Dialog::gradient(platform::ViewController& screen, std::function<void()> seletor) {
    present(
        *screen.view(), false, nullptr, seletor ? std::move(seletor) : [] {});
}

void Dialog::progressWithLabel(platform::ViewController& screen, std::function<void()> seletor) {
    gradient(screen, std::move(seletor));
}

void Dialog::didReceiveResponse(std::int64_t expectedContentLength) {
    m_expectedLength = expectedContentLength;
    m_currentLength = 0;
    if (m_hud)
        m_hud->setMode(ProgressHUD::Mode::Determinate);
}

void Dialog::didReceiveData(std::int64_t length) {
    m_currentLength += length;
    // A total of zero or less gives no ratio, so the bar stays put while the bytes are still
    // counted. With 200 expected, chunks of 50 and 100 set 0.25 and then 0.75.
    if (m_hud && m_expectedLength > 0)
        m_hud->setProgress(double(m_currentLength) / double(m_expectedLength));
}

void Dialog::connectionDidFinishLoading() {
    if (!m_hud)
        return;
    auto check = std::make_shared<platform::ImageView>(platform::Image::named("37x-Checkmark.png"));
    check->setFrame({0, 0, 37, 37});
    m_hud->setCustomView(check);
    m_hud->setMode(ProgressHUD::Mode::CustomView);
    // m_hud stays set during these 2 seconds and is cleared by hudWasHidden.
    m_hud->hide(true, 2.0);
}

void Dialog::didFailWithError() {
    hideProgress();
}

// Clears m_hud only if it is the indicator that reports, so a replaced one cannot drop its
// successor. The reset comes last because it may release the last reference to hud.
void Dialog::hudWasHidden(ProgressHUD& hud) {
    hud.removeFromSuperview();
    if (m_hud.get() == &hud)
        m_hud.reset();
}
