#pragma once

#include "platform/ui/Delegate.h"

// Told when a fading image view's fetch ends: true when a picture is shown or on its way in,
// false when the fetch failed.
class PXFadeImageViewDelegate : public platform::DelegateAnchor {
public:
    virtual void fetchPXImageFinished(bool finished) = 0;
};
