/*
 * Shows a moment in time as wheels and turns the wheels back into a moment. m_date is the single
 * truth: showDate splits it into calendar fields in the chosen zone and selects the matching rows,
 * and didSelectRow reads the rows, joins them and stores the result through setDate. The mode
 * decides which fields have a wheel, and the order of fields() is the order of the components.
 * Changes to limits, mode or zone must end in showDate, because the row counts depend on them.
 */
#include "platform/ui/DatePicker.h"

#include "platform/DateFormatter.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// The range of the year wheel where no minimum or maximum date is set.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

QTimeZone zoneOf(const std::optional<std::string>& zone) {
    return zone ? QTimeZone(QByteArray::fromStdString(*zone)) : QTimeZone::systemTimeZone();
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
} // namespace

DatePicker::DatePicker(const Rect& frame)
    : Control(frame), m_date(std::floor(DateFormatter::now())) {
    setName("datePicker");
    m_picker = std::make_shared<PickerView>(Rect{0, 0, frame.width, frame.height});
    m_picker->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_picker->setDataSource(this);
    m_picker->setDelegate(this);
    addSubview(m_picker);
    showDate(false);
}

std::vector<DatePicker::Field> DatePicker::fields() const {
    switch (m_mode) {
    case DatePickerMode::Date:
        return {Field::Year, Field::Month, Field::Day};
    case DatePickerMode::Time:
        return {Field::Hour, Field::Minute};
    default:
        return {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute};
    }
}

// Rounds down to milliseconds before splitting, so moments before 1970 fall into the right second:
// -0.5 in UTC is 23:59:59 on 31 December 1969.
DatePicker::Fields DatePicker::split(double date) const {
    const QDateTime t =
        QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date * 1000)), zoneOf(m_zone));
    return {t.date().year(), t.date().month(),  t.date().day(),
            t.time().hour(), t.time().minute(), t.time().second()};
}

// The inverse of split. The day is cut to the length of the month, so 31 with February 2023
// becomes the 28th instead of an invalid date. The fraction of a second, which Fields cannot hold,
// is taken from the current m_date.
double DatePicker::join(const Fields& f) const {
    const int day = std::min(f.day, QDate(f.year, f.month, 1).daysInMonth());
    const QDateTime t(QDate(f.year, f.month, day), QTime(f.hour, f.minute, f.second),
                      zoneOf(m_zone));
    return double(t.toSecsSinceEpoch()) + (m_date - std::floor(m_date));
}

int DatePicker::firstYear() const {
    return m_minimum ? split(*m_minimum).year : kFirstYear;
}

// Never before the first year, so the year wheel has at least one row: a minimum in 2150 without a
// maximum gives just 2150.
int DatePicker::lastYear() const {
    return std::max(firstYear(), m_maximum ? split(*m_maximum).year : kLastYear);
}

// NaN and infinity leave the current date as it is. The maximum is applied last, so it wins if the
// limits cross.
double DatePicker::clamped(double date) const {
    if (!std::isfinite(date))
        return m_date;
    if (m_minimum)
        date = std::max(date, *m_minimum);
    if (m_maximum)
        date = std::min(date, *m_maximum);
    return date;
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    m_mode = mode;
    showDate(false);
}

void DatePicker::setDate(double secondsSince1970, bool animated) {
    m_date = clamped(secondsSince1970);
    showDate(animated);
}

void DatePicker::setMinimumDate(std::optional<double> date) {
    m_minimum = date;
    // Setting the same date again pulls it inside the new limit and reloads the year wheel, whose
    // first row may have moved.
    setDate(m_date);
}

void DatePicker::setMaximumDate(std::optional<double> date) {
    m_maximum = date;
    setDate(m_date);
}

// The moment stays the same; just the fields shown for it change.
void DatePicker::setTimeZone(std::optional<std::string> zone) {
    m_zone = std::move(zone);
    showDate(false);
}

void DatePicker::showDate(bool animated) {
    // Reload before selecting: the number of days and the first year may differ from what the
    // wheels last showed. On 5 March 2024 at 14:30, with years from 1900, the rows are 124, 2, 4,
    // 14 and 30.
    m_picker->reloadAllComponents();
    const Fields f = split(m_date);
    const auto list = fields();
    for (std::size_t c = 0; c < list.size(); ++c) {
        int row = 0;
        switch (list[c]) {
        case Field::Year:
            row = f.year - firstYear();
            break;
        case Field::Month:
            row = f.month - 1;
            break;
        case Field::Day:
            row = f.day - 1;
            break;
        case Field::Hour:
            row = f.hour;
            break;
        case Field::Minute:
            row = f.minute;
            break;
        }
        m_picker->selectRow(row, int(c), animated);
    }
}

int DatePicker::numberOfComponentsInPickerView(PickerView&) {
    return int(fields().size());
}

int DatePicker::numberOfRowsInComponent(PickerView&, int component) {
    const auto list = fields();
    if (component < 0 || component >= int(list.size()))
        return 0;
    const Fields f = split(m_date);
    switch (list[std::size_t(component)]) {
    case Field::Year:
        return lastYear() - firstYear() + 1;
    case Field::Month:
        return 12;
    case Field::Day:
        // Follows the month of the current date, so February 2024 has 29 rows.
        return QDate(f.year, f.month, 1).daysInMonth();
    case Field::Hour:
        return 24;
    case Field::Minute:
        return 60;
    }
    return 0;
}

std::string DatePicker::titleForRow(PickerView&, int row, int component) {
    const auto list = fields();
    if (component < 0 || component >= int(list.size()))
        return {};
    switch (list[std::size_t(component)]) {
    case Field::Year:
        return std::to_string(firstYear() + row) + "年";
    case Field::Month:
        return std::to_string(row + 1) + "月";
    case Field::Day:
        return std::to_string(row + 1) + "日";
    case Field::Hour:
        return twoDigits(row) + "时";
    case Field::Minute:
        return twoDigits(row) + "分";
    }
    return {};
}

// Reads all the wheels, not just the turned one. Fields without a wheel keep their values from
// split, so turning the hour in Time mode leaves the day and the seconds alone.
void DatePicker::didSelectRow(PickerView& pickerView, int, int) {
    Fields f = split(m_date);
    const auto list = fields();
    for (std::size_t c = 0; c < list.size(); ++c) {
        // A negative answer for a wheel counts as its first row.
        const int row = std::max(0, pickerView.selectedRowInComponent(int(c)));
        switch (list[c]) {
        case Field::Year:
            f.year = firstYear() + row;
            break;
        case Field::Month:
            f.month = row + 1;
            break;
        case Field::Day:
            f.day = row + 1;
            break;
        case Field::Hour:
            f.hour = row;
            break;
        case Field::Minute:
            f.minute = row;
            break;
        }
    }
    // Stores the date before the event, so actions read the new value. The wheels also move to
    // what was really kept: turning 31 January 2023 to February leaves the day wheel with 28 rows,
    // on the 28th.
    setDate(join(f), true);
    sendActions(ControlEvent::ValueChanged);
}

void DatePicker::layoutSubviews() {
    m_picker->setFrame(bounds());
}

} // namespace platform
