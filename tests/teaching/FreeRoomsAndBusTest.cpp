/*
 * Follows the way from the list of buildings to the free rooms of one building, and separately the
 * bus timetable, checking list contents, requests and the treatment of late or odd replies. A
 * reply set during a test serves the requests made after it, so it stands before the tap or call
 * that asks. Lists fill some time after their screen opens, so the tests wait for a row count or a
 * text before they read. Rows are gathered into plain vectors and compared whole, which checks
 * order and number as well.
 */
#include "tests/teaching/TeachingFixture.h"

#include "app/model/FreeRoom.h"
#include "app/model/RoomDetial.h"
#include "app/model/busTime.h"
#include "app/teaching/BusTimeViewController.h"
#include "app/teaching/EmptyViewController.h"
#include "app/teaching/ListCell.h"
#include "app/teaching/RoomDetialCell.h"
#include "app/teaching/RoomDetialViewController.h"
#include "platform/DateFormatter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DatePickerSheet.h"
#include "tests/support/DeviceZone.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using json = nlohmann::json;

class FreeRoomsAndBusTest : public TeachingFixture {
protected:
    std::vector<std::string> buildingNames(EmptyViewController& screen) {
        std::vector<std::string> names;
        for (const auto& building : screen.tableData())
            names.push_back(building->buildingName());
        return names;
    }
    // The five period columns of each row: "空闲" or "".
    static std::vector<std::vector<std::string>> columns(RoomDetialViewController& screen) {
        std::vector<std::vector<std::string>> rows;
        auto& table = *screen.tableView();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // The rows must be RoomDetialCells, since the cast result is used without a check.
            auto cell = std::dynamic_pointer_cast<RoomDetialCell>(
                table.dataSource()->cellForRowAtIndexPath(table, {0, row}));
            std::vector<std::string> shown;
            // Columns count from 1 to kColumns inclusive, because the label with the room's name
            // is not one of them.
            for (int column = 1; column <= RoomDetialCell::kColumns; ++column)
                shown.push_back(cell->periodLabel(column)->text());
            rows.push_back(shown);
        }
        return rows;
    }
    std::vector<std::string> trips(BusTimeViewController& screen) {
        std::vector<std::string> shown;
        for (const auto& trip : screen.tableData())
            shown.push_back(trip->startTime() + " " + trip->startAddress());
        return shown;
    }
};

TEST_F(FreeRoomsAndBusTest, TheBuildingsOfEachCampusAndTheirRoomsInThreeGroupsOfFive) {
    tapHome("空闲教室");
    auto& screen = waitForTop<EmptyViewController>();
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 3; }));
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(screen.title(), "空闲教室");
    EXPECT_EQ(buildingNames(screen),
              (std::vector<std::string>{"杏林楼", "弘医楼", "图书馆自习区"}));
    drive("tap @qingTongBtn\nwait \"博学楼\"");
    EXPECT_EQ(buildingNames(screen), (std::vector<std::string>{"博学楼", "致远楼", "明德楼"}));
    // One reply brings the buildings of both campuses; the button picks from those already held.
    EXPECT_EQ(requestsTo("/tBuildingAndCRoom/list").size(), 1u) << "switching asks nothing";

    const std::string today =
        platform::DateFormatter("yyyy-MM-dd").stringFromDate(platform::DateFormatter::now());
    drive("tap \"致远楼\"");
    auto& rooms = waitForTop<RoomDetialViewController>();
    ASSERT_TRUE(waitFor([&] { return rooms.tableData().size() == 8; }));
    EXPECT_EQ(rooms.title(), "致远楼");
    // Comparing the whole list also proves that exactly one request went out, with these three
    // keys and no others.
    EXPECT_EQ(bodiesTo("/tevoInfo/kxjs/list"),
              (std::vector<json>{
                  {{"yearMonthDay", today}, {"ids", "QT-ZY"}, {"teachBuildingName", "致远楼"}}}));
    // The button writes the day with dots while the request keeps the dashes: 2014.09.10 against
    // 2014-09-10.
    std::string dotted = today;
    std::replace(dotted.begin(), dotted.end(), '-', '.');
    EXPECT_EQ(rooms.dateButtonTitle(), dotted);

    // One room with fixed use: the three parts of the day from their buttons.
    const json use = items({{{"className", "Z101"}, {"attendNode", ",1,2,3,6,7,"}},
                            {{"className", "Z102"}, {"attendNode", "1,2"}},
                            {{"className", "Z103"}, {"attendNode", ",11,12,"}}});
    reply("/tevoInfo/kxjs/list", use);
    drive("tap @dateButton\nwait \"选择时间\"");
    ASSERT_TRUE(rooms.actionSheetPicker());
    // Noon lies well inside the day, so the date is plain in the device's zone.
    const double picked =
        *platform::DateFormatter("yyyy-MM-dd HH:mm").dateFromString("2014-09-10 12:00");
    // Sets the picker's date directly; the screen takes it over when "完成" is tapped.
    rooms.actionSheetPicker()->datePicker()->setDate(picked);
    drive("tap \"完成\"\nwait \"Z103\"");
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(rooms.dateButtonTitle(), "2014.09.10");
    EXPECT_EQ(bodiesTo("/tevoInfo/kxjs/list").back().value("yearMonthDay", ""), "2014-09-10");
    const std::string f = "空闲";
    // Six titles go with five columns, because the first title heads the room names.
    struct Part {
        const char* button;
        std::vector<std::string> titles;
        std::vector<std::vector<std::string>> columns;
    };
    // Column c of the noon part is period 5 + c, and of the afternoon part 10 + c, so periods 11
    // and 12 are the first two afternoon columns. The forenoon comes last to check that its button
    // brings periods 1 to 5 back after another part was shown.
    const Part parts[] = {
        {"@noonBtn",
         {"教室", "六", "七", "八", "九", "十"},
         {{"", "", f, f, f}, {f, f, f, f, f}, {f, f, f, f, f}}},
        {"@afternoonBtn",
         {"教室", "十一", "十二", "十三", "十四", "十五"},
         {{f, f, f, f, f}, {f, f, f, f, f}, {"", "", f, f, f}}},
        {"@forenoonBtn",
         {"教室", "一", "二", "三", "四", "五"},
         {{"", "", "", f, f}, {"", "", f, f, f}, {f, f, f, f, f}}},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.button);
        drive(std::string("tap ") + part.button);
        EXPECT_EQ(rooms.columnTitles(), part.titles);
        EXPECT_EQ(columns(rooms), part.columns);
    }
}

TEST_F(FreeRoomsAndBusTest, ANewDateStartsEmptyAndALateReplyOfAnotherDateIsDropped) {
    tapHome("空闲教室");
    drive("wait \"杏林楼\"\ntap \"杏林楼\"");
    auto& rooms = waitForTop<RoomDetialViewController>();
    ASSERT_TRUE(waitFor([&] { return rooms.tableData().size() == 8; }));
    m_main.on("/corvane/tevoInfo/kxjs/list", [this](const RecordedRequest& request) {
        const std::string day = body(request).value("yearMonthDay", "");
        // Just the 10th is held. Each room is named after the day asked for, so the screen's text
        // shows which reply it came from.
        if (day == "2014-09-10")
            m_main.holdUntilReleased();
        return Reply::json(items({{{"className", day + "教室"}}}).dump());
    });
    const platform::DateFormatter noon("yyyy-MM-dd HH:mm");
    rooms.dateSelected(*noon.dateFromString("2014-09-10 12:00"));
    // Checked without waiting: the old rows must go when the date changes, not when the new reply
    // arrives.
    EXPECT_TRUE(rooms.tableData().empty()) << "no rooms of another day under the new date";
    // Both this wait and the one for the 11th's room fix the order: the 10th is asked first and
    // answered last, the case in which its reply could overwrite newer rows.
    ASSERT_TRUE(m_main.waitForHeld(1));
    rooms.dateSelected(*noon.dateFromString("2014-09-11 12:00"));
    drive("wait \"2014-09-11教室\"");
    m_main.release();
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(rooms.dateButtonTitle(), "2014.09.11");
    drive("expect \"2014-09-11教室\"\nexpect-not \"2014-09-10教室\"");
}

TEST_F(FreeRoomsAndBusTest, BusTripsPerDestination) {
    tapHome("班车时刻");
    auto& screen = waitForTop<BusTimeViewController>();
    ASSERT_TRUE(waitFor([&] { return screen.tableData().size() == 4; }));
    EXPECT_EQ(screen.title(), "班车时刻表");
    // Time and stop are joined into one text per trip, so a mismatch of either shows.
    EXPECT_EQ(trips(screen), (std::vector<std::string>{"07:00 青桐东门", "07:40 青桐东门",
                                                       "12:10 图书馆前", "17:30 青桐东门"}));
    ASSERT_TRUE(waitForReplies());
    drive("expect \"周五加开\"\ntap @qingTong\nwait \"附属医院\"");
    // The trip to "青桐校区 " (a blank after the name) is in neither list.
    EXPECT_EQ(trips(screen),
              (std::vector<std::string>{"07:15 云杉北门", "12:00 附属医院", "17:40 云杉北门"}));
    auto& table = *screen.listTable();
    auto cell = std::dynamic_pointer_cast<ListCell>(
        table.dataSource()->cellForRowAtIndexPath(table, {0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->number()->text(), "2");
    EXPECT_EQ(cell->comment()->text(), "工作日");
    // As with the buildings, both destinations come from a single reply, and switching sends no
    // second request.
    EXPECT_EQ(requestsTo("/sys/common/schoolbus/list").size(), 1u);
}

TEST_F(FreeRoomsAndBusTest, RepliesWithoutRecordsShowEmptyLists) {
    // The trip carries just two fields and the second element is a string, not an object. The list
    // must pass over the string and still accept the trip.
    reply("/sys/common/schoolbus/list",
          items({{{"destination", "青桐校区"}, {"startTime", "07:15"}}, "not a trip"}));
    reply("/tBuildingAndCRoom/list", items(json::array()));
    tapHome("班车时刻");
    auto& bus = waitForTop<BusTimeViewController>();
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(bus.tableData().empty()) << "only trips to 青桐校区: none under 云杉校区";
    // Seeing the trip under its own destination proves that the reply was read, so the empty list
    // before it was not a failed load. The "back" returns to the home page for the next tapHome.
    drive("tap @qingTong\nwait \"07:15\"\nback");
    tapHome("空闲教室");
    auto& buildings = waitForTop<EmptyViewController>();
    ASSERT_TRUE(waitForReplies());
    EXPECT_TRUE(buildings.tableData().empty());
}

} // namespace
} // namespace test
