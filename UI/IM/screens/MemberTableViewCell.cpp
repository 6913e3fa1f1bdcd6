/*
 * Builds the fixed layout of a member row once, in the constructor; the table's data source fills
 * the views through the accessors each time the cell is reused.
 */
#include "UI/IM/screens/MemberTableViewCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

MemberTableViewCell::MemberTableViewCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    const auto& content = contentView();
    // Across the row the picture spans 10 to 50, the name 60 to 240 and the button 250 to 310,
    // with gaps of 10.
    m_headview = std::make_shared<platform::ImageView>(Rect{10, 5, 40, 40});
    m_headview->setName("headview");
    content->addSubview(m_headview);
    m_nameLable = std::make_shared<platform::Label>(Rect{60, 10, 180, 30});
    m_nameLable->setName("nameLable");
    m_nameLable->setFont(platform::Font::systemFont(16));
    content->addSubview(m_nameLable);
    m_IMBtn = std::make_shared<platform::Button>(Rect{250, 10, 60, 30});
    m_IMBtn->setName("IMBtn");
    m_IMBtn->setTitle("发消息");
    m_IMBtn->setTitleFont(platform::Font::systemFont(14));
    m_IMBtn->setTitleColor(platform::Color::fromRGB(40, 120, 220));
    content->addSubview(m_IMBtn);
}
