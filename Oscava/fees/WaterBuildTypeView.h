#pragma once

#include "Oscava/fees/BuildListView.h"

namespace oscava {

// The water fee's buildings.
class WaterBuildTypeView final : public BuildListView {
public:
    WaterBuildTypeView() : BuildListView(50, "/Api/WaterFee/GetBuild") {}
};

} // namespace oscava
