#pragma once

#include "Oscava/fees/FeeFormViewController.h"

namespace oscava {

// The electricity fee form "交电费".
class PowerFareViewController final : public FeeFormViewController {
public:
    PowerFareViewController();
};

} // namespace oscava
