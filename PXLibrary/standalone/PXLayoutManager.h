#pragma once

#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace platform {
class View;
}

// Places views in rows from the left, a new row when the next one does not fit the width.
class PXLayoutManager final {
public:
    // Positions are relative to (0, 0); yields the total height.
    static double layoutSubviews(const std::vector<std::shared_ptr<platform::View>>& views,
                                 const platform::Rect& InRect);
};
