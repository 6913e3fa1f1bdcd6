#pragma once

#include <string>

#include "platform/ui/Delegate.h"

namespace oscava {

// Receives the end date chosen on EndTime, "yyyy-MM-dd".
class GetsEndTimeDelegate : public platform::DelegateAnchor {
public:
    virtual void getsEndTime(const std::string& date) = 0;
};

} // namespace oscava
