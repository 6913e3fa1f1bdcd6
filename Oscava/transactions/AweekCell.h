/*
 * Gives the same value labels out in two ways, by line number for loops and by name for single
 * lines.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A transaction as a card of seven captioned lines in a grey frame, 220 high.
class AweekCell final : public platform::TableViewCell {
public:
    static constexpr double kHeight = 220;
    // Sizes the label and caption arrays and sets the line height. Raising it without adding a
    // caption would leave a null text pointer.
    static constexpr std::size_t kLines = 7;

    explicit AweekCell(const std::string& reuseIdentifier);

    // The value label of line (0 to 6).
    const std::shared_ptr<platform::Label>& line(std::size_t index) const {
        // at() throws std::out_of_range for an index of 7 or more.
        return m_labels.at(index);
    }
    // Names count from 1 and indices from 0, so name2Label is line(1).
    const std::shared_ptr<platform::Label>& nameLabel() const { return m_labels[0]; }
    const std::shared_ptr<platform::Label>& name2Label() const { return m_labels[1]; }
    const std::shared_ptr<platform::Label>& name3Label() const { return m_labels[2]; }
    const std::shared_ptr<platform::Label>& name4Label() const { return m_labels[3]; }
    const std::shared_ptr<platform::Label>& name5Label() const { return m_labels[4]; }
    const std::shared_ptr<platform::Label>& name6Label() const { return m_labels[5]; }
    const std::shared_ptr<platform::Label>& name7Label() const { return m_labels[6]; }

private:
    std::array<std::shared_ptr<platform::Label>, kLines> m_labels;
};

} // namespace oscava
