/*
 * Builds labels, pictures, icons and rules and adds each to its parent before returning. icon
 * draws through picture; icon and rule hand nothing back, so callers can't change those pieces
 * later.
 */
#include "Oscava/CellParts.h"

namespace oscava {

std::shared_ptr<platform::Label> CellParts::label(platform::View& parent,
                                                  const platform::Rect& frame, double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::fontWithName("Futura-Medium", fontSize));
    // Clear, so that the parent's picture shows behind the text.
    label->setBackgroundColor(platform::Color::clearColor());
    parent.addSubview(label);
    return label;
}

std::shared_ptr<platform::ImageView>
CellParts::picture(platform::View& parent, const platform::Rect& frame, const std::string& name) {
    auto image = std::make_shared<platform::ImageView>(frame);
    image->setImage(platform::Image::named(name));
    parent.addSubview(image);
    return image;
}

void CellParts::icon(platform::View& parent, int index, double x, double y) {
    // Index 3 at (5, 10) loads "SeizedCell_3" and covers (5, 10) to (17, 22).
    picture(parent, {x, y, 12, 12}, "SeizedCell_" + std::to_string(index));
}

void CellParts::rule(platform::View& parent, const platform::Rect& frame) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(platform::Color::lightGrayColor());
    parent.addSubview(line);
}

} // namespace oscava
