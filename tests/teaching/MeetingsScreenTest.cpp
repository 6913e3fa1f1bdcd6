/*
 * Checks the meeting list with its upcoming and history tabs, the detail screen and its reminders.
 * Paging is the main thread: the day of the last meeting shown and the ids of the meetings on that
 * day go out as "more" and "searchStr", and the reply is added below the rows held. Reminders land
 * in a scheduler shared by the whole process, so they are cleared before and after a test. Loads
 * must come to rest before the next pull or tap, or the counted requests and rows would be those
 * of an earlier step.
 */
#include "tests/teaching/TeachingFixture.h"

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "app/model/Meeting.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/MeetDetialVC.h"
#include "app/teaching/MeetingCell.h"
#include "app/teaching/MeetingList.h"
#include "app/teaching/MeetingViewController.h"
#include "platform/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DatePickerSheet.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalNotificationScheduler.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using json = nlohmann::json;
using Tab = MeetingViewController::Tab;

class MeetingsScreenTest : public TeachingFixture {
protected:
    void SetUp() override {
        // The base comes first, because signing in relies on the fixture being set up; TearDown
        // goes the opposite way. GoogleTest runs TearDown after a failed assertion too, so
        // reminders do not reach the next test.
        TeachingFixture::SetUp();
        platform::LocalNotificationScheduler::shared().cancelAllLocalNotifications();
        signInWithRole("T0328", "1");
    }
    void TearDown() override {
        platform::LocalNotificationScheduler::shared().cancelAllLocalNotifications();
        TeachingFixture::TearDown();
    }
    MeetingViewController& openMeetings() {
        tapHome("会议日程");
        return waitForTop<MeetingViewController>();
    }
    static std::vector<std::string> ids(const MeetingViewController& screen, Tab tab) {
        std::vector<std::string> shown;
        for (const auto& meeting : screen.list(tab).meetings())
            shown.push_back(meeting->meetingId());
        return shown;
    }
    // Pulls the list past its end and lets go, as a finger would.
    void pullUp(const MeetingViewController& screen, Tab tab) {
        // An earlier pull may have left the list scrolled, so the drag starts from the top. Its
        // 900 points exceed the height of the longest list here, 7 rows of 70, or 490.
        screen.list(tab).tableView()->setContentOffset({0, 0});
        drive("scroll @" + screen.list(tab).tableView()->name() + " 0 -900");
    }
    void pullDown(const MeetingViewController& screen, Tab tab) {
        // From the top a downward drag goes past the first row; from further down it would merely
        // scroll back.
        screen.list(tab).tableView()->setContentOffset({0, 0});
        drive("scroll @" + screen.list(tab).tableView()->name() + " 0 200");
    }
    std::vector<json> pages(const std::string& path) const { return bodiesTo(path); }
};

TEST_F(MeetingsScreenTest, MeetingsArePagedByTheDayAndIdsOfTheLastShown) {
    auto& screen = openMeetings();
    EXPECT_EQ(screen.title(), "会议日程");
    ASSERT_TRUE(waitFor([&] { return screen.list(Tab::Now).meetings().size() == 5; }));
    EXPECT_EQ(pages("/meetingschedule/newList2"), (std::vector<json>{json::object()}))
        << "the first page goes without keys";
    EXPECT_TRUE(screen.noDataLabel()->isHidden());
    EXPECT_EQ(ids(screen, Tab::Now), (std::vector<std::string>{"31", "35", "36", "38", "40"}));
    // Computed, not written out, because the day depends on the device's zone: this moment is 10
    // November in GMT but still the 9th in New York.
    const std::string lastDay = CampusTime::dayOfMillis("1415577600000");
    EXPECT_EQ(screen.moreTag(), lastDay);
    // A single id, since no other meeting on the page shares the last one's day. The next test has
    // a day with several.
    EXPECT_EQ(screen.searchStr(), "40");
    EXPECT_FALSE(screen.list(Tab::Now).bands().header()->lastUpdatedLabel()->text().empty())
        << "every page stamps the last refresh time, the first one too";

    pullUp(screen, Tab::Now);
    ASSERT_TRUE(waitFor([&] { return screen.list(Tab::Now).meetings().size() == 7; }));
    // The rows can be there before the load has ended, so both are awaited before the band's
    // position is read and the list is pulled again.
    ASSERT_TRUE(waitFor([&] { return !screen.list(Tab::Now).bands().isLoading(); }));
    EXPECT_GE(screen.list(Tab::Now).bands().footer()->frame().y, 7 * 70)
        << "the load-more band follows the last row";
    EXPECT_EQ(pages("/meetingschedule/newList2").back(),
              (json{{"more", lastDay}, {"searchStr", "40"}}));
    // The third request finds no further meetings: the toast appears and the seven rows stay.
    pullUp(screen, Tab::Now);
    EXPECT_TRUE(waitForToast("已加载全部！"));
    EXPECT_EQ(screen.list(Tab::Now).meetings().size(), 7u);

    // A pull-down on the upcoming tab refreshes it (118) without keys.
    pullDown(screen, Tab::Now);
    // Counts the first page, the second, the one that found the end, and now the refresh.
    ASSERT_TRUE(waitFor([&] { return pages("/meetingschedule/newList2").size() == 4; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(pages("/meetingschedule/newList2").back(), json::object());
    // A refresh replaces the seven rows with the first page's five instead of adding to them.
    EXPECT_EQ(screen.list(Tab::Now).meetings().size(), 5u);

    // The history tab: its first page without keys, further pages at the history path.
    ASSERT_TRUE(waitForReplies());
    drive("tap @hisBtn\nwait \"2014年新生入学教育工作部署会\"");
    EXPECT_EQ(pages("/meetingschedule/newList/old2"), (std::vector<json>{json::object()}));
    EXPECT_EQ(ids(screen, Tab::History), (std::vector<std::string>{"29", "27", "24"}));
    pullUp(screen, Tab::History);
    EXPECT_TRUE(waitForToast("已加载全部！"));
    // The keys come from the history list's own last meeting, not from the upcoming tab's.
    EXPECT_EQ(pages("/meetingschedule/newList/old2").back(),
              (json{{"more", CampusTime::dayOfMillis("1404954000000")}, {"searchStr", "24"}}));
}

TEST_F(MeetingsScreenTest, KeysOfTheLastDayAndALateReplyOfTheOtherTab) {
    const std::string day = CampusTime::dayOfMillis("1415116800000");
    reply("/meetingschedule/newList2",
          items({{{"meetingId", 31}, {"holdDate", "1415116800000"}, {"meetingContent", "甲"}},
                 {{"meetingId", "35"}, {"holdDate", 1415116800000}, {"meetingContent", "乙"}},
                 {{"meetingId", "36"}, {"holdDate", "soon"}, {"meetingContent", "丙"}},
                 {{"meetingId", "37"}, {"holdDate", "1415116800000"}, {"meetingContent", "丁"}}}));
    auto& screen = openMeetings();
    ASSERT_TRUE(waitFor([&] { return screen.list(Tab::Now).meetings().size() == 4; }));
    EXPECT_EQ(screen.moreTag(), day);
    EXPECT_EQ(screen.searchStr(), "31,35,37");
    drive("expect \"丙\""); // a meeting without a readable day still shows

    m_main.on("/corvane/meetingschedule/newList/old2", [this](const RecordedRequest&) {
        m_main.holdUntilReleased();
        return Reply::json(items({{{"meetingId", "9"}, {"meetingContent", "往期会议"}}}).dump());
    });
    // The spinner covers the tabs while a page loads: the switch comes from the screen itself.
    screen.history();
    // The history request has to reach the server before the switch back, so that its reply is
    // truly late.
    ASSERT_TRUE(m_main.waitForHeld(1));
    screen.now();
    drive("wait \"甲\"");
    m_main.release();
    ASSERT_TRUE(waitForReplies());
    // The late reply is dropped altogether, not stored in the tab that is out of sight.
    EXPECT_TRUE(screen.list(Tab::History).meetings().empty());
    EXPECT_EQ(screen.selectedTab(), Tab::Now);
    // Dropping the reply must still end the load, or the history list would stay marked as
    // loading.
    EXPECT_FALSE(screen.list(Tab::History).bands().isLoading());

    // No meetings at all: the note shows.
    reply("/meetingschedule/newList2", items(json::array()));
    drive("back");
    auto& empty = openMeetings();
    // An empty first page counts as the end of the list, hence the same toast as after the last
    // page.
    EXPECT_TRUE(waitForToast("已加载全部！"));
    ASSERT_TRUE(waitForReplies());
    EXPECT_FALSE(empty.noDataLabel()->isHidden());
}

TEST_F(MeetingsScreenTest, AReminderIsALocalNotificationAtTheChosenMinute) {
    auto& scheduler = platform::LocalNotificationScheduler::shared();
    for (const char* zoneName : {"Asia/Shanghai", "America/New_York"}) {
        SCOPED_TRACE(zoneName);
        DeviceZone zone(zoneName);
        // The previous zone's pass leaves two reminders behind; the count below must start from
        // none.
        scheduler.cancelAllLocalNotifications();
        auto& screen = openMeetings();
        ASSERT_TRUE(waitFor([&] { return screen.list(Tab::Now).meetings().size() == 5; }));
        ASSERT_TRUE(waitForReplies());
        const auto meeting = screen.list(Tab::Now).meetings().front();
        const double held = *CampusTime::secondsOfMillis(meeting->holdDate());
        const std::string weekday = CampusTime::weekdayOf(held);
        auto& table = *screen.list(Tab::Now).tableView();
        auto cell = std::dynamic_pointer_cast<MeetingCell>(
            table.dataSource()->cellForRowAtIndexPath(table, {0, 0}));
        ASSERT_TRUE(cell);
        const std::string dayText = CampusTime::dayOfMillis(meeting->holdDate());
        // Position 8 of "yyyy-MM-dd" starts the day: "2014-11-05" gives "05".
        EXPECT_EQ(cell->timeLable()->text(), dayText.substr(8));
        EXPECT_EQ(cell->monthLabel()->text(), "11月");
        EXPECT_EQ(cell->weekLabel()->text(), weekday);

        drive("tap \"2014年秋季学期教学工作会议\"");
        auto& detail = waitForTop<MeetDetialVC>();
        EXPECT_EQ(detail.title(), "会议详情");
        EXPECT_EQ(detail.valueAt({0, 2}), dayText + " " + weekday + " 14:30");
        drive("expect \"教务处\"\nexpect \"提醒时间\"\ntap \"添加提醒\"\nwait \"选择时间\"");
        ASSERT_TRUE(detail.actionSheetPicker());
        const platform::DateFormatter minute("yyyy-MM-dd HH:mm:ss");
        // The 42 seconds are there to be cut: the reminder must fire at 14:30:00, which is chosen
        // - 42.
        const double chosen = *minute.dateFromString("2014-11-05 14:30:42");
        detail.actionSheetPicker()->datePicker()->setDate(chosen);
        drive("tap \"完成\"\nwait \"2014年11月05日 14:30\"");
        EXPECT_EQ(detail.remindTime(), "2014年11月05日 14:30");
        auto scheduled = scheduler.scheduledLocalNotifications();
        ASSERT_EQ(scheduled.size(), 1u);
        EXPECT_EQ(scheduled[0].fireDate, chosen - 42) << "the chosen minute, seconds dropped";
        EXPECT_EQ(scheduled[0].alertBody, "会议日程提醒:2014年秋季学期教学工作会议");
        EXPECT_EQ(scheduled[0].alertAction, "查看详情");
        EXPECT_EQ(scheduled[0].soundName, "default");
        EXPECT_EQ(scheduled[0].applicationIconBadgeNumber, 1);
        EXPECT_EQ(scheduled[0].userInfo, (json{{"key", "value"}}));

        // Each choice schedules one more; none is replaced.
        detail.dateSelected(chosen + 3600);
        EXPECT_EQ(scheduler.scheduledLocalNotifications().size(), 2u);
        // One step leaves the detail and one the list, so the next pass starts on the home page.
        drive("back\nback");
    }
}

TEST_F(MeetingsScreenTest, AMeetingOfFiveThousandCharactersIsDrawnToItsLastWords) {
    const std::string content = fiveThousandCharacters("会议议程。");
    reply(
        "/meetingschedule/newList2",
        items({{{"meetingId", "41"}, {"holdDate", "1415116800000"}, {"meetingContent", content}}}));
    auto& screen = openMeetings();
    ASSERT_TRUE(waitFor([&] { return screen.list(Tab::Now).meetings().size() == 1; }));
    drive("tap \"" + content + "\"");
    auto& detail = waitForTop<MeetDetialVC>();
    auto& table = *detail.detialTable();
    // Fetches the cell anew at each call, from the table itself and not the data source, because
    // the drawn label matters here. The result is null while the table has no cell for that row.
    EXPECT_TRUE(drawsLastLine(table, [&]() -> std::shared_ptr<platform::Label> {
        const auto cell = table.cellForRowAtIndexPath({0, 0});
        return cell ? cell->detailTextLabel() : nullptr;
    }));
}

TEST_F(MeetingsScreenTest, APastMeetingHasNoReminder) {
    auto& screen = openMeetings();
    // The spinner covers the tabs while a page loads, so the tap on the history tab has to wait.
    ASSERT_TRUE(waitForReplies());
    drive("tap @hisBtn\nwait \"暑期社会实践总结表彰会\"\ntap \"暑期社会实践总结表彰会\"");
    auto& detail = waitForTop<MeetDetialVC>();
    EXPECT_EQ(detail.meetingType(), "history");
    // Waiting for the organiser's text first makes sure the detail is drawn; on an empty screen
    // the missing reminder rows would prove nothing.
    drive("wait \"校团委\"\nexpect-not \"添加提醒\"\nexpect-not \"提醒时间\"\nexpect \"出席人员\"");
    EXPECT_EQ(screen.selectedTab(), Tab::History);
}

} // namespace
} // namespace test
