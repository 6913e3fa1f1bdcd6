/*
 * Keeps the six value labels of the form in one array and gives them names by position, so the
 * constructor can loop over them while callers use plain accessors.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A fee order as a six-line form: type, time, amount, result, payment result and remark.
// 200 high.
class OrderListCell final : public platform::TableViewCell {
public:
    // The vertical rules use this height, but the line height and the bottom rule are written as
    // numbers in the constructor and must change with it.
    static constexpr double kHeight = 200;

    explicit OrderListCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::Label>& nameLabel() const { return m_values[0]; }
    const std::shared_ptr<platform::Label>& name2Label() const { return m_values[1]; }
    const std::shared_ptr<platform::Label>& name3Label() const { return m_values[2]; }
    const std::shared_ptr<platform::Label>& name4Label() const { return m_values[3]; }
    const std::shared_ptr<platform::Label>& name5Label() const { return m_values[4]; }
    const std::shared_ptr<platform::Label>& name6Label() const { return m_values[5]; }

private:
    // The index is the line, counted from 0 at the top.
    std::array<std::shared_ptr<platform::Label>, 6> m_values;
};

} // namespace oscava
