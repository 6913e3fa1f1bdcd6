/*
 * Tracks whether the alert is showing and posts a notification when it goes.
 */
#include "PXLibrary/standalone/PXAlertView.h"

#include "platform/NotificationCenter.h"

PXAlertView::PXAlertView() : PXWaitingAlert(1.5) {}

void PXAlertView::didDismiss() {
    // Cleared before the post, so observers asking showing() get false.
    m_showing = false;
    platform::NotificationCenter::defaultCenter().post(kDismissNotification);
}
