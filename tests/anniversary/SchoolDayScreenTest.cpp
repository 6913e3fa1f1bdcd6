#include "tests/anniversary/AnniversaryFixture.h"

#include "app/anniversary/SchoolDayDetialViewController.h"
#include "app/anniversary/SchoolDayViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/base/PullRefreshBands.h"
#include "app/model/PatyType.h"
#include "app/model/SchoolDay.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StringPickerSheet.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tests/support/doubles/FixedClock.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace test {
namespace {

using json = nlohmann::json;

// The test's clock stands in May 2015 (12:00 UTC, May in every zone): {year, month}.
constexpr double kNow = 1432123200;
// Has to agree with kNow: the screen takes its month from the clock, while the expected values are
// built from this pair.
std::pair<int, int> thisMonth() {
    return {2015, 5};
}

std::string yearMonth(int year, int month, char separator = '-') {
    // Seven characters and the closing zero fit easily: (2015, 5) gives 2015-05, or 2015.05 with a
    // dot as separator.
    char text[16];
    std::snprintf(text, sizeof text, "%04d%c%02d", year, separator, month);
    return text;
}

class SchoolDayScreenTest : public AnniversaryFixture {
protected:
    // A field of the fixture, so the clock stands still before SetUp() runs and until the fixture
    // is destroyed.
    test::FixedClock m_clock{kNow};
    SchoolDayViewController& openProgramme() {
        open(std::make_shared<SchoolDayViewController>());
        return screen<SchoolDayViewController>();
    }
    std::vector<json> eventRequests() { return bodiesTo("/xqSchedule/loadScheduleByType"); }
    bool waitForRequests(std::size_t count) {
        // The count has to match exactly, so one request too many makes the wait fail as well.
        return waitFor([&] { return eventRequests().size() == count; });
    }
    std::vector<platform::Button*> tabs(SchoolDayViewController& screen) const {
        // Keeps the order of the subviews, from which the tests take the position of a tab, and
        // passes over views that are not buttons. The pointers do not own the buttons and hold
        // only while the strip keeps them.
        std::vector<platform::Button*> found;
        for (const auto& view : screen.typeSC()->subviews())
            if (auto* button = dynamic_cast<platform::Button*>(view.get()))
                found.push_back(button);
        return found;
    }
    static std::string monthButton(SchoolDayViewController& screen) {
        const auto& items = screen.navigationItem().rightBarButtonItems();
        // "(none)" stands for a bar without items, an item without a view of its own and a view
        // that is not a button.
        if (items.empty() || !items.front()->customView())
            return "(none)";
        auto* button = dynamic_cast<platform::Button*>(items.front()->customView().get());
        return button ? button->currentTitle() : "(none)";
    }
};

TEST_F(SchoolDayScreenTest, TypesBecomeTabsAndEachTypeLoadsItsEventsByMonth) {
    auto& screen = openProgramme();
    drive("wait \"岚川医科大学建校七十周年庆祝大会\"");
    EXPECT_EQ(screen.title(), "校庆安排");
    ASSERT_EQ(screen.typeArr().size(), 4u);
    EXPECT_EQ(bodiesTo("/xqSchedule/loadType").size(), 1u);
    // The first type is "1" (a number in the reply): asked for without a month.
    ASSERT_TRUE(waitForRequests(1));
    EXPECT_EQ(eventRequests()[0].value("typeId", ""), "1");
    EXPECT_FALSE(eventRequests()[0].contains("ym"));
    EXPECT_EQ(monthButton(screen), "(none)");
    EXPECT_TRUE(screen.noDataLabel()->isHidden());

    const auto [year, month] = thisMonth();
    drive(
        "tap \"庆典活动\"\nwait \"校庆文艺晚会\"\nexpect-not \"岚川医科大学建校七十周年庆祝大会\"");
    ASSERT_TRUE(waitForRequests(2));
    EXPECT_EQ(eventRequests()[1].value("typeId", ""), "2");
    // The request carries the month with a dash, 2015-05, while the button shows it with a dot,
    // 2015.05.
    EXPECT_EQ(eventRequests()[1].value("ym", ""), yearMonth(year, month));
    EXPECT_EQ(monthButton(screen), yearMonth(year, month, '.'));
    EXPECT_EQ(screen.bulletinTypeId(), "2");
    const auto shown = tabs(screen);
    // Exactly one, so the tab that was left must have lost its selection.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](auto* b) { return b->isSelected(); }),
              1);

    drive("tap \"校庆总览\"\nwait \"校史馆新馆开馆仪式\"");
    // Going back to the first type sends a third request: its events are asked for again, and the
    // month of the other tab is not carried along.
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_FALSE(eventRequests()[2].contains("ym"));
    EXPECT_EQ(monthButton(screen), "(none)");
}

TEST_F(SchoolDayScreenTest, ATabSwitchThatIsSlowOrFailsShowsNoRowOfTheTabLeft) {
    struct Case {
        const char* name;
        bool hold;
        test::Reply reply;
    };
    const Case cases[] = {
        {"slow", true, test::Reply::json(R"({"success":1,"items":[]})")},
        {"refused", false, test::Reply::json(R"({"success":0,"code":"9999","msg":"忙"})")},
        {"server error", false, test::Reply::text("", 500)},
    };
    const std::string path = "/corvane/xqSchedule/loadScheduleByType";
    // Kept so that each case can put it back and open the screen with the sample rows, which then
    // have to disappear.
    const auto sample = standin().handlerFor(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        standin().on(path, sample);
        auto& screen = openProgramme();
        drive("wait \"岚川医科大学建校七十周年庆祝大会\"");
        // Replaced only once the sample rows are shown, so that the slow or failing reply meets
        // the tab switch and not the first load.
        standin().on(path, [&](const test::RecordedRequest&) {
            if (c.hold)
                standin().holdUntilReleased();
            return c.reply;
        });
        // The record is not cleared between cases. Each case sends one request on opening and one
        // on the tap, so sent is 1, 3 and 5 in turn.
        const std::size_t sent = eventRequests().size();
        drive("tap \"庆典活动\"");
        ASSERT_TRUE(waitForRequests(sent + 1));
        // A held reply keeps the load open, so the rows are checked while it is under way; in the
        // other cases they are checked after it has failed.
        if (c.hold)
            ASSERT_TRUE(standin().waitForHeld(1));
        else
            ASSERT_TRUE(waitFor([&] { return !screen.bands().isLoading(); }));
        drive("expect-not \"岚川医科大学建校七十周年庆祝大会\"");
        EXPECT_EQ(screen.tableView()->visibleCells().size(), 0u);
        // Without this the slow case could not finish its load, and the wait below would fail.
        standin().release();
        ASSERT_TRUE(waitFor([&] { return !screen.bands().isLoading(); }));
    }
}

TEST_F(SchoolDayScreenTest, TheStripFitsThreeTypesAndScrollsFromFourWithAnArrowAfterFive) {
    struct Case {
        int types;
        double tabWidth;
        double contentWidth;
        bool arrow;
    };
    // The content width follows from the tabs: 5 * 76 = 380 and 6 * 76 = 456. Three tabs of 101
    // cover 303 of the 304.
    const Case cases[] = {{3, 101, 304, false}, {5, 76, 380, false}, {6, 76, 456, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types);
        json types = json::array();
        for (int i = 0; i < c.types; ++i)
            types.push_back(
                {{"typeId", std::to_string(i + 2)}, {"typeName", "类型" + std::to_string(i)}});
        reply("/xqSchedule/loadType", {{"success", 1}, {"items", types}});
        auto& screen = openProgramme();
        ASSERT_TRUE(
            waitFor([&] { return tabs(screen).size() == static_cast<std::size_t>(c.types); }));
        const auto shown = tabs(screen);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->frame().x, static_cast<double>(i) * c.tabWidth);
            EXPECT_EQ(shown[i]->frame().width, c.tabWidth);
            // The tag is the id of the type and not the position: the ids start at 2, so the third
            // tab has 4.
            EXPECT_EQ(shown[i]->tag(), static_cast<int>(i) + 2);
        }
        EXPECT_EQ(screen.typeSC()->contentSize().width, c.contentWidth);
        EXPECT_EQ(driver->find("@typeArrow") != nullptr, c.arrow);
        // Not "1": the first type goes with this month.
        ASSERT_TRUE(waitFor([&] { return !eventRequests().empty(); }));
        EXPECT_EQ(eventRequests().back().value("ym", ""),
                  yearMonth(thisMonth().first, thisMonth().second));
        // Otherwise the request of this case would satisfy the next one's wait for a first
        // request.
        standin().clearRequests();
    }
}

TEST_F(SchoolDayScreenTest, TheMonthPickerOffersTwentyFourMonthsAndAsksForTheChosenOne) {
    auto& screen = openProgramme();
    drive("wait \"庆典活动\"\ntap \"庆典活动\"\nwait \"校庆文艺晚会\"");
    const auto [year, month] = thisMonth();
    screen.choosemonth();
    ASSERT_TRUE(screen.monthPicker());
    // The months run backwards from December of next year, while monthIndex() counts up from
    // January of this year, so the row is 24 - index. May 2015 has index 5 and row 19; January
    // 2016 has index 13 and row 11.
    ASSERT_EQ(screen.dateArr().size(), 24u);
    EXPECT_EQ(screen.dateArr().front(), yearMonth(year + 1, 12));
    EXPECT_EQ(screen.dateArr().back(), yearMonth(year, 1));
    EXPECT_EQ(screen.monthIndex(), month);
    EXPECT_EQ(screen.monthPicker()->selectedIndex(), 24 - month);
    EXPECT_EQ(screen.dateArr()[static_cast<std::size_t>(24 - month)], yearMonth(year, month));

    // January of next year.
    screen.monthPicker()->pickerView()->selectRow(11, 0, false);
    screen.monthPicker()->done();
    // The first request came from opening the screen, the second from the tab and this one from
    // the month chosen.
    ASSERT_TRUE(waitForRequests(3));
    EXPECT_EQ(screen.monthIndex(), 13);
    EXPECT_EQ(eventRequests()[2].value("ym", ""), yearMonth(year + 1, 1));
    EXPECT_EQ(monthButton(screen), yearMonth(year + 1, 1, '.'));
    // One tap at a time: two requests in flight may reach the service in either order.
    drive("tap \"校庆总览\"");
    ASSERT_TRUE(waitForRequests(4));
    drive("tap \"学术论坛\"");
    ASSERT_TRUE(waitForRequests(5));
    // The tab in between is asked for without a month, so this shows that the choice outlasts it.
    EXPECT_EQ(eventRequests()[4].value("ym", ""), yearMonth(year + 1, 1)) << "the month stays";
}

TEST_F(SchoolDayScreenTest, WithoutEventsTheNoteShowsAndWithoutTypesAPullAsksForAType) {
    auto& screen = openProgramme();
    drive("wait \"校庆总览\"");
    reply("/xqSchedule/loadScheduleByType", {{"success", 1}, {"items", json::array()}});
    drive("tap \"校友返校\"");
    ASSERT_TRUE(waitFor([&] { return !screen.noDataLabel()->isHidden(); }));
    EXPECT_TRUE(screen.tableData().empty());

    reply("/xqSchedule/loadType", {{"success", 1}, {"items", json::array()}});
    // The first screen has asked for the types already; with the record cleared, the count of 1
    // below belongs to the second screen.
    standin().clearRequests();
    auto& empty = openProgramme();
    // Nothing appears when the list of types is empty, so the wait is for a request that has been
    // sent and answered.
    ASSERT_TRUE(waitFor([&] {
        return bodiesTo("/xqSchedule/loadType").size() == 1 &&
               gNetworkManager().pendingCount() == 0;
    }));
    empty.refreshTable();
    EXPECT_TRUE(waitForToast("请选择类型！"));
    EXPECT_TRUE(tabs(empty).empty());
}

TEST_F(SchoolDayScreenTest, ADetailOfFiveThousandCharactersIsDrawnToItsLastWords) {
    const std::string content = fiveThousandCharacters("校庆安排。");
    reply("/xqSchedule/loadScheduleByType",
          {{"success", 1},
           {"items", {{{"scheduleTitle", "校史长卷展"}, {"scheduleContent", content}}}}});
    openProgramme();
    drive("wait \"校史长卷展\"\ntap \"校史长卷展\"\nwait \"参与人\"");
    auto* detail = dynamic_cast<SchoolDayDetialViewController*>(top());
    ASSERT_NE(detail, nullptr);
    auto& table = *detail->detialTableView();
    // The content is in row 5. The cell is looked up at each call, and null is handed back when
    // the table has none for that row.
    EXPECT_TRUE(drawsLastLine(table, [&]() -> std::shared_ptr<platform::Label> {
        const auto cell = table.cellForRowAtIndexPath({0, 5});
        return cell ? cell->detailTextLabel() : nullptr;
    }));
}

TEST_F(SchoolDayScreenTest, AnEventOpensItsDetailWithItsMapFullScreen) {
    struct Case {
        const char* title;
        std::size_t rows;
    };
    // An event with a map has a seventh row for it; one without has six.
    const Case cases[] = {{"岚川医科大学建校七十周年庆祝大会", 7}, {"校史馆新馆开馆仪式", 6}};
    openProgramme();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        drive(std::string("wait \"") + c.title + "\"\ntap \"" + c.title + "\"\nwait \"参与人\"");
        auto* detail = dynamic_cast<SchoolDayDetialViewController*>(top());
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->title(), "校庆安排详情");
        ASSERT_EQ(detail->titleArr().size(), c.rows);
        EXPECT_EQ(detail->titleArr().front(), "标题");
        drive(std::string("expect \"") + c.title + "\"");
        if (c.rows == 7) {
            auto& table = *detail->detialTableView();
            // The map row has index 6, which is also the tag of its picture. The picture is 70
            // high and starts at 5, which leaves 5 below it in a row of 80.
            EXPECT_EQ(detail->heightForRowAtIndexPath(table, {0, 6}), 80);
            ASSERT_TRUE(waitFor([&] { return detail->imageViews().size() == 1; }));
            const auto map = detail->imageViews().front();
            EXPECT_EQ(map->frame(), (platform::Rect{230, 5, 70, 70}));
            EXPECT_EQ(map->tag(), 6);
            detail->tapImage(map);
            ASSERT_TRUE(waitFor([&] { return driver->find("@pictureViewer") != nullptr; }));
            drive("tap @picture0");
        }
        // The next case looks for its title in the list, so the detail has to be left first.
        drive("back");
    }
}

} // namespace
} // namespace test
