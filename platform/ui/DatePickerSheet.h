/*
 * Declares a sheet that lets the user pick a date and answers through callbacks. Its static
 * function creates and shows it in one step; the constructor alone shows nothing, which leaves
 * room to adjust the picker first.
 */
#pragma once

#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerSheet.h"

namespace platform {

// A picker sheet over a date picker.
class DatePickerSheet final : public PickerSheet {
public:
    using DoneHandler = std::function<void(double date, View* origin)>;
    using CancelHandler = std::function<void(View* origin)>;

    DatePickerSheet(const std::string& title, DatePickerMode mode, double selectedDate,
                    DoneHandler onDone, CancelHandler onCancel = {});

    // Makes the sheet and shows it.
    static std::shared_ptr<DatePickerSheet>
    showPickerWithTitle(const std::string& title, DatePickerMode mode, double selectedDate,
                        DoneHandler onDone, CancelHandler onCancel, std::weak_ptr<View> origin);

    // Open to callers for settings the constructor does not take, such as limits or a time zone.
    const std::shared_ptr<DatePicker>& datePicker() const { return m_picker; }

private:
    std::shared_ptr<View> makePicker(double width) override;
    void didFinish(bool done) override;

    // Either handler may be empty. Dates are seconds since 1970, as in DatePicker.
    DoneHandler m_onDone;
    CancelHandler m_onCancel;
    std::shared_ptr<DatePicker> m_picker;
};

} // namespace platform
