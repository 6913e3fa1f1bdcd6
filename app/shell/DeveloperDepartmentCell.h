#pragma once

#include "PXLibrary/PXTableCell.h"

// A row of the developer's department list: the department's name and its description.
class DeveloperDepartmentCell final : public PXTableCell {
public:
    static constexpr const char* kLayoutName = "DeveloperDepartmentCell";

    DeveloperDepartmentCell();
    // Registers the cell's layout.
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;
};
