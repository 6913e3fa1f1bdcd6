/*
 * Puts the badge picture into the row; showing or hiding it is left to whoever holds mNewImage().
 */
#include "Oscava/standalone/UpdateCell.h"

namespace oscava {

UpdateCell::UpdateCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    const auto bounds = this->bounds();
    // Centred in height and 14 short of the right edge: at 320 by 44 it starts at 240, 3.
    m_mNewImage = std::make_shared<platform::ImageView>(
        platform::Rect{bounds.width - 80, (bounds.height - 38) / 2, 66, 38});
    m_mNewImage->setName("mNewImage");
    m_mNewImage->setImage(platform::Image::named("setting_new"));
    contentView()->addSubview(m_mNewImage);
}

} // namespace oscava
