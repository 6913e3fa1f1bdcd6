#pragma once

#include "platform/ui/Delegate.h"

class PXFadeButton;

// Told when a fading button's fetch ends: true when a picture is shown or on its way in, false
// when the fetch failed.
class PXFadeButtonDelegate : public platform::DelegateAnchor {
public:
    virtual void fetchPXImageFinished(PXFadeButton& button, bool finished) = 0;
};
