#include "app/teaching/ClaendarCell.h"

ClaendarCell::ClaendarCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_userNameL = std::make_shared<platform::Label>(platform::Rect{15, 0, 230, 44});
    m_userNameL->setName("userNameL");
    m_userNameL->setFont(platform::Font::systemFont(15));
    m_timeL = std::make_shared<platform::Label>(platform::Rect{245, 0, 65, 44});
    m_timeL->setName("timeL");
    m_timeL->setFont(platform::Font::systemFont(13));
    m_timeL->setTextColor(platform::Color::grayColor());
    m_timeL->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(m_userNameL);
    contentView()->addSubview(m_timeL);
}
