/*
 * Builds the cell once in its constructor: CellParts::messageCard supplies the card, title and
 * text view, and the lines below are then added to that card. Callers fill the labels through the
 * accessors.
 */
#include "Oscava/standalone/CardMessageCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

CardMessageCell::CardMessageCell(const std::string& reuseIdentifier, double height)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    auto parts = CellParts::messageCard(*contentView(), 0, height - 40, 175);
    m_nameLabel = parts.nameLabel;
    m_textView = parts.textView;
    auto& card = *parts.card;
    // These coordinates are relative to the card and fixed; the height argument reaches
    // messageCard only, so another height leaves them where they are.
    CellParts::darkRule(card, {0, 245, 300, 1}, 0.5);
    CellParts::label(card, {20, 250, 60, 20}, 13)->setFont(platform::Font::systemFont(13));
    m_name2Label = CellParts::label(card, {81, 230, 210, 30}, 13);
    m_name2Label->setFont(platform::Font::systemFont(13));
    m_name3Label = CellParts::label(card, {81, 270, 200, 20}, 11);
    m_name3Label->setFont(platform::Font::systemFont(11));
    m_name3Label->setTextAlignment(platform::TextAlignment::Right);
}

} // namespace oscava
