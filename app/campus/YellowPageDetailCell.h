#pragma once

#include "PXLibrary/PXTableCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
} // namespace platform

// A sub-department of the yellow pages: its name, then a row per phone number with the short
// number at the same position and a call button.
class YellowPageDetailCell final : public PXTableCell {
public:
    static constexpr const char* kLayoutName = "YellowPageDetailCell";

    YellowPageDetailCell();
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;
    void doCallAction(const platform::Button& button);

    const std::shared_ptr<platform::Label>& name() const { return m_name; }
    // The height the content needs: 28 and 28 more per phone number (or per short number when
    // there are only those).
    int cellHight() const { return m_cellHight; }
    const std::vector<std::shared_ptr<platform::Button>>& callButtons() const {
        return m_callButtons;
    }

private:
    std::shared_ptr<platform::Label> m_name;
    int m_cellHight = 0;
    std::vector<std::shared_ptr<platform::View>> m_numberViews;
    std::vector<std::shared_ptr<platform::Button>> m_callButtons;
    std::vector<std::string> m_numbers;
};
