/*
 * Shows a date picker and a confirm button over a background. The picker holds the choice until
 * the button is tapped; dateChanged() then formats it, passes it to the subclass through handOn()
 * and goes back. Turning the picker alone reports nothing.
 */
#include "Oscava/transactions/DateChoiceViewController.h"

#include "Oscava/entry/Nav.h"
#include "platform/DateFormatter.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace oscava {

void DateChoiceViewController::viewDidLoad() {
    auto& root = *view();
    const auto bounds = root.bounds();
    auto background = Nav::background(root);

    m_datePicker =
        std::make_shared<platform::DatePicker>(platform::Rect{0, 100, bounds.width, 300});
    m_datePicker->setName("datePicker");
    m_datePicker->setDatePickerMode(platform::DatePickerMode::Date);
    m_datePicker->setDate(platform::DateFormatter::now());
    background->addSubview(m_datePicker);

    // The button's frame, 350 to 385, lies inside the picker's, 100 to 400, so it is added after
    // the picker to stay on top.
    auto confirm = std::make_shared<platform::Button>(platform::Rect{20, 350, 280, 35});
    confirm->setTitle("确 定");
    confirm->setTitleColor(platform::Color::whiteColor());
    confirm->setTitleFont(platform::Font::fontWithName("Futura-Medium", 23));
    confirm->setBackgroundImage(platform::Image::named("orangebtn_1"));
    confirm->setBackgroundImage(platform::Image::named("orangebtn_2"), platform::StateHighlighted);
    confirm->addAction(platform::ControlEvent::TouchUpInside,
                       platform::whileAlive(this, &DateChoiceViewController::dateChanged));
    background->addSubview(confirm);
}

void DateChoiceViewController::dateChanged() {
    // Hands the day on before leaving, since the pop may release this screen. 5 March 2024 becomes
    // "2024-03-05"; capital MM is the month, mm would be minutes.
    handOn(platform::DateFormatter("yyyy-MM-dd").stringFromDate(m_datePicker->date()));
    // Outside a navigation controller the day is still handed on, but the screen stays.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

} // namespace oscava
