#pragma once

#include "app/campus/DepartmentNumbersCell.h"

#include <memory>

// A sub-department of the yellow pages: its name, then a row per phone number with the short
// number at the same position and a call button.
class YellowPageDetailCell final : public DepartmentNumbersCell {
public:
    static constexpr const char* kLayoutName = "YellowPageDetailCell";
    // Posted with the height the content needs: after each phone row in the user info under
    // kHeightKey, or once as the object (decimal text) when there are only short numbers.
    static constexpr const char* kUpDateHeightForRow = "upDateHeightForRow";
    static constexpr const char* kHeightKey = "heightForRow";

    YellowPageDetailCell();
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;

    const std::shared_ptr<platform::Label>& name() const { return nameView(); }
    // The height the content needs: 28 and 28 more per phone number (or per short number when
    // there are only those).
    int cellHight() const { return m_cellHight; }

private:
    int m_cellHight = 0;
};
