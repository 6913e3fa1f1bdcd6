/*
 * Lays out an icon and a title in code and fills them from a Menu. The icon's path is appended to
 * the main service base by CampusPicture.
 */
#include "app/campus/ChildrenMenuCell.h"

#include "PXLibrary/PXFadeImageView.h"
#include "app/campus/CampusPicture.h"
#include "app/model/Menu.h"
#include "platform/ui/Label.h"

using namespace platform;

ChildrenMenuCell::ChildrenMenuCell()
    : TableViewCell(TableViewCellStyle::Default, "ChildrenMenuCell") {
    // Centred in the 50 point row: 7 + 36 + 7, as is the title with 14 + 22 + 14.
    m_icon = std::make_shared<PXFadeImageView>(Rect{12, 7, 36, 36});
    m_icon->setName("icon");
    contentView()->addSubview(m_icon);
    m_titleLabel = std::make_shared<Label>(Rect{60, 14, 240, 22});
    m_titleLabel->setName("titleLabel");
    m_titleLabel->setFont(Font::systemFont(16));
    contentView()->addSubview(m_titleLabel);
}

void ChildrenMenuCell::reloadContent(const Menu& menu) {
    CampusPicture::fetch(*m_icon, menu.moduleIco());
    m_titleLabel->setText(menu.moduleName());
}
