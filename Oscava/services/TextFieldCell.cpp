/*
 * Builds a transparent table cell around one text field, which owners reach through textField() to
 * configure.
 */
#include "Oscava/services/TextFieldCell.h"

namespace oscava {

TextFieldCell::TextFieldCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    // The width is taken once from the bounds at construction: a cell 320 wide gets a field 300
    // wide.
    m_textField =
        std::make_shared<platform::TextField>(platform::Rect{0, 10, bounds().width - 20, 40});
    m_textField->setName("textField");
    m_textField->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    m_textField->setClearButtonMode(platform::TextFieldViewMode::Always);
    contentView()->addSubview(m_textField);
}

} // namespace oscava
