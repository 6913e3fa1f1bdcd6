#pragma once

#include "app/campus/BulletinCellBase.h"

// A row of the bulletin category screen's list.
class BulletinCell final : public BulletinCellBase {
public:
    static constexpr const char* kLayoutName = "BulletinCell";

    BulletinCell();
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;
};
