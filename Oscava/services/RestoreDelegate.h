#pragma once

#include "platform/ui/Delegate.h"

namespace oscava {

// Ends the editing of a form's fields.
class RestoreDelegate : public platform::DelegateAnchor {
public:
    virtual void viewControllerRestore() = 0;
};

} // namespace oscava
