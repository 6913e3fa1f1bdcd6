#pragma once

#include "platform/ui/Delegate.h"

// What the chat screen's "more" panel asks of its owner.
class WCShareMoreDelegate : public platform::DelegateAnchor {
public:
    virtual void pickPhoto() = 0;
    virtual void openCamera() = 0;
};
