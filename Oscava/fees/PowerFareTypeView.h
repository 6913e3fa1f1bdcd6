#pragma once

#include "Oscava/fees/FareTypeView.h"

namespace oscava {

// The electricity fee's pay types.
class PowerFareTypeView final : public FareTypeView {
public:
    PowerFareTypeView() : FareTypeView(23, "/Api/PowerFee/GetPayTypeList") {}
};

} // namespace oscava
