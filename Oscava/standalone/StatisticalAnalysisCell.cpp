/*
 * Adds one label to the row and sizes it from the cell's bounds as they are during construction.
 */
#include "Oscava/standalone/StatisticalAnalysisCell.h"

namespace oscava {

StatisticalAnalysisCell::StatisticalAnalysisCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    const auto bounds = this->bounds();
    // In a cell 320 wide the label spans 210 to 285, which leaves 35 free at the right.
    m_mLable =
        std::make_shared<platform::Label>(platform::Rect{bounds.width - 110, 0, 75, bounds.height});
    m_mLable->setBackgroundColor(platform::Color::clearColor());
    m_mLable->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(m_mLable);
}

} // namespace oscava
