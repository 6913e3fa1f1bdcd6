/*
 * Builds the input row and makes the cell the delegate of its own text field. When editing begins,
 * the table's content grows and, if the field lies too low, scrolls up; when editing ends, both
 * are set back. The keyboard methods change the content size only. Without a table set, these
 * reactions do nothing.
 */
#include "Oscava/standalone/PaymentCell.h"

#include "Oscava/entry/CellParts.h"
#include "platform/ui/Window.h"

namespace oscava {
namespace {

double screenHeight() {
    const auto* window = platform::Window::keyWindow();
    // With no key window the height counts as 568, which also makes tallScreen() true.
    return window ? window->bounds().height : 568;
}

// The screen mode of 640 x 1136 pixels: 568 points high.
bool tallScreen() {
    return screenHeight() == 568;
}

} // namespace

PaymentCell::PaymentCell(const std::string& reuseIdentifier)
    : platform::TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    auto background = std::make_shared<platform::ImageView>(platform::Rect{});
    background->setImage(platform::Image::named("dl_formbj_repeat"));
    setBackgroundView(background);
    m_mLabel = CellParts::label(*contentView(), {10, 5, 280, 20}, 18);
    m_mTextField = std::make_shared<platform::TextField>(platform::Rect{10, 30, 280, 39});
    m_mTextField->setName("mTextField");
    m_mTextField->setBorderStyle(platform::TextBorderStyle::None);
    m_mTextField->setBackground(platform::Image::named("input"));
    m_mTextField->setPlaceholder("请输入房间号");
    m_mTextField->setClearButtonMode(platform::TextFieldViewMode::Always);
    m_mTextField->setKeyboardType(platform::KeyboardType::NumberPad);
    m_mTextField->setDelegate(this);
    contentView()->addSubview(m_mTextField);
}

// The size is worked out from the table's frame, not from its present content size, so repeated
// calls replace the extra height and never add up.
void PaymentCell::resizeTable(double extraHeight) {
    if (!m_mTableView)
        return;
    const auto frame = m_mTableView->frame();
    m_mTableView->setContentSize({frame.width, frame.height + extraHeight});
}

void PaymentCell::textFieldDidBeginEditing(platform::TextField& textField) {
    if (!m_mTableView)
        return;
    resizeTable(tallScreen() ? 216 - 130 : 216 - 50);
    // At a height of 568, a tag of 300 gives -78 and scrolls down the content by 78; a tag of 200
    // gives 22 and leaves the offset alone.
    const double d = screenHeight() - textField.tag() - 346;
    if (d < 0)
        m_mTableView->setContentOffset({0, -d}, true);
}

void PaymentCell::textFieldDidEndEditing(platform::TextField&) {
    if (!m_mTableView)
        return;
    resizeTable(tallScreen() ? 0 : 30);
    m_mTableView->setContentOffset({0, 0}, true);
}

bool PaymentCell::textFieldShouldReturn(platform::TextField& textField) {
    textField.resignFirstResponder();
    return true;
}

void PaymentCell::keyboardWillShow(double keyboardHeight) {
    resizeTable(keyboardHeight);
}

void PaymentCell::keyboardWillHide() {
    resizeTable(0);
}

} // namespace oscava
