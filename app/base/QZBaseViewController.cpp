/*
 * Gives derived screens a common look, a back item, a wait dialog and empty network callbacks to
 * override as needed. The dialog is made in viewDidLoad, so derived classes must call that method
 * from their own.
 */
#include "app/base/QZBaseViewController.h"

#include "app/base/BaseScreenBar.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/NavigationController.h"

QZBaseViewController::QZBaseViewController() = default;

QZBaseViewController::~QZBaseViewController() {
    m_waitProgress.reset();
    // Withdraws this object as a receiver of replies, since a request may still be running when
    // the screen goes.
    gNetworkManager().unregistNetwork(this);
}

void QZBaseViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    BaseScreenBar::showOpaqueBar(*this);
    view()->setBackgroundColor(platform::Color(0.941, 0.945, 0.949, 1));
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    // Replaces a dialog given to setWaitProgress before the view loaded.
    m_waitProgress = std::make_shared<Dialog>();
}

void QZBaseViewController::backAction() {
    // A late reply may call this while another screen is on top: only this one goes.
    if (auto* nav = navigationController())
        nav->popViewController(*this, true);
}

void QZBaseViewController::showWaitProgress() {
    if (m_waitProgress)
        m_waitProgress->showProgress(*this);
}

void QZBaseViewController::showWaitProgress(const std::string& label) {
    if (m_waitProgress)
        m_waitProgress->showProgress(*this, label);
}

void QZBaseViewController::hideWaitProgress() {
    if (m_waitProgress)
        m_waitProgress->hideProgress();
}

void QZBaseViewController::networkFinished(const std::shared_ptr<NetworkHeader>&) {}

void QZBaseViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {}

bool QZBaseViewController::analyzeResult(const std::shared_ptr<NetworkHeader>&) {
    return true;
}
