#pragma once

#include <string>

#include "platform/ui/Delegate.h"

namespace oscava {

// Receives the start date chosen on StartTime, "yyyy-MM-dd".
class GetsStartTimeDelegate : public platform::DelegateAnchor {
public:
    virtual void getsStartTime(const std::string& date) = 0;
};

} // namespace oscava
