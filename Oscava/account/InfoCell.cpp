/*
 * Builds a row with fixed columns and hands out filled rows to a table. The constructor lays out
 * the labels once, while dequeue writes both texts on each use, so a recycled row doesn't keep the
 * previous record's text. The font of the value is also set again on each use, from the same
 * helper the constructor calls.
 */
#include "Oscava/account/InfoCell.h"
#include "PXLibrary/TableRows.h"

namespace oscava {
namespace {
constexpr const char* kIdentifier = "InfoCell";

platform::Font dataFont() {
    return platform::Font::fontWithName("Futura-Medium", 17);
}
} // namespace

InfoCell::InfoCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Only the heights depend on the cell. The columns are fixed: the name spans 15 to 123, the
    // rule stands at 125 and the value spans 150 to 305.
    const double height = bounds().height;
    auto& content = *contentView();

    m_nameLabel = std::make_shared<platform::Label>(platform::Rect{15, 0, 108, height});
    m_nameLabel->setName("nameLabel");
    m_nameLabel->setFont(platform::Font::fontWithName("Futura-Medium", 16));
    m_nameLabel->setTextAlignment(platform::TextAlignment::Center);
    m_nameLabel->setBackgroundColor(platform::Color::clearColor());
    // The frame was sized to the cell's height at construction, so the label has to stretch when
    // the row gets another height.
    m_nameLabel->setAutoresizingMask(platform::FlexibleHeight);
    content.addSubview(m_nameLabel);

    auto rule = std::make_shared<platform::View>(platform::Rect{125, 0, 1, height - 0.5});
    rule->setBackgroundColor(platform::Color::lightGrayColor());
    rule->setAutoresizingMask(platform::FlexibleHeight);
    content.addSubview(rule);

    m_dataLabel = std::make_shared<platform::Label>(platform::Rect{150, 0, 155, height});
    m_dataLabel->setName("dataLabel");
    m_dataLabel->setFont(dataFont());
    m_dataLabel->setBackgroundColor(platform::Color::clearColor());
    m_dataLabel->setNumberOfLines(10);
    m_dataLabel->setAutoresizingMask(platform::FlexibleHeight);
    content.addSubview(m_dataLabel);
}

std::shared_ptr<InfoCell> InfoCell::dequeue(platform::TableView& tableView, const std::string& name,
                                            const std::string& data) {
    auto cell = reusableCell<InfoCell>(tableView, kIdentifier);
    cell->m_nameLabel->setText(name);
    cell->m_dataLabel->setText(data);
    cell->m_dataLabel->setFont(dataFont());
    return cell;
}

} // namespace oscava
