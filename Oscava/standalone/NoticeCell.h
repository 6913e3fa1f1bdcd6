#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace oscava {

// A notice of the notices list: title, department, a date badge with the year over month/day at
// the right end and the read mark at the left edge. 97 high.
class NoticeCell final : public platform::TableViewCell {
public:
    static constexpr double kHeight = 97;

    explicit NoticeCell(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<platform::Label>& title2Label() const { return m_title2Label; }
    const std::shared_ptr<platform::Label>& title4Label() const { return m_title4Label; }
    const std::shared_ptr<platform::Label>& title5Label() const { return m_title5Label; }
    const std::shared_ptr<platform::ImageView>& leftImage() const { return m_leftImage; }

private:
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_title2Label;
    std::shared_ptr<platform::Label> m_title4Label;
    std::shared_ptr<platform::Label> m_title5Label;
    std::shared_ptr<platform::ImageView> m_leftImage;
};

} // namespace oscava
