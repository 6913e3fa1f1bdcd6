/*
 * Lays out a 320 by 44 row: the content text spans 15 to 245, and the small grey text is
 * right-aligned from 245 to 310.
 */
#include "app/teaching/ClaendarCell.h"

ClaendarCell::ClaendarCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, 44});
    m_userNameL = platform::Label::named("userNameL", {15, 0, 230, 44}, 15);
    m_timeL = platform::Label::named("timeL", {245, 0, 65, 44}, 13);
    m_timeL->setTextColor(platform::Color::grayColor());
    m_timeL->setTextAlignment(platform::TextAlignment::Right);
    contentView()->addSubview(m_userNameL);
    contentView()->addSubview(m_timeL);
}
