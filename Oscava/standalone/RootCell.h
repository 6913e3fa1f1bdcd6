/*
 * Offers the buttons and labels of a three-column row as separate views, for the caller to give
 * titles, pictures and actions.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A row of three 77-point buttons with equal gaps and a label under each.
class RootCell final : public platform::TableViewCell {
public:
    // The layout is computed once from this width and not from the cell's bounds, so a table of
    // another width must pass its own; later resizing doesn't move the buttons.
    explicit RootCell(const std::string& reuseIdentifier, double width = 320);

    // Button and label with the same number stand in the same column, counted from the left.
    const std::shared_ptr<platform::Button>& mButton() const { return m_mButton; }
    const std::shared_ptr<platform::Button>& mButton2() const { return m_mButton2; }
    const std::shared_ptr<platform::Button>& mButton3() const { return m_mButton3; }
    const std::shared_ptr<platform::Label>& mLabel() const { return m_mLabel; }
    const std::shared_ptr<platform::Label>& mLabel2() const { return m_mLabel2; }
    const std::shared_ptr<platform::Label>& mLabel3() const { return m_mLabel3; }

private:
    std::shared_ptr<platform::Button> m_mButton;
    std::shared_ptr<platform::Button> m_mButton2;
    std::shared_ptr<platform::Button> m_mButton3;
    std::shared_ptr<platform::Label> m_mLabel;
    std::shared_ptr<platform::Label> m_mLabel2;
    std::shared_ptr<platform::Label> m_mLabel3;
};

} // namespace oscava
