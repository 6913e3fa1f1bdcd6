/*
 * Hands both calls on to PXWaitingAlert, moving the delegate along, and fixes the 2.0 that the
 * base is constructed with.
 */
#include "PXLibrary/standalone/CustomAlertView.h"

CustomAlertView::CustomAlertView() : PXWaitingAlert(2.0) {}

void CustomAlertView::showAlertWithMessage(const std::string& message, std::uint32_t type,
                                           std::shared_ptr<CustomAlertViewDelegate> delegate) {
    PXWaitingAlert::showAlertWithMessage(message, type, std::move(delegate));
}

void CustomAlertView::show(const std::string& message,
                           std::shared_ptr<CustomAlertViewDelegate> delegate) {
    PXWaitingAlert::show(message, std::move(delegate));
}
