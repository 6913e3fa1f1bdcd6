/*
 * Builds a contact row's picture, name and waiting mark once in the constructor, then refills them
 * through setContact each time the cell is given a contact. Since cells can be reused, setContact
 * sets every state that depends on the contact, in both directions.
 */
#include "app/alumni/ChildCell.h"

#include "app/alumni/AlumniLook.h"
#include "app/model/AlumniFriend.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ChildCell::ChildCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    m_headerImg = std::make_shared<platform::ImageView>(platform::Rect{15, 5, 40, 40});
    m_headerImg->setName("headerImg");
    AlumniLook::roundAvatar(*m_headerImg);
    contentView()->addSubview(m_headerImg);
    // The name ends at 65 + 170 = 235, exactly where the waiting mark begins.
    m_titleLable = platform::Label::named("titleLable", {65, 0, 170, 50}, 15);
    contentView()->addSubview(m_titleLable);
    m_waitBtn = std::make_shared<platform::Button>(platform::Rect{235, 13, 60, 24});
    m_waitBtn->setName("waitBtn");
    m_waitBtn->setTitle("待审核");
    m_waitBtn->setTitleFont(platform::Font::systemFont(13));
    m_waitBtn->setTitleColor(platform::Color::fromRGB(68, 119, 204));
    // The button serves as a mark and takes no touches of its own.
    m_waitBtn->setUserInteractionEnabled(false);
    AlumniLook::outlineButton(*m_waitBtn);
    contentView()->addSubview(m_waitBtn);
}

void ChildCell::setContact(const AlumniFriend& contact, const std::string& sectionCode) {
    const bool group = sectionCode == "2" || sectionCode == "3";
    AlumniLook::fetchAvatar(m_headerImg, contact.head(), {40, 40},
                            group ? "groups.png" : "person.png");
    // Exactly "0" counts as waiting; another value, even an empty one, gives the arrow. The mark
    // and the arrow exclude each other.
    const bool waiting = contact.isJoin() == "0";
    m_waitBtn->setHidden(!waiting);
    setAccessoryType(waiting ? platform::TableViewCellAccessoryType::None
                             : platform::TableViewCellAccessoryType::DisclosureIndicator);
    m_titleLable->setText(contact.name());
}
