/*
 * Lays out a message row as a ticket: a left stub with a label and a small picture, a right edge,
 * and a heading line over two fainter text lines. Texts and the two changeable pictures are filled
 * in by the caller. Labels and pictures are nested, so their positions count from the ticket or
 * the stub, while the button belongs to the content view.
 */
#include "Oscava/standalone/MyMessageCell.h"

#include "Oscava/entry/CellParts.h"
namespace oscava {

MyMessageCell::MyMessageCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    m_backgroudImage = CellParts::picture(*contentView(), {12, 0, 294, 79}, "wd_form_cenerrepeat");
    m_backgroudImage->setAutoresizingMask(platform::FlexibleWidth);
    auto& ticket = *m_backgroudImage;
    auto left = CellParts::picture(ticket, {-2, 0, 47, 79}, "wd_form_left");
    m_leftImage = CellParts::picture(*left, {5, 33, 36, 12}, "");
    m_nameLabel = CellParts::label(*left, {0, 8, 47, 25}, 13);
    m_nameLabel->setFont(platform::Font::systemFont(13));
    m_nameLabel->setTextAlignment(platform::TextAlignment::Center);
    m_name2Label = CellParts::label(*m_leftImage, {0, 0, 36, 12}, 10);
    m_name2Label->setTextColor(platform::Color::whiteColor());
    m_name2Label->setTextAlignment(platform::TextAlignment::Center);
    CellParts::picture(ticket, {289, 0, 5, 79}, "wd_form_right");
    CellParts::darkRule(ticket, {50, 30, 240, 1}, 0.3);
    m_name6Label = CellParts::label(ticket, {52, 3, 40, 25}, 14);
    m_name3Label = CellParts::label(ticket, {93, 3, 150, 25}, 14);
    m_name4Label = CellParts::label(ticket, {52, 33, 230, 20}, 12);
    m_name4Label->setAlpha(0.5);
    m_name5Label = CellParts::label(ticket, {52, 53, 230, 20}, 12);
    m_name5Label->setAlpha(0.5);
    // Spans 259 to 286, ending 3 before the ticket's right edge picture at 289.
    m_rightImage = CellParts::picture(ticket, {294 - 35, 27, 27, 24}, "");
    // Clear and added last, so it lies invisibly over the ticket's left part. It reaches from -10
    // to 80 across the cell, which covers the whole stub, found at 10 to 57 there.
    m_button = std::make_shared<platform::Button>(platform::Rect{-10, 20, 90, 80});
    m_button->setBackgroundColor(platform::Color::clearColor());
    contentView()->addSubview(m_button);
}

} // namespace oscava
