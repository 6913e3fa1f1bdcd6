/*
 * Draws a fixed form of six caption and value pairs, then the lines of its frame. The loop creates
 * the value labels, and the caller later fills them through the accessors. Positions are
 * constants, so the form doesn't follow the width of the cell.
 */
#include "Oscava/standalone/OrderListCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {

OrderListCell::OrderListCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    auto& form = *contentView();
    const char* const captions[] = {"缴费类型", "缴费时间", "缴费金额",
                                    "缴费结果", "支付结果", "备注"};
    constexpr double kLine = 200.0 / 6;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        const double y = 1.5 + kLine * static_cast<double>(i);
        auto caption = CellParts::label(form, {15, y, 100, 30}, 15);
        caption->setText(captions[i]);
        caption->setTextAlignment(platform::TextAlignment::Center);
        m_values[i] = CellParts::label(form, {145, y, 160, 30}, 15);
        if (i > 0)
            CellParts::rule(form, {10, kLine * static_cast<double>(i), 300, 1});
    }
    // These labels exist only once the loop has run, so their smaller font is set here.
    m_values[1]->setFont(platform::Font::systemFont(14));
    m_values[5]->setFont(platform::Font::systemFont(14));
    CellParts::rule(form, {120, 0, 1, kHeight});
    CellParts::rule(form, {10, 0, 300, 1});
    CellParts::rule(form, {10, 199, 300, 1});
    CellParts::rule(form, {10, 0, 1, kHeight});
    CellParts::rule(form, {310, 0, 1, kHeight});
}

} // namespace oscava
