#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A subsidy transaction on a ticket-shaped background: the date on the left, the subsidy
// account, subsystem, transaction and subsidy type, the amount and the state's stamp. 113 high.
class GlideCell final : public platform::TableViewCell {
public:
    static constexpr double kHeight = 113;

    explicit GlideCell(const std::string& reuseIdentifier);

    // The pictures of a paid-out subsidy (state "3") or of any other state.
    void showState(bool paidOut);

    const std::shared_ptr<platform::ImageView>& backgroudImage() const { return m_backgroudImage; }
    const std::shared_ptr<platform::ImageView>& leftImage() const { return m_leftImage; }
    const std::shared_ptr<platform::ImageView>& rightImage() const { return m_rightImage; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_labels[0]; }
    const std::shared_ptr<platform::Label>& title2Label() const { return m_labels[1]; }
    const std::shared_ptr<platform::Label>& title3Label() const { return m_labels[2]; }
    const std::shared_ptr<platform::Label>& title4Label() const { return m_labels[3]; }
    const std::shared_ptr<platform::Label>& title5Label() const { return m_labels[4]; }
    const std::shared_ptr<platform::Label>& title6Label() const { return m_labels[5]; }
    const std::shared_ptr<platform::Label>& title7Label() const { return m_labels[6]; }

private:
    std::shared_ptr<platform::ImageView> m_backgroudImage;
    std::shared_ptr<platform::ImageView> m_leftImage;
    std::shared_ptr<platform::ImageView> m_rightImage;
    std::array<std::shared_ptr<platform::Label>, 7> m_labels;
};

} // namespace oscava
