/*
 * Puts a date picker into a picker sheet and reports the result to one of two handlers. The picker
 * is made with the sheet and holds the chosen date throughout; makePicker just sizes it and hands
 * it over, and didFinish reads the date from it.
 */
#include "platform/ui/DatePickerSheet.h"

namespace platform {

DatePickerSheet::DatePickerSheet(const std::string& title, DatePickerMode mode, double selectedDate,
                                 DoneHandler onDone, CancelHandler onCancel)
    : PickerSheet(title), m_onDone(std::move(onDone)), m_onCancel(std::move(onCancel)),
      m_picker(std::make_shared<DatePicker>()) {
    m_picker->setDatePickerMode(mode);
    // Goes through the picker's own checks: a date that is not finite leaves it at the current
    // time.
    m_picker->setDate(selectedDate);
}

std::shared_ptr<DatePickerSheet>
DatePickerSheet::showPickerWithTitle(const std::string& title, DatePickerMode mode,
                                     double selectedDate, DoneHandler onDone,
                                     CancelHandler onCancel, std::weak_ptr<View> origin) {
    auto sheet = std::make_shared<DatePickerSheet>(title, mode, selectedDate, std::move(onDone),
                                                   std::move(onCancel));
    // The origin is set before the sheet is shown, so it is in place however soon the sheet ends.
    sheet->setOrigin(std::move(origin));
    sheet->show();
    return sheet;
}

std::shared_ptr<View> DatePickerSheet::makePicker(double width) {
    m_picker->setFrame({0, 0, width, PickerView::kDefaultHeight});
    return m_picker;
}

// The origin is looked up when the sheet ends, not when it was opened. Calling an empty
// std::function throws, so a missing handler is skipped.
void DatePickerSheet::didFinish(bool done) {
    const auto from = origin();
    if (done) {
        if (m_onDone)
            m_onDone(m_picker->date(), from.get());
    } else if (m_onCancel) {
        m_onCancel(from.get());
    }
}

} // namespace platform
