/*
 * Opens picker sheets and a calendar on a bare root screen, works them by script or direct calls,
 * and checks what they hand back. Dates are seconds since 1970 and the time zone is set
 * explicitly, so results do not depend on the machine. The sheets answer through callbacks, while
 * the calendar reports to a delegate, which here is the fixture itself.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/CalendarView.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/StringPickerSheet.h"

using namespace platform;

namespace {

class PickerViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window->setRootViewController(root);
    }
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
};

TEST_F(PickerViewTest, StringSheetAnswersTheTappedRowOrCancels) {
    // The list runs downwards from 2014 to 1984, so "2012" is at index 2.
    std::vector<std::string> years;
    for (int y = 2014; y >= 1984; --y)
        years.push_back(std::to_string(y));
    auto origin = std::make_shared<View>(Rect{0, 100, 320, 44});
    root->view()->addSubview(origin);
    int chosen = -1;
    std::string value;
    View* from = nullptr;
    int cancels = 0;
    auto done = [&](int index, const std::string& text, View* o) {
        chosen = index;
        value = text;
        from = o;
    };
    auto cancelled = [&](View*) { ++cancels; };

    StringPickerSheet::showPickerWithTitle("入学年份", years, 0, done, cancelled, origin);
    const auto r = run("wait \"入学年份\"\ntap \"2012\"\ntap \"完成\"\nexpect-not \"入学年份\"");
    ASSERT_TRUE(r.ok) << r.line << " " << r.message;
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(value, "2012");
    EXPECT_EQ(from, origin.get());

    // A drag of three rows up, then the cancel button; an empty list cannot be chosen from.
    auto sheet =
        StringPickerSheet::showPickerWithTitle("入学年份", years, 5, done, cancelled, origin);
    EXPECT_EQ(sheet->selectedIndex(), 5);
    ASSERT_TRUE(run("wait \"取消\"\ntap \"取消\"").ok) << output;
    auto empty = StringPickerSheet::showPickerWithTitle("入学年份", {}, 0, done, cancelled, origin);
    // With no rows there is nothing to choose, so confirming counts as the second cancel and
    // chosen keeps the 2 from the first sheet.
    empty->done();
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(chosen, 2);
}

TEST_F(PickerViewTest, DatePickerWheelsFollowTheZoneAndClampTheDay) {
    struct Case {
        const char* zone;
        double date;
        std::vector<std::string> shown; // year, month, day, hour, minute
    };
    // 2014-11-05 14:30:00 in Shanghai.
    const Case cases[] = {
        {"Asia/Shanghai", 1415169000, {"2014年", "11月", "5日", "14时", "30分"}},
        {"America/New_York", 1415169000, {"2014年", "11月", "5日", "01时", "30分"}},
        {"America/New_York", 1415169000 - 7200, {"2014年", "11月", "4日", "23时", "30分"}},
    };
    // 1415169000 is 06:30 UTC: 14:30 in Shanghai at +8 and 01:30 in New York at -5. Two hours less
    // crosses midnight in New York, so the day wheel has to change as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        DatePicker picker;
        picker.setTimeZone(c.zone);
        picker.setDate(c.date);
        auto& wheels = *picker.pickerView();
        ASSERT_EQ(wheels.numberOfComponents(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(wheels.titleForRow(wheels.selectedRowInComponent(i), i), c.shown[i]);
        EXPECT_EQ(picker.date(), c.date);
    }

    // 31 January, then February on the month wheel: the last day of February, same time.
    auto picker = std::make_shared<DatePicker>();
    picker->setTimeZone("Asia/Shanghai");
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(1422685800); // 2015-01-31 14:30 +08
    int changes = 0;
    picker->addAction(ControlEvent::ValueChanged, [&] { ++changes; });
    auto& wheels = *picker->pickerView();
    ASSERT_EQ(wheels.numberOfComponents(), 3);
    // Selecting a row from code does not tell the picker, so the call a turned wheel would make
    // follows by hand. Row 1 of the month wheel is February.
    wheels.selectRow(1, 1, false);
    picker->didSelectRow(wheels, 1, 1);
    // The day drops from 31 to 28, while the time of day survives even though this mode has no
    // wheels for it.
    EXPECT_EQ(picker->date(), 1425105000); // 2015-02-28 14:30 +08
    EXPECT_EQ(wheels.numberOfRowsInComponent(2), 28);
    EXPECT_EQ(changes, 1);
    // A minimum one day after the current date pulls the date up to it.
    picker->setMinimumDate(1425105000 + 86400);
    EXPECT_EQ(picker->date(), 1425105000 + 86400);
}

TEST_F(PickerViewTest, DateSheetHandsBackTheTurnedDate) {
    std::optional<double> chosen;
    auto sheet =
        DatePickerSheet::showPickerWithTitle("选择时间", DatePickerMode::DateAndTime, 1415169000,
                                             [&](double date, View*) { chosen = date; }, {}, {});
    sheet->datePicker()->setTimeZone("Asia/Shanghai");
    sheet->datePicker()->setDate(1415169000);
    // The minute wheel: a tap one row below the middle turns it to 31.
    ASSERT_TRUE(run("wait \"31分\"\ntap \"31分\"\ntap \"完成\"").ok) << output;
    ASSERT_TRUE(chosen);
    // Turning the minute wheel from 30 to 31 adds 60 seconds.
    EXPECT_EQ(*chosen, 1415169000 + 60);
}

class CalendarTest : public PickerViewTest, public CalendarViewDelegate {
protected:
    void switchedToMonth(CalendarView&, int month, double height, bool) override {
        switched.push_back({month, height});
    }
    void dateSelected(CalendarView&, double date) override { selected.push_back(date); }
    std::vector<std::pair<int, double>> switched;
    std::vector<double> selected;
};

TEST_F(CalendarTest, HeightFollowsTheWeekRowsOfTheMonth) {
    struct Case {
        double moment; // noon in Shanghai
        int rows;
    };
    const Case cases[] = {
        {1415160000, 5}, // November 2014 starts on a Saturday
        {1425096000, 5}, // February 2015: Sunday, 28 days
        {1425787200, 6}, // March 2015: Sunday, 31 days
        {1612929600, 4}, // February 2021: Monday, 28 days
    };
    auto calendar = std::make_shared<CalendarView>();
    calendar->setTimeZone("Asia/Shanghai");
    // Weeks start on Monday, and the days before the 1st take up cells too. November 2014 starts
    // on a Saturday: 5 + 30 = 35 cells fill 5 rows. March 2015 starts on a Sunday: 6 + 31 = 37
    // cells need 6.
    for (const Case& c : cases) {
        calendar->showMonthOf(c.moment);
        EXPECT_EQ(calendar->numberOfRows(), c.rows);
        EXPECT_EQ(calendar->frame().height, CalendarView::kTopHeight + 44.0 * c.rows);
        EXPECT_EQ(calendar->frame().width, 320);
    }
}

TEST_F(CalendarTest, TapsDaysSwitchesMonthsAndDropsMarks) {
    auto calendar = std::make_shared<CalendarView>();
    calendar->setTimeZone("Asia/Shanghai");
    calendar->setDelegate(this);
    calendar->showMonthOf(1415160000); // November 2014
    root->view()->addSubview(calendar);
    EXPECT_EQ(calendar->currentMonth(), 1414771200); // 1 November 00:00 +08

    calendar->markDates({1415160000, 1415160000 + 86400, 1417363200 + 3600}); // 5th, 6th, 1 Dec
    // The third date falls on 1 December, outside the month shown, so it is not kept.
    EXPECT_EQ(calendar->markedDates().size(), 2u);
    ASSERT_TRUE(run("expect \"2014年11月\"\nexpect @mark\ntap @day2014-11-05").ok) << output;
    // A tapped day is reported as its midnight in the calendar's zone, not as the noon used above.
    EXPECT_EQ(selected, std::vector<double>{1415116800}); // 5 November 00:00 +08

    ASSERT_TRUE(run("tap @calendarNext\nexpect \"2014年12月\"\nexpect-not @mark").ok) << output;
    // Just the tap on the next button is reported; showMonthOf did not call the delegate although
    // it was already set.
    ASSERT_EQ(switched.size(), 1u);
    EXPECT_EQ(switched[0].first, 12);
    EXPECT_EQ(switched[0].second, CalendarView::kTopHeight + 44.0 * 5);
    EXPECT_EQ(calendar->currentMonth(), 1417363200); // 1 December 00:00 +08
    EXPECT_TRUE(calendar->markedDates().empty());

    calendar->setTimeZone("America/New_York");
    calendar->showMonthOf(1417363200);               // 30 November 11:00 in New York
    // New York is at -05 on 30 November but still at -04 on the 1st, so the start of the month
    // needs the offset of its own day.
    EXPECT_EQ(calendar->currentMonth(), 1414814400); // 1 November 00:00 -04
}

} // namespace
