/*
 * Gives a screen its progress dialog and opaque bar on load, and takes it off the network manager
 * when destroyed.
 */
#include "app/base/CVBaseViewController.h"

#include "app/base/BaseScreenBar.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"

CVBaseViewController::CVBaseViewController() = default;

CVBaseViewController::~CVBaseViewController() {
    m_wait.reset();
    gNetworkManager().unregistNetwork(this);
}

void CVBaseViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    // Created here, so wait() is null before loading unless setWait() was called.
    m_wait = std::make_shared<Dialog>();
    BaseScreenBar::showOpaqueBar(*this);
}

void CVBaseViewController::networkFinished(const std::shared_ptr<NetworkHeader>&) {}

void CVBaseViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {}
