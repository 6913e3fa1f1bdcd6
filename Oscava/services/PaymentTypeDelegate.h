#pragma once

#include "Oscava/records/EaccInfoModel.h"
#include "platform/ui/Delegate.h"

namespace oscava {

// Receives the account chosen on the target-account picker.
class PaymentTypeDelegate : public platform::DelegateAnchor {
public:
    virtual void paymentType(const EaccInfoModel& account) = 0;
};

} // namespace oscava
