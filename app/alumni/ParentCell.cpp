/*
 * Builds a section's header row from an arrow picture and a title, and switches between the two
 * arrow pictures.
 */
#include "app/alumni/ParentCell.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

ParentCell::ParentCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    m_arrowImageView = std::make_shared<platform::ImageView>();
    m_arrowImageView->setName("arrowImageView");
    contentView()->addSubview(m_arrowImageView);
    m_titleLabel = platform::Label::named("titleLabel", {45, 0, 260, 50}, 16);
    contentView()->addSubview(m_titleLabel);
    setBackgroundColor(platform::Color::fromRGB(246, 247, 249));
    // The picture view has neither image nor frame until this call.
    changeArrowWithUp(false);
}

void ParentCell::changeArrowWithUp(bool up) {
    m_up = up;
    // The frame changes with the picture, 14 by 10 points here and 10 by 14 in the other state.
    if (up) {
        m_arrowImageView->setImage(platform::Image::named("DownAccessory.png"));
        m_arrowImageView->setFrame({18, 19, 14, 10});
    } else {
        m_arrowImageView->setImage(platform::Image::named("UpAccessory.png"));
        m_arrowImageView->setFrame({19, 18, 10, 14});
    }
}
