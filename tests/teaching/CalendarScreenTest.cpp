/*
 * Opens the calendar screen by its two home entries, the duty rota and the personal schedule, and
 * compares what it shows with the requests the fake server recorded. A test opens the screen,
 * waits for the replies, taps by script and then reads the screen object. Recorded requests, the
 * stored campus and the handoff history live outside the screen, so the looping tests clear what
 * they count before opening it. Two tests run under two device zones, because "now", the month and
 * its first day depend on the zone.
 */
#include "tests/teaching/TeachingFixture.h"

#include "app/model/Duty.h"
#include "app/teaching/CalendarViewController.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/ChoiceList.h"
#include "app/teaching/DutyDetialViewController.h"
#include "platform/DateFormatter.h"
#include "platform/Preferences.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/URLHandoff.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

namespace test {
namespace {

using json = nlohmann::json;

// One zone lies ahead of GMT and one behind. Local midnight in Shanghai is still the day before in
// GMT, while in New York it is the same GMT day, so a mix-up of local and GMT days shows in at
// least one pass.
constexpr const char* kZones[] = {"Asia/Shanghai", "America/New_York"};

class CalendarScreenTest : public TeachingFixture {
protected:
    // Starts from the home page, so a screen opened earlier must have been left with "back" first.
    CalendarViewController& openRota() {
        tapHome("值班安排");
        return waitForTop<CalendarViewController>();
    }
    CalendarViewController& openSchedule() {
        tapHome("我的日程");
        return waitForTop<CalendarViewController>();
    }
    // The texts of one label of each row of the day list.
    static std::vector<std::string> dayRows(CalendarViewController& screen,
                                            const std::string& label) {
        // The cells come from the data source, not from what the table has on screen, so rows
        // scrolled out of view are counted too.
        std::vector<std::string> texts;
        auto& table = *screen.scheListShowView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row)
            texts.push_back(
                labelText(*table.dataSource()->cellForRowAtIndexPath(table, {0, row}), label));
        return texts;
    }
    // The moment of the text in milliseconds; the present when it is "now".
    static double millis(const json& body, const char* key) {
        // A missing key reads as 0, that is 1970, which fails the comparison with the present
        // instead of throwing. Milliseconds of today's size fit a double exactly.
        return std::stod(body.value(key, "0"));
    }
    // "yyyy-MM-dd" of the first day of the month after the present one, in the device's zone.
    static std::string firstOfNextMonth() {
        const std::string month =
            platform::DateFormatter("yyyy-MM").stringFromDate(platform::DateFormatter::now());
        int year = std::stoi(month.substr(0, 4));
        // "2014-12" gives 12 + 1 = 13, which becomes month 1 of 2015; other months keep their
        // year.
        int next = std::stoi(month.substr(5, 2)) + 1;
        if (next == 13) {
            next = 1;
            ++year;
        }
        char text[32];
        // The padding keeps the fixed "yyyy-MM-dd" shape that gmtMillisOf parses, as in
        // "2015-01-01".
        std::snprintf(text, sizeof text, "%04d-%02d-01", year, next);
        return text;
    }
    // Midnight GMT at the start of the day, in milliseconds: "2014-11-01" gives 1414800000000. The
    // day must be well formed, since the parsed result is used without a check.
    static double gmtMillisOf(const std::string& day) {
        platform::DateFormatter gmt("yyyy-MM-dd");
        gmt.setTimeZone("UTC");
        return *gmt.dateFromString(day) * 1000;
    }
    // The first day of the present month in the device's zone with that English weekday name.
    static std::string firstInThisMonth(const std::string& weekday) {
        const std::string month =
            platform::DateFormatter("yyyy-MM").stringFromDate(platform::DateFormatter::now());
        const platform::DateFormatter day("yyyy-MM-dd");
        // Seven days running hold each weekday once, so the search ends by the 7th and a single
        // digit after "-0" is enough.
        for (int d = 1; d <= 7; ++d) {
            const std::string text = month + "-0" + std::to_string(d);
            if (platform::DateFormatter("EEEE").stringFromDate(*day.dateFromString(text)) ==
                weekday)
                return text;
        }
        // Reached when the name matches no weekday, for example a misspelt one.
        return {};
    }
    // The screen takes its campus from this key when it opens. Without the reset, the second
    // zone's pass would start at the campus chosen in the first and fail on the title.
    void resetStore() {
        auto& store = platform::Preferences::standard();
        store.removeObjectForKey(CalendarViewController::kSelectedArea);
        store.synchronize();
    }
};

TEST_F(CalendarScreenTest, TheDutyRotaOfAChosenCampusAndACallToThePersonOnDuty) {
    for (const char* zoneName : kZones) {
        SCOPED_TRACE(zoneName);
        // Set before the screen opens, because the first request already carries a time.
        DeviceZone zone(zoneName);
        resetStore();
        m_main.clearRequests();
        platform::URLHandoff::clearHistory();
        auto& screen = openRota();
        EXPECT_TRUE(screen.onDuty());
        ASSERT_TRUE(waitFor([&] { return screen.dayEntryCount() > 0; }));
        EXPECT_EQ(screen.title(), "青桐校区");
        auto bodies = bodiesTo("/watch/list");
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].value("department", ""), "1");
        // The clock is read here some time after the request was made, hence two minutes of
        // tolerance instead of equality.
        EXPECT_LT(std::abs(millis(bodies[0], "watchDate") - platform::DateFormatter::now() * 1000),
                  120000.0);
        EXPECT_NE(dayRows(screen, "leaderL")[0].find("带班领导："), std::string::npos);

        // The campus list: none checked yet; 云杉校区 is stored and asked for.
        drive("tap @areaButton\nwait @areaTableView");
        EXPECT_EQ(screen.areaList().checked(), "");
        drive("tap \"云杉校区\"\nexpect-not @areaTableView");
        EXPECT_EQ(screen.title(), "云杉校区");
        EXPECT_EQ(platform::Preferences::standard().stringForKey("selectedArea"), "云杉校区");
        // The count runs from clearRequests: one request from opening the screen, the second from
        // choosing the campus.
        ASSERT_TRUE(waitFor([&] { return bodiesTo("/watch/list").size() == 2; }));
        EXPECT_EQ(bodiesTo("/watch/list")[1].value("department", ""), "2");
        ASSERT_TRUE(waitFor([&] { return screen.dayEntryCount() > 0; }));
        // A count above zero does not tell whose entries they are. With no reply outstanding, the
        // rows read below belong to the second request.
        ASSERT_TRUE(waitForReplies());
        for (const std::string& leader : dayRows(screen, "leaderL"))
            EXPECT_EQ(leader, "带班领导：吴雅琴");

        // Both people on duty at 云杉校区 have a number: the call goes out as tel://.
        drive("tap @callBtn");
        ASSERT_EQ(platform::URLHandoff::history().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the address begins with this text.
        EXPECT_EQ(platform::URLHandoff::history()[0].url.rfind("tel://1380731", 0), 0u)
            << platform::URLHandoff::history()[0].url;
        EXPECT_EQ(platform::URLHandoff::history()[0].scheme, "tel");

        // The next month: its first day at 00:00 GMT.
        drive("tap @calendarNext");
        ASSERT_TRUE(waitFor([&] { return bodiesTo("/watch/list").size() == 3; }));
        // Exact equality works here, unlike for the first request, because the month's start does
        // not depend on the moment of asking. In November 2014 both zones expect 1417392000000.
        EXPECT_EQ(millis(bodiesTo("/watch/list")[2], "watchDate"), gmtMillisOf(firstOfNextMonth()));
        EXPECT_EQ(screen.changeMonthStr(), bodiesTo("/watch/list")[2].value("watchDate", ""));
        ASSERT_TRUE(waitForReplies());
        EXPECT_EQ(screen.dayEntryCount(), 0u) << "today is not in the month shown";
        drive("back");

        // Reopened: the campus chosen last, checked.
        auto& again = openRota();
        EXPECT_EQ(again.title(), "云杉校区");
        EXPECT_EQ(again.typeTag(), "2");
        EXPECT_EQ(again.areaList().checked(), "云杉校区");
        // Leaving with a reply outstanding could let it run into the next pass, which counts
        // requests from zero.
        ASSERT_TRUE(waitForReplies());
        drive("back");
    }
}

TEST_F(CalendarScreenTest, ACampusWithoutDutiesShowsNoneAndALateCampusReplyIsDropped) {
    resetStore();
    // Shared, because the handler keeps its own copy of the pointer, and atomic, because the
    // handler may run beside the test.
    auto first = std::make_shared<std::atomic<bool>>(true);
    m_main.on("/corvane/watch/list", [this, first](const RecordedRequest& request) {
        const std::string department = body(request).value("department", "");
        // The exchange yields true once, so the first request for department "1" is held and the
        // later one, after switching back, is answered at once. A request for "2" does not touch
        // the flag.
        if (department == "1" && first->exchange(false))
            m_main.holdUntilReleased();
        if (department == "2")
            return Reply::json(items(json::array()).dump());
        // Dated at the present moment so that the duty falls on today, the day whose entries the
        // screen shows after opening.
        return Reply::json(
            items({{{"watchPerson", "孙立群"},
                    {"typeName", "行政值班"},
                    {"watchDate", CampusTime::millisText(platform::DateFormatter::now())}}})
                .dump());
    });
    auto& screen = openRota();
    // The first campus's request must be waiting at the server before the campus changes;
    // otherwise its reply might arrive early and prove nothing.
    ASSERT_TRUE(m_main.waitForHeld(1));
    drive("tap @areaButton\ntap \"云杉校区\"");
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/watch/list").size() == 2; }));
    m_main.release();
    // That something is absent can be checked only once the late reply has been delivered.
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "云杉校区");
    EXPECT_EQ(screen.dayEntryCount(), 0u) << "no duties of 青桐校区 under 云杉校区";
    drive("expect-not \"孙立群(行政值班)\"");

    drive("tap @areaButton\ntap \"青桐校区\"");
    ASSERT_TRUE(waitFor([&] { return screen.dayEntryCount() == 1; }));
    ASSERT_TRUE(waitForReplies());
    drive("expect \"孙立群(行政值班)\"");
    // A duty without a phone number calls nobody.
    drive("tap @callBtn");
    EXPECT_TRUE(platform::URLHandoff::history().empty());
    // An index past the single entry must be ignored, just like a duty without a number.
    screen.callClicked(5);
    EXPECT_TRUE(platform::URLHandoff::history().empty());
}

TEST_F(CalendarScreenTest, ATeachersScheduleByDayWithItsDetail) {
    // Comes before the screen opens, since the schedule request carries the signed-in staff
    // number.
    signInWithRole("T0328", "1");
    for (const char* zoneName : kZones) {
        SCOPED_TRACE(zoneName);
        DeviceZone zone(zoneName);
        m_main.clearRequests();
        auto& screen = openSchedule();
        EXPECT_FALSE(screen.onDuty());
        EXPECT_EQ(screen.title(), "我的日程");
        ASSERT_TRUE(waitForReplies());
        auto bodies = bodiesTo("/tevoInfo/jxjd/list/new");
        ASSERT_EQ(bodies.size(), 1u);
        EXPECT_EQ(bodies[0].value("jszgh", ""), "T0328");
        EXPECT_LT(std::abs(millis(bodies[0], "time") - platform::DateFormatter::now() * 1000),
                  120000.0);
        drive("expect-not @areaButton");

        // Mondays hold two lessons; the first row has the grey ground.
        const std::string monday = firstInThisMonth("Monday");
        drive("tap @day" + monday);
        ASSERT_EQ(screen.dayEntryCount(), 2u);
        EXPECT_EQ(dayRows(screen, "userNameL"),
                  (std::vector<std::string>{"运动系统：骨学总论", "上肢骨标本观察"}));
        auto& table = *screen.scheListShowView();
        EXPECT_EQ(table.dataSource()
                      ->cellForRowAtIndexPath(table, {0, 0})
                      ->contentView()
                      ->backgroundColor(),
                  platform::Color(0.969, 0.969, 0.969, 1));
        drive("tap @day" + firstInThisMonth("Sunday"));
        EXPECT_EQ(screen.dayEntryCount(), 0u);

        // Monday is chosen again because Sunday left the list empty, with no lesson row to tap.
        drive("tap @day" + monday + "\ntap \"运动系统：骨学总论\"");
        auto& detail = waitForTop<DutyDetialViewController>();
        EXPECT_EQ(detail.title(), "日程详情");
        drive("wait \"系统解剖学\"\nexpect \"B0210031\"\nexpect \"周明远\"\nexpect \"" + monday +
              "\"\nexpect \"1-2节\"\nback");

        drive("tap @calendarNext");
        ASSERT_TRUE(waitFor([&] { return bodiesTo("/tevoInfo/jxjd/list/new").size() == 2; }));
        EXPECT_EQ(millis(bodiesTo("/tevoInfo/jxjd/list/new")[1], "time"),
                  gmtMillisOf(firstOfNextMonth()));
        EXPECT_EQ(screen.dayEntryCount(), 0u) << "the entries held are dropped at once";
        drive("back");
    }
}

} // namespace
} // namespace test
