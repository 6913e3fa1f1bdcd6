/*
 * Builds the common part of a row with phone numbers: a name label made once and a set of number
 * views that changes with the content. A subclass calls clearNumbers before it fills the row
 * again, then adds its views and buttons. A tap finds its number by the position of the button.
 */
#include "app/campus/DepartmentNumbersCell.h"

#include "app/ui/PhoneHandoff.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace platform;

DepartmentNumbersCell::DepartmentNumbersCell(const char* layoutName, const char* nameOutlet,
                                             const Rect& nameFrame)
    : PXTableCell(TableViewCellStyle::Default, layoutName) {
    m_name = std::make_shared<Label>(nameFrame);
    m_name->setName(nameOutlet);
    m_name->setFont(Font::boldSystemFont(15));
    contentView()->addSubview(m_name);
    setSelectionStyle(TableViewCellSelectionStyle::None);
}

std::shared_ptr<Label>
DepartmentNumbersCell::numberLabel(const Rect& frame, const std::string& text, double fontSize) {
    auto label = std::make_shared<Label>(frame);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(Font::systemFont(fontSize));
    label->setTextColor(Color::fromRGB(70, 71, 69));
    label->setText(text);
    // A long number shows whole in a smaller font rather than cut.
    label->setAdjustsFontSizeToFitWidth(true);
    label->setUserInteractionEnabled(false);
    return label;
}

void DepartmentNumbersCell::clearNumbers() {
    // Emptying the vector alone would leave the old views in the content view.
    for (const auto& view : m_numberViews)
        view->removeFromSuperview();
    m_numberViews.clear();
    m_callButtons.clear();
    m_numbers.clear();
}

void DepartmentNumbersCell::addNumberView(const std::shared_ptr<View>& view) {
    contentView()->addSubview(view);
    m_numberViews.push_back(view);
}

void DepartmentNumbersCell::addCallButton(const std::shared_ptr<Button>& button,
                                          const std::string& number) {
    // A shared pointer caught in the button's own action would keep the button alive through
    // itself.
    Button* raw = button.get();
    button->addAction(ControlEvent::TouchUpInside, [this, raw] { doCallAction(*raw); });
    // Button and number go in together, so equal indexes belong together.
    m_callButtons.push_back(button);
    m_numbers.push_back(number);
}

void DepartmentNumbersCell::doCallAction(const Button& button) {
    for (std::size_t i = 0; i < m_callButtons.size(); ++i)
        if (m_callButtons[i].get() == &button)
            PhoneHandoff::dial(m_numbers[i]);
}
