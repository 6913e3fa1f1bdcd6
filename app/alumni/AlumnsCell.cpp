/*
 * Builds the fixed layout of an association row once and refills it for each record. The
 * constructor creates the views and their styling, while setAlumnus changes only picture, name and
 * description, so a reused cell keeps its structure.
 */
#include "app/alumni/AlumnsCell.h"

#include "app/alumni/AlumniLook.h"
#include "app/model/Alumnus.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

AlumnsCell::AlumnsCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // Positions assume the row height of 60: the picture leaves 5 points above and below, and the
    // button 16 on each side (16 + 28 + 16). The texts run from 70 to 240, ending 10 points before
    // the button at 250.
    m_imageV = std::make_shared<platform::ImageView>(platform::Rect{10, 5, 50, 50});
    m_imageV->setName("imageV");
    AlumniLook::roundAvatar(*m_imageV);
    contentView()->addSubview(m_imageV);
    m_nameL = platform::Label::named("nameL", {70, 8, 170, 22}, 15);
    contentView()->addSubview(m_nameL);
    m_signL = platform::Label::named("signL", {70, 31, 170, 20}, 12);
    m_signL->setTextColor(platform::Color::grayColor());
    m_signL->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    contentView()->addSubview(m_signL);
    m_joinBtn = std::make_shared<platform::Button>(platform::Rect{250, 16, 60, 28});
    m_joinBtn->setName("joinBtn");
    m_joinBtn->setTitle("加入");
    m_joinBtn->setTitleFont(platform::Font::systemFont(14));
    m_joinBtn->setTitleColor(platform::Color::fromRGB(68, 119, 204));
    AlumniLook::outlineButton(*m_joinBtn);
    contentView()->addSubview(m_joinBtn);
}

// The join button is not touched, so its caption and actions carry over from the former row until
// the caller sets them.
void AlumnsCell::setAlumnus(const Alumnus& alumnus) {
    // The requested size equals the picture view's 50 by 50 frame; change both together.
    AlumniLook::fetchAvatar(m_imageV, alumnus.head(), {50, 50}, "alumnusHeader@2x");
    m_nameL->setText(alumnus.alumniName());
    m_signL->setText(alumnus.introduction());
}
