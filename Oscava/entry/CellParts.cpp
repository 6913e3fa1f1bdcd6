/*
 * Makes the small views that table cells are put together from. Apart from plainCell, the
 * functions create new views, set them up and add them to the given parent, so a second call on
 * the same parent stacks a second set over the first. Where a view is returned, the caller shares
 * it with the parent and can fill in its text later. No state is held between calls.
 */
#include "Oscava/entry/CellParts.h"

namespace oscava {

std::shared_ptr<platform::Label> CellParts::label(platform::View& parent,
                                                  const platform::Rect& frame, double fontSize) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(platform::Font::fontWithName("Futura-Medium", fontSize));
    // The clear background lets the cell or card behind the label show through.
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
    // Index 3 gives the picture "SeizedCell_3". The view is not returned, so the caller cannot
    // change the icon later.
    picture(parent, {x, y, 12, 12}, "SeizedCell_" + std::to_string(index));
}

std::shared_ptr<platform::View> CellParts::rule(platform::View& parent,
                                                const platform::Rect& frame) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(platform::Color::lightGrayColor());
    parent.addSubview(line);
    return line;
}

void CellParts::darkRule(platform::View& parent, const platform::Rect& frame, double opacity) {
    auto line = std::make_shared<platform::View>(frame);
    line->setBackgroundColor(platform::Color(0, 0, 0, opacity));
    parent.addSubview(line);
}

std::shared_ptr<platform::TableViewCell> CellParts::plainCell(platform::TableView& tableView,
                                                              const std::string& identifier,
                                                              platform::TableViewCellStyle style) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    // A null result means that no cell is free for reuse. The new one carries the same identifier,
    // which is how the table finds it again later. A reused cell keeps the style and subviews it
    // already has, so style counts only for new cells.
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(style, identifier);
    return cell;
}

// The frames nest: the card lies in parent's coordinates, the header and text in the card's, the
// name label in the header's. The text starts 55 down the card, so a textHeight of 100 ends at 155
// and needs a height of at least that to stay inside; the two heights are not checked against each
// other.
MessageCard CellParts::messageCard(platform::View& parent, double y, double height,
                                   double textHeight) {
    MessageCard parts;
    parts.card = picture(parent, {10, y, 300, height}, "loginform_bj");
    auto header = picture(*parts.card, {0, 0, 300, 43.5}, "formbj_top");
    parts.nameLabel = std::make_shared<platform::Label>(platform::Rect{20, 0, 260, 43.5});
    parts.nameLabel->setFont(platform::Font::systemFont(20));
    parts.nameLabel->setTextColor(platform::Color::blueColor());
    parts.nameLabel->setBackgroundColor(platform::Color::clearColor());
    header->addSubview(parts.nameLabel);
    parts.textView = std::make_shared<platform::TextView>(platform::Rect{20, 55, 260, textHeight});
    parts.textView->setFont(platform::Font::systemFont(15));
    parts.textView->setTextColor(platform::Color::lightGrayColor());
    parts.textView->setEditable(false);
    parts.card->addSubview(parts.textView);
    return parts;
}

} // namespace oscava
