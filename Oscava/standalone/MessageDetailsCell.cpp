/*
 * Lays out a message card and adds a sender row below the text; the caller fills the title, text
 * and sender labels through the getters.
 */
#include "Oscava/standalone/MessageDetailsCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

MessageDetailsCell::MessageDetailsCell(const std::string& reuseIdentifier, double height)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    auto parts = CellParts::messageCard(*contentView(), 20, height - 40, 264);
    m_nameLabel = parts.nameLabel;
    m_textView = parts.textView;
    auto& card = *parts.card;
    // The rule and the sender row have fixed offsets in the card, 325 and 330, so the height
    // argument does not move them.
    CellParts::darkRule(card, {0, 325, 300, 1}, 0.5);
    auto caption = CellParts::label(card, {20, 330, 51, 20}, 15);
    caption->setFont(platform::Font::systemFont(15));
    caption->setText("发送人:");
    m_name3Label = CellParts::label(card, {71, 330, 80, 20}, 15);
    m_name4Label = CellParts::label(card, {152, 330, 140, 20}, 15);
}

} // namespace oscava
