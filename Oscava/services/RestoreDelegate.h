#pragma once

#include "platform/ui/Delegate.h"

namespace oscava {

// Puts a form lifted for the keyboard back in place and closes the keyboard.
class RestoreDelegate : public platform::DelegateAnchor {
public:
    virtual void viewControllerRestore() = 0;
};

} // namespace oscava
