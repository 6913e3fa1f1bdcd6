/*
 * Shows one month as a grid of day buttons under a title, two arrows and a row of weekday names.
 * The year, month, selected day and marks are the whole state; whatever changes them then calls
 * build, which throws the day buttons away and makes new ones. Arrows and taps end by telling the
 * delegate, while showMonthOf changes the month silently. Every moment is turned into a day in the
 * chosen time zone, so the same moment can fall on different days in different zones.
 */
#include "platform/ui/CalendarView.h"

#include "platform/DateFormatter.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace platform {
namespace {

constexpr double kTitleHeight = 40;
const char* const kWeekdays[] = {"一", "二", "三", "四", "五", "六", "日"};

QTimeZone zoneOf(const std::optional<std::string>& zone) {
    return zone ? QTimeZone(QByteArray::fromStdString(*zone)) : QTimeZone::systemTimeZone();
}

// Rounds down rather than towards zero, which matters before 1970: -0.0005 seconds becomes -1 ms
// and so the last day of 1969 in UTC, where truncation would give 0 and the first day of 1970.
QDate dayOf(double date, const std::optional<std::string>& zone) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::floor(date * 1000)), zoneOf(zone)).date();
}

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

// Title, arrows and weekday names are made once here; only the days are rebuilt later. The title
// must exist before showMonthOf, because build writes to it. Unlike switchMonth, showMonthOf does
// not call shared_from_this, which would throw inside a constructor.
CalendarView::CalendarView() {
    setName("calendar");
    setBackgroundColor(Color::whiteColor());
    m_title = std::make_shared<Label>(Rect{50, 0, kWidth - 100, kTitleHeight});
    m_title->setName("calendarTitle");
    m_title->setFont(Font::boldSystemFont(17));
    m_title->setTextAlignment(TextAlignment::Center);
    addSubview(m_title);
    auto arrow = [this](const std::string& text, const std::string& name, double x, int delta) {
        auto button = std::make_shared<Button>(Rect{x, 0, 50, kTitleHeight});
        button->setName(name);
        button->setTitle(text);
        button->setTitleColor(Color::darkGrayColor());
        button->setTitleFont(Font::boldSystemFont(22));
        // Captures a plain this: a shared pointer held by the calendar's own button would keep the
        // calendar alive for good.
        button->addAction(ControlEvent::TouchUpInside, [this, delta] { switchMonth(delta); });
        addSubview(button);
    };
    arrow("‹", "calendarPrevious", 0, -1);
    arrow("›", "calendarNext", kWidth - 50, 1);
    // The names start at 40 and are 20 high, so they end at 60, exactly where build places the
    // days (kTopHeight).
    const double cell = kWidth / 7;
    for (int i = 0; i < 7; ++i) {
        auto label = std::make_shared<Label>(Rect{cell * i, kTitleHeight, cell, 20});
        label->setText(kWeekdays[i]);
        label->setFont(Font::systemFont(12));
        label->setTextColor(Color::grayColor());
        label->setTextAlignment(TextAlignment::Center);
        addSubview(label);
    }
    showMonthOf(DateFormatter::now());
}

// Goes back to the current month, which also drops the selection and the marks, since those were
// worked out in the old zone.
void CalendarView::setTimeZone(std::optional<std::string> zone) {
    m_zone = std::move(zone);
    showMonthOf(DateFormatter::now());
}

// startOfDay gives the first moment that exists on that day, which is later than 00:00 where a
// clock change skips midnight.
double CalendarView::currentMonth() const {
    return double(QDate(m_year, m_month, 1).startOfDay(zoneOf(m_zone)).toSecsSinceEpoch());
}

// Adding 6 before dividing rounds up to whole weeks: 31 days starting on a Sunday give (6 + 31 +
// 6) / 7 = 6 rows, 28 days starting on a Monday give 34 / 7 = 4.
int CalendarView::numberOfRows() const {
    const QDate first(m_year, m_month, 1);
    const int lead = first.dayOfWeek() - 1; // Monday first
    return (lead + first.daysInMonth() + 6) / 7;
}

void CalendarView::showMonthOf(double date) {
    const QDate day = dayOf(date, m_zone);
    // A date that cannot be turned into a day leaves the month shown as it was.
    if (!day.isValid())
        return;
    m_year = day.year();
    m_month = day.month();
    m_selectedDay = 0;
    m_marks.clear();
    build();
    setFrame({frame().x, frame().y, kWidth, heightForRows(numberOfRows())});
}

void CalendarView::showNextMonth() {
    switchMonth(1);
}

void CalendarView::showPreviousMonth() {
    switchMonth(-1);
}

void CalendarView::switchMonth(int delta) {
    // Counting from day 1 avoids clamping to shorter months, and the year follows by itself:
    // December plus one is January of the next year.
    const QDate next = QDate(m_year, m_month, 1).addMonths(delta);
    m_year = next.year();
    m_month = next.month();
    m_selectedDay = 0;
    m_marks.clear();
    build();
    const double height = heightForRows(numberOfRows());
    View::animate(0.3, [this, height] { setFrame({frame().x, frame().y, kWidth, height}); });
    // The delegate may let go of the calendar during the call; this reference keeps it alive until
    // the method returns.
    auto keep = shared_from_this();
    if (auto* delegate = m_delegate.get())
        delegate->switchedToMonth(*this, m_month, height, true);
}

void CalendarView::markDates(const std::vector<double>& dates) {
    m_marks.clear();
    for (double date : dates) {
        const QDate day = dayOf(date, m_zone);
        // build looks only at the day number of a mark, so a moment from another month must be
        // left out here or it would mark the wrong day. Two moments on one day both stay in the
        // list but give one dot.
        if (day.isValid() && day.year() == m_year && day.month() == m_month)
            m_marks.push_back(date);
    }
    build();
}

// The day comes by value, so it stays usable although build replaces the button whose action led
// here.
void CalendarView::tapDay(int day) {
    m_selectedDay = day;
    build();
    const double date =
        double(QDate(m_year, m_month, day).startOfDay(zoneOf(m_zone)).toSecsSinceEpoch());
    auto keep = shared_from_this();
    if (auto* delegate = m_delegate.get())
        delegate->dateSelected(*this, date);
}

void CalendarView::build() {
    m_title->setText(std::to_string(m_year) + "年" + std::to_string(m_month) + "月");
    if (m_days)
        m_days->removeFromSuperview();
    const int rows = numberOfRows();
    m_days = std::make_shared<View>(Rect{0, kTopHeight, kWidth, kRowHeight * rows});
    m_days->setName("calendarDays");
    addSubview(m_days);
    // 32 entries let day numbers 1 to 31 be used as indexes directly; entry 0 stays unused.
    std::vector<bool> marked(32, false);
    for (double date : m_marks)
        marked[std::size_t(dayOf(date, m_zone).day())] = true;
    const QDate first(m_year, m_month, 1);
    const QDate today = dayOf(DateFormatter::now(), m_zone);
    const int lead = first.dayOfWeek() - 1;
    const double cell = kWidth / 7;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        // Cells are counted from the Monday of the first week. In a month starting on a Wednesday
        // lead is 2, so day 1 gets slot 2 (row 0, third column) and day 6 gets slot 7 (row 1,
        // first column).
        const int slot = lead + day - 1;
        const Rect frame{cell * (slot % 7), kRowHeight * (slot / 7), cell, kRowHeight};
        auto button = std::make_shared<Button>(frame);
        button->setName("day" + std::to_string(m_year) + "-" + twoDigits(m_month) + "-" +
                        twoDigits(day));
        button->setTitle(std::to_string(day));
        const bool isToday = first.addDays(day - 1) == today;
        button->setTitleColor(isToday ? Color::fromRGB(0, 122, 255) : Color::blackColor());
        // Comes after the colour for today, so that white wins when today is also the selected
        // day; blue on blue could not be read.
        if (day == m_selectedDay) {
            button->setBackgroundColor(Color::fromRGB(0, 122, 255));
            button->setTitleColor(Color::whiteColor());
        }
        button->setBorder(0.5, Color::withWhite(0.9));
        button->addAction(ControlEvent::TouchUpInside, [this, day] { tapDay(day); });
        if (marked[std::size_t(day)]) {
            auto dot = std::make_shared<View>(Rect{cell / 2 - 3, kRowHeight - 10, 6, 6});
            dot->setName("mark");
            dot->setCornerRadius(3);
            dot->setBackgroundColor(Color::fromRGB(255, 128, 0));
            // Keeps the dot from taking touches meant for the day button under it.
            dot->setUserInteractionEnabled(false);
            button->addSubview(dot);
        }
        m_days->addSubview(button);
    }
}

} // namespace platform
