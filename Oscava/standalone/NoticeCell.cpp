/*
 * Lays out a notice row once, in the constructor: a card picture on the content view, then texts,
 * icon and badge inside the card. Texts that vary are kept as members for the caller to fill,
 * while the fixed caption and decoration belong to the view tree alone.
 */
#include "Oscava/standalone/NoticeCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

NoticeCell::NoticeCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // With a cell 320 wide this is 290: the title spans 18 to 223 and the badge 232 to 280.
    const double width = bounds().width - 30;
    auto& card = *CellParts::picture(*contentView(), {15, 4, width, 77}, "listli_repeat");
    m_leftImage = CellParts::picture(card, {0, 0, 8, 77}, "listli_hover");
    m_titleLabel = CellParts::label(card, {18, 8, width - 85, 30}, 16);
    CellParts::picture(card, {18, 40, width - 85, 1}, "listli_dottedlineRepeat");
    CellParts::picture(card, {18, 49, 14, 14}, "listli_userico");
    CellParts::label(card, {36, 44, 62, 24}, 13)->setText("发布机构:");
    m_title2Label = CellParts::label(card, {98, 44, width - 165, 24}, 13);
    // Frames inside the badge count from its own corner. The reference owns nothing, so the badge
    // must be kept alive by the card.
    auto& badge = *CellParts::picture(card, {width - 58, 12, 48, 53}, "listli_datebj");
    m_title4Label = CellParts::label(badge, {0, 4, 48, 26}, 10);
    m_title4Label->setFont(platform::Font::fontWithName("Zapfino", 10));
    m_title4Label->setTextColor(platform::Color(1, 0.5, 0, 1));
    m_title4Label->setTextAlignment(platform::TextAlignment::Center);
    auto& date = *CellParts::picture(badge, {6, 32, 36, 14}, "listli_date");
    m_title5Label = CellParts::label(date, {0, 0, 36, 14}, 10);
    m_title5Label->setTextColor(platform::Color::whiteColor());
    m_title5Label->setTextAlignment(platform::TextAlignment::Center);
}

} // namespace oscava
