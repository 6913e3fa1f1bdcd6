#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/PickerView.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DatePickerMode { Time, Date, DateAndTime };

// Wheels of year, month and day (Date), hours and minutes (Time), or all five (DateAndTime)
// in the device's time zone. Moments are seconds since 1970. Sends ValueChanged when the user
// turns a wheel.
class DatePicker final : public Control, public PickerViewDataSource, public PickerViewDelegate {
public:
    explicit DatePicker(const Rect& frame = {0, 0, 320, PickerView::kDefaultHeight});

    DatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(DatePickerMode mode);
    double date() const { return m_date; }
    // Kept within the minimum and maximum dates.
    void setDate(double secondsSince1970, bool animated = false);
    void setMinimumDate(std::optional<double> date);
    void setMaximumDate(std::optional<double> date);
    // An IANA zone; nothing: the device's zone.
    void setTimeZone(std::optional<std::string> zone);

    const std::shared_ptr<PickerView>& pickerView() const { return m_picker; }

    int numberOfComponentsInPickerView(PickerView& pickerView) override;
    int numberOfRowsInComponent(PickerView& pickerView, int component) override;
    std::string titleForRow(PickerView& pickerView, int row, int component) override;
    void didSelectRow(PickerView& pickerView, int row, int component) override;

protected:
    void layoutSubviews() override;

private:
    enum class Field { Year, Month, Day, Hour, Minute };
    struct Fields {
        int year, month, day, hour, minute, second;
    };
    std::vector<Field> fields() const;
    Fields split(double date) const;
    double join(const Fields& f) const;
    int firstYear() const;
    int lastYear() const;
    double clamped(double date) const;
    void showDate(bool animated);

    DatePickerMode m_mode = DatePickerMode::DateAndTime;
    double m_date = 0;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    std::optional<std::string> m_zone;
    std::shared_ptr<PickerView> m_picker;
};

} // namespace platform
