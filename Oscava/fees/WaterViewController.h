#pragma once

#include "Oscava/fees/FeeFormViewController.h"

namespace oscava {

// The water fee form "交水费".
class WaterViewController final : public FeeFormViewController {
public:
    WaterViewController();
};

} // namespace oscava
