/*
 * Narrows the waiting alert to its own delegate type: both calls take a CustomAlertViewDelegate,
 * while caDelegate gives back the base's delegate under the general type.
 */
#pragma once

#include "PXLibrary/standalone/CustomAlertViewDelegate.h"
#include "PXLibrary/standalone/PXWaitingAlert.h"

// The twin waiting alert; a message alone goes after 2.0 s.
class CustomAlertView final : public PXWaitingAlert {
public:
    CustomAlertView();

    void showAlertWithMessage(const std::string& message, std::uint32_t type,
                              std::shared_ptr<CustomAlertViewDelegate> delegate);
    void show(const std::string& message, std::shared_ptr<CustomAlertViewDelegate> delegate);
    const std::shared_ptr<PXAlertViewDelegate>& caDelegate() const { return delegate(); }
};
