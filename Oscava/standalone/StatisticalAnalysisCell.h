#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// One right-aligned figure near the right end of the row.
class StatisticalAnalysisCell final : public platform::TableViewCell {
public:
    explicit StatisticalAnalysisCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::Label>& mLable() const { return m_mLable; }

private:
    std::shared_ptr<platform::Label> m_mLable;
};

} // namespace oscava
