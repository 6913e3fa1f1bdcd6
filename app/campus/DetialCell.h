#pragma once

#include "app/campus/DepartmentNumbersCell.h"

#include <memory>
#include <string>
#include <vector>

class DepPage;

// A sub-department of the yellow book: its name and one button per phone number that dials
// it, with the short campus numbers beside.
class DetialCell final : public DepartmentNumbersCell {
public:
    static constexpr const char* kLayoutName = "DetialCell";

    DetialCell();
    static void registerLayout();

    // 68 with short numbers only, else 36 and 32 more per phone number.
    static double rowHeight(const DepPage& department);
    // "短号：A", "短号：A，B" with the first two, or "" without short numbers.
    static std::string shortNumbers(const std::vector<std::string>& numbers);

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameView(); }
};
