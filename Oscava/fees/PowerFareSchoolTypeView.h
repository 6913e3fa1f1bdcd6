#pragma once

#include "Oscava/fees/SchoolTypeView.h"

namespace oscava {

// The electricity fee's campuses.
class PowerFareSchoolTypeView final : public SchoolTypeView {
public:
    PowerFareSchoolTypeView() : SchoolTypeView(24, "/Api/PowerFee/GetXiaoQu") {}
};

} // namespace oscava
