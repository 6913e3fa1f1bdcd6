#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class CalendarView;

class CalendarViewDelegate : public DelegateAnchor {
public:
    // month 1..12; targetHeight is the calendar's height for the month now shown.
    virtual void switchedToMonth(CalendarView& calendarView, int month, double targetHeight,
                                 bool animated) = 0;
    // The tapped day at 00:00 (seconds since 1970).
    virtual void dateSelected(CalendarView& calendarView, double date) = 0;
};

// A month calendar 320 points wide at the top left of its parent: the month's title between
// arrows to the previous and next month, the weekdays from Monday, and one row per week of the
// month, so that its height follows the number of week rows. It opens on the current month,
// marks the days it is given and drops the marks when the month changes. Days are buttons
// named "dayYYYY-MM-DD".
class CalendarView final : public View {
public:
    static constexpr double kWidth = 320;
    static constexpr double kTopHeight = 60;
    static constexpr double kRowHeight = 44;

    CalendarView();

    void setDelegate(CalendarViewDelegate* delegate) { m_delegate = delegate; }
    // An IANA zone; nothing: the device's zone. Shows the current month of that zone.
    void setTimeZone(std::optional<std::string> zone);

    // The first day of the month shown, at 00:00.
    double currentMonth() const;
    int numberOfRows() const;
    static double heightForRows(int rows) { return kTopHeight + kRowHeight * rows; }

    void showNextMonth();
    void showPreviousMonth();
    // The month holding the moment (without telling the delegate).
    void showMonthOf(double date);

    // Marks the days of these moments that lie in the month shown.
    void markDates(const std::vector<double>& dates);
    const std::vector<double>& markedDates() const { return m_marks; }

private:
    void switchMonth(int delta);
    void build();
    void tapDay(int day);

    DelegateRef<CalendarViewDelegate> m_delegate;
    std::optional<std::string> m_zone;
    int m_year = 1970;
    int m_month = 1;
    int m_selectedDay = 0; // 0: none in the month shown
    std::vector<double> m_marks;
    std::shared_ptr<Label> m_title;
    std::shared_ptr<View> m_days;
};

} // namespace platform
