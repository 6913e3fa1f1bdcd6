#pragma once

#include "PXLibrary/standalone/PXWaitingAlert.h"

// The waiting alert that tells whether it is showing and announces its dismissal with
// "PXALERT_VIEW_NOTIFICATION"; a message alone goes after 1.5 s.
class PXAlertView final : public PXWaitingAlert {
public:
    static constexpr const char* kDismissNotification = "PXALERT_VIEW_NOTIFICATION";

    PXAlertView();

    const std::shared_ptr<PXAlertViewDelegate>& caDelegate() const { return delegate(); }
    bool showing() const { return m_showing; }

private:
    void didShow() override { m_showing = true; }
    void didDismiss() override;
    bool m_showing = false;
};
