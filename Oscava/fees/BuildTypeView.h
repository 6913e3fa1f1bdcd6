#pragma once

#include "Oscava/fees/BuildListView.h"

namespace oscava {

// The electricity fee's buildings.
class BuildTypeView final : public BuildListView {
public:
    BuildTypeView() : BuildListView(25, "/Api/PowerFee/GetBuild") {}
};

} // namespace oscava
