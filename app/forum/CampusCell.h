#pragma once

#include "PXLibrary/PXTableCell.h"

// A row of the club directory: the club's name.
class CampusCell final : public PXTableCell {
public:
    static constexpr const char* kLayoutName = "CampusCell";

    CampusCell();
    // Registers the cell's layout.
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;
};
