/*
 * Draws a transaction as a framed form: the loop adds a caption, a dividing rule and an empty
 * value label for each line, and the frame follows. The value labels go into m_labels, through
 * which callers fill them. Widths are fixed, while heights derive from the constants of the class.
 */
#include "Oscava/transactions/AweekCell.h"

#include "Oscava/entry/CellParts.h"

namespace oscava {
namespace {

// About 31.43, a floating-point division because kHeight is a double.
constexpr double kLine = AweekCell::kHeight / AweekCell::kLines;
// The order fixes which value label belongs to which caption.
const char* const kCaptions[AweekCell::kLines] = {"交易时间", "商户名称", "交易名称", "子系统名称",
                                                  "Pos号",    "交易金额", "卡金额"};

} // namespace

AweekCell::AweekCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    for (std::size_t i = 0; i < kLines; ++i) {
        const double y = static_cast<double>(i) * kLine;
        auto caption =
            std::make_shared<platform::Label>(platform::Rect{15, y + 1.5, 100, kLine - 2});
        caption->setText(kCaptions[i]);
        caption->setTextAlignment(platform::TextAlignment::Center);
        caption->setBackgroundColor(platform::Color::clearColor());
        content.addSubview(caption);
        // The last line is left out, as the frame's bottom edge closes it.
        if (i + 1 < kLines)
            CellParts::rule(content, {10, y + kLine, 300, 1});
        m_labels[i] =
            std::make_shared<platform::Label>(platform::Rect{145, y + 1.5, 160, kLine - 2});
        m_labels[i]->setBackgroundColor(platform::Color::clearColor());
        if (i < 4)
            m_labels[i]->setFont(platform::Font::systemFont(i == 0 ? 15 : 13));
        // Yields "nameLabel", then "name2Label" to "name7Label", matching the accessors.
        m_labels[i]->setName(i == 0 ? "nameLabel" : "name" + std::to_string(i + 1) + "Label");
        content.addSubview(m_labels[i]);
    }
    CellParts::rule(content, {120, 0, 1, kHeight});
    CellParts::rule(content, {10, 0, 300, 1});
    CellParts::rule(content, {10, kHeight - 1, 300, 1});
    CellParts::rule(content, {10, 0, 1, kHeight});
    CellParts::rule(content, {310, 0, 1, kHeight});
}

} // namespace oscava
