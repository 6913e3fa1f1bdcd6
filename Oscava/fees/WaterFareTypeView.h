#pragma once

#include "Oscava/fees/FareTypeView.h"

namespace oscava {

// The water fee's pay types.
class WaterFareTypeView final : public FareTypeView {
public:
    WaterFareTypeView() : FareTypeView(48, "/Api/WaterFee/GetPayTypeList") {}
};

} // namespace oscava
