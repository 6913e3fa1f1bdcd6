/*
 * Builds a picture and a name label once, then refills both for whichever member the row shows.
 */
#include "app/alumni/MemberCell.h"

#include "app/alumni/AlumniLook.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

MemberCell::MemberCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    m_imgV = std::make_shared<platform::ImageView>(platform::Rect{12, 6, 42, 42});
    m_imgV->setName("imgV");
    AlumniLook::roundAvatar(*m_imgV);
    contentView()->addSubview(m_imgV);
    m_nameL = platform::Label::named("nameL", {66, 0, 230, 54}, 15);
    contentView()->addSubview(m_nameL);
}

void MemberCell::setMember(const std::string& name, const std::string& head) {
    // Picture and name are both replaced on each call, so a reused row keeps neither from the
    // member before.
    AlumniLook::fetchAvatar(m_imgV, head, {42, 42}, "classmateHeader@2x");
    m_nameL->setText(name);
}
