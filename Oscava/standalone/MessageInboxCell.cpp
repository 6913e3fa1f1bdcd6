/*
 * Lays out a message card with a receivers' caption under a thin rule, and leaves title, text and
 * receivers to the caller.
 */
#include "Oscava/standalone/MessageInboxCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

MessageInboxCell::MessageInboxCell(const std::string& reuseIdentifier, double height)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    auto parts = CellParts::messageCard(*contentView(), 20, height - 40, 264);
    m_nameLabel = parts.nameLabel;
    m_textView = parts.textView;
    CellParts::darkRule(*parts.card, {0, 325, 300, 1}, 0.5);
    auto caption = CellParts::label(*parts.card, {20, 330, 80, 20}, 13);
    caption->setFont(platform::Font::systemFont(13));
    caption->setText("接收人:");
    // An empty strip directly under the caption, which ends at 350; foorView() hands it out to be
    // filled.
    m_foorView = std::make_shared<platform::View>(platform::Rect{0, 350, 300, 20});
    parts.card->addSubview(m_foorView);
}

} // namespace oscava
