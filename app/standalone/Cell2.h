/*
 * Declares a table cell that owns its four labels together with its view tree and is filled by one
 * call. The cell copies texts out of the record and keeps no reference to it.
 */
#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

class CardInfo;

namespace platform {
class Label;
} // namespace platform

// A campus-card balance record: date, the place that booked it, the amount and the balance.
class Cell2 final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell2";
    // Fits the label frames set in the constructor: the lower row ends at 30 + 20 = 50, which
    // leaves 6 below it, as above the upper row.
    static constexpr double kHeight = 56;

    Cell2();

    void reloadContent(const CardInfo& record);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& sysnamelabel() const { return m_sysnamelabel; }
    const std::shared_ptr<platform::Label>& expenseLabel() const { return m_expenseLabel; }
    const std::shared_ptr<platform::Label>& balanceLabel() const { return m_balanceLabel; }

private:
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_sysnamelabel;
    std::shared_ptr<platform::Label> m_expenseLabel;
    std::shared_ptr<platform::Label> m_balanceLabel;
};
