#pragma once

#include "platform/ui/LayoutFactory.h"

#include <memory>
#include <string>
#include <vector>

// The cell layouts of the campus lists, each one cell made in code.
class CampusLayouts final {
public:
    CampusLayouts() = delete;

    template <typename Cell> static void addCell(const std::string& layoutName) {
        if (platform::LayoutFactory::has(layoutName))
            return;
        platform::LayoutFactory::add(layoutName, [](platform::LayoutOwner*) {
            return std::vector<std::shared_ptr<platform::View>>{std::make_shared<Cell>()};
        });
    }
};
