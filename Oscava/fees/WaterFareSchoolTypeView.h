#pragma once

#include "Oscava/fees/SchoolTypeView.h"

namespace oscava {

// The water fee's campuses.
class WaterFareSchoolTypeView final : public SchoolTypeView {
public:
    WaterFareSchoolTypeView() : SchoolTypeView(49, "/Api/WaterFee/GetXiaoQu") {}
};

} // namespace oscava
