/*
 * Checks the timetable screen from the home button to a lesson's details: which week it asks for,
 * how lessons merge the period rows, and how it copes with late or malformed replies. The screen
 * first asks for the current teaching week and then for that week's lessons, so a test sets both
 * replies before opening it. The row labels serve as the measure of the layout, because a lesson
 * over several periods takes the place of their single rows.
 */
#include "tests/teaching/TeachingFixture.h"

#include "app/model/ClassTable.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/ClassTableDetialViewController.h"
#include "app/teaching/ClassTableViewController.h"
#include "platform/ui/TableViewCell.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using json = nlohmann::json;

class TimetableScreenTest : public TeachingFixture {
protected:
    ClassTableViewController& openTimetable() {
        tapHome("我的课表");
        return waitForTop<ClassTableViewController>();
    }
    // The period labels of the rows shown, top to bottom.
    static std::vector<std::string> periods(const ClassTableViewController& screen) {
        std::vector<std::string> labels;
        auto& table = *screen.classTableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // Cells come straight from the data source, so rows outside the visible area are
            // included.
            auto cell = table.dataSource()->cellForRowAtIndexPath(table, {0, row});
            labels.push_back(labelText(*cell, "classHourLabel"));
        }
        return labels;
    }
    // Lessons answered by teaching week: "第N周的课" on Monday's periods 1 and 2.
    void replyLessonsByWeek(const std::string& heldWeek) {
        // The handler runs long after this function has returned, so heldWeek is captured by
        // value. The week arrives without padding, as "8", although the title for it reads "第08周".
        m_main.on("/corvane/tevoInfo/xskb/list", [this, heldWeek](const RecordedRequest& request) {
            const std::string week = body(request).value("teachWeek", "");
            if (week == heldWeek)
                m_main.holdUntilReleased();
            return Reply::json(items({{{"courseName", "第" + week + "周的课"},
                                       {"week", 1},
                                       {"attendClassNode", "1,2"},
                                       {"attendNode", "1-2"}}})
                                   .dump());
        });
    }
};

// The labels of a day without lessons: each period has a row of its own, with two digits. A merged
// row is written without padding, such as "1-2".
const std::vector<std::string> kTwelve{"01", "02", "03", "04", "05", "06",
                                       "07", "08", "09", "10", "11", "12"};

TEST_F(TimetableScreenTest, TheCurrentWeekOnTwelvePeriodsAndTheWeekChosenFromTheList) {
    signInAs("2010110101");
    auto& screen = openTimetable();
    ASSERT_TRUE(waitFor([&] { return screen.title() == "第10周"; })) << screen.title();
    drive("wait \"系统解剖学\"\nexpect \"医用化学\"\nexpect \"未知\"");
    // Three lessons cover periods 1 to 7 in three rows, and the five free periods after them keep
    // their own, which makes eight rows out of twelve periods.
    EXPECT_EQ(periods(screen),
              (std::vector<std::string>{"1-2", "3-4", "5-7", "08", "09", "10", "11", "12"}));
    // The date sent is the first day of the week, with no zero before the day.
    EXPECT_EQ(bodiesTo("/tevoInfo/xskb/list"),
              (std::vector<json>{
                  {{"studentNum", "2010110101"}, {"time", "2014-11-3"}, {"teachWeek", "10"}}}));
    EXPECT_EQ(screen.monthLabel()->text(), "11月");
    // The strip has eight entries, from Monday to the Monday after it.
    EXPECT_EQ(screen.dayTexts(),
              (std::vector<std::string>{"03", "04", "05", "06", "07", "08", "09", "10"}));

    // Thursday: a lab over three periods and an evening class.
    drive("tap @weekdayBtn4\nwait \"医用化学（实验）\"\nexpect \"医学心理学\"");
    // The lab folds periods 1 to 3 into one row and the evening class 10 and 11, so nine rows
    // remain.
    EXPECT_EQ(periods(screen),
              (std::vector<std::string>{"1-3", "04", "05", "06", "07", "08", "09", "10-11", "12"}));
    // Saturday has no lessons.
    drive("tap @weekdayBtn6\nexpect-not \"医学心理学\"");
    EXPECT_EQ(periods(screen), kTwelve);

    // The week list marks the current week; week 8 is asked for from its first day, on Monday.
    drive("tap @weekListButton\nwait @weekTableView");
    EXPECT_EQ(screen.weekList().labels().size(), 20u);
    // The list starts at week 1, so index 4 is week 5.
    EXPECT_EQ(screen.weekList().labels()[4], "第05周");
    EXPECT_EQ(screen.weekList().checked(), "第10周");
    drive("tap \"第08周\"\nexpect-not @weekTableView");
    EXPECT_EQ(screen.title(), "第08周");
    // Saturday was selected before; choosing a week moves the selection back to Monday.
    EXPECT_EQ(screen.chosenWeekday(), 1);
    // The second request has to be recorded before the next line reads index 1.
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/tevoInfo/xskb/list").size() == 2; }));
    // Week 8 lies two weeks before week 10, so its first day is 14 days before 2014-11-3.
    EXPECT_EQ(bodiesTo("/tevoInfo/xskb/list")[1],
              (json{{"studentNum", "2010110101"}, {"time", "2014-10-20"}, {"teachWeek", "8"}}));
    drive("wait \"系统解剖学\"");
    EXPECT_EQ(screen.dayTexts(),
              (std::vector<std::string>{"20", "21", "22", "23", "24", "25", "26", "27"}));
    EXPECT_EQ(screen.monthLabel()->text(), "10月");
    drive("tap @weekListButton\nexpect @weekTableView\ntap @hiddenBtn\nexpect-not @weekTableView");
    // Closing the list by hiddenBtn chooses nothing, so week 8 stays marked.
    EXPECT_EQ(screen.weekList().checked(), "第08周");

    // A lesson opens its details.
    drive("tap \"系统解剖学\"");
    auto& detail = waitForTop<ClassTableDetialViewController>();
    EXPECT_EQ(detail.title(), "课程信息");
    drive("wait \"郑文博\"\nexpect \"青桐校区博学楼A201\"\nexpect \"教学内容\"\nback");
}

TEST_F(TimetableScreenTest, OnlyStudentsSeeTheTimetable) {
    signInWithRole("T0328", "1");
    tapHome("我的课表");
    EXPECT_TRUE(waitForToast("只有学生才能查看课表哦~"));
    // Gives a screen that was opened by mistake the time to appear before its absence is checked.
    platform::UIDriver::settle();
    EXPECT_EQ(topAs<ClassTableViewController>(), nullptr);
    // The refusal comes before any network traffic: not even the teaching week is asked for.
    EXPECT_TRUE(requestsTo("/tevoInfo/jxz/list").empty());
}

TEST_F(TimetableScreenTest, ALateReplyOfAnEarlierWeekIsDropped) {
    signInAs("2010110101");
    // Installed before the screen opens, because the lessons of week 10 are requested on opening.
    replyLessonsByWeek("8");
    auto& screen = openTimetable();
    drive("wait \"第10周的课\"");
    drive("tap @weekListButton\ntap \"第08周\"");
    // The reply of week 8 is still held here, so an empty day proves that the old lessons were
    // cleared on the choice and not by the new reply.
    EXPECT_EQ(periods(screen), kTwelve) << "no lessons of week 10 under week 8";
    drive("expect-not \"第10周的课\"");
    // Week 8 must be waiting in the handler before week 9 is chosen, so that its reply is certain
    // to come second.
    ASSERT_TRUE(m_main.waitForHeld(1));
    drive("tap @weekListButton\ntap \"第09周\"\nwait \"第9周的课\"");
    m_main.release();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "第09周");
    drive("expect \"第9周的课\"\nexpect-not \"第8周的课\"");
}

TEST_F(TimetableScreenTest, MalformedRepliesLeaveAUsableScreen) {
    struct Case {
        const char* name;
        json teachWeek; // the reply of the teaching week
        const char* toast;
        const char* title;
        std::vector<std::string> days; // the strip
    };
    // The title and the strip fail separately: a record without a year still gives "第10周" from
    // curTeachWeek but no days. A current week of 1 shows as "第1周", unpadded, unlike the labels of
    // the week list.
    const Case cases[] = {
        {"no record", items(json::array()), "课表获取失败，请稍候重试", "我的课表", {}},
        {"a record that is not an object",
         items({"2014-11-03"}),
         "课表获取失败，请稍候重试",
         "我的课表",
         {}},
        {"no year",
         items({{{"month", 11}, {"day", 3}, {"curTeachWeek", 10}}}),
         "课表获取失败，请稍候重试",
         "第10周",
         {}},
        {"a month that is no month",
         items({{{"year", 2014}, {"month", "November"}, {"day", 3}, {"curTeachWeek", 10}}}),
         "",
         "第10周",
         {}},
        {"numbers as numbers",
         items({{{"year", 2014}, {"month", 9}, {"day", 1}, {"curTeachWeek", 1}}}),
         "",
         "第1周",
         {"01", "02", "03", "04", "05", "06", "07", "08"}},
    };
    signInAs("2010110101");
    // With no lessons in any case, the twelve single rows depend only on how the teaching week was
    // handled.
    reply("/tevoInfo/xskb/list", items(json::array()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/tevoInfo/jxz/list", c.teachWeek);
        auto& screen = openTimetable();
        // A case with no toast text skips this check; it does not assert that no toast appeared.
        if (*c.toast) {
            EXPECT_TRUE(waitForToast(c.toast));
        }
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(screen.title(), c.title);
        EXPECT_EQ(screen.dayTexts(), c.days);
        EXPECT_EQ(periods(screen), kTwelve);
        drive("back");
    }
}

} // namespace
} // namespace test
