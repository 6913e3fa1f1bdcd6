#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A found card on its card-shaped background: the loser's name, card and student numbers, the
// address and finder panel, e-mail, telephone and the address again.
class SeizedCell final : public platform::TableViewCell {
public:
    explicit SeizedCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_labels[0]; }
    const std::shared_ptr<platform::Label>& title2Label() const { return m_labels[1]; }
    const std::shared_ptr<platform::Label>& title3Label() const { return m_labels[2]; }
    const std::shared_ptr<platform::Label>& title4Label() const { return m_labels[3]; }
    const std::shared_ptr<platform::Label>& title5Label() const { return m_labels[4]; }
    const std::shared_ptr<platform::Label>& title6Label() const { return m_labels[5]; }
    const std::shared_ptr<platform::Label>& title7Label() const { return m_labels[6]; }
    const std::shared_ptr<platform::Label>& title8Label() const { return m_labels[7]; }

private:
    std::array<std::shared_ptr<platform::Label>, 8> m_labels;
};

} // namespace oscava
