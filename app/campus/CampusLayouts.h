#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class NavigationBar;
} // namespace platform

// The cell layouts of the campus lists, each one cell made in code, and views placed on the
// navigation bar.
class CampusLayouts final {
public:
    CampusLayouts() = delete;

    // Adds the view to the bar at frame, given within the bar's 44 points below the status bar.
    static void placeOnBar(platform::NavigationBar& bar,
                           const std::shared_ptr<platform::View>& view,
                           const platform::Rect& frame);

    template <typename Cell> static void addCell(const std::string& layoutName) {
        if (platform::LayoutFactory::has(layoutName))
            return;
        platform::LayoutFactory::add(layoutName, [](platform::LayoutOwner*) {
            return std::vector<std::shared_ptr<platform::View>>{std::make_shared<Cell>()};
        });
    }
};
