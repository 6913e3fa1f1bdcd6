/*
 * Follows the card transaction screens from the query menu to today's list, the past week's list
 * and a list for a chosen period. A list first asks for the count, then for pages of ten, and
 * later for the consume types that fill its filter. The tests tap through the driver, wait for the
 * data to arrive, and compare the recorded requests with what is on screen. Loops that open
 * several lists clear the recorded requests first and dismiss the module at the end, so one case
 * cannot satisfy the checks of the next.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/records/GetsDate.h"
#include "Oscava/transactions/Aweek.h"
#include "Oscava/transactions/AweekCell.h"
#include "Oscava/transactions/EndTime.h"
#include "Oscava/transactions/History.h"
#include "Oscava/transactions/Result.h"
#include "Oscava/transactions/StartTime.h"
#include "Oscava/transactions/ToDay.h"
#include "Oscava/transactions/TrjnQueryViewController.h"
#include "platform/DateFormatter.h"
#include "platform/ui/AlertView.h"

using nlohmann::json;
using test::Reply;

namespace {

const char* const kCount = "/Api/Card/GetTrjnCount";
const char* const kToday = "/Api/Card/GetCurrentTrjn";
const char* const kHistory = "/Api/Card/GetHistoryTrjn";
const char* const kConsumeTypes = "/Api/Card/GetConsumeType";

class CardQueryTest : public CardScreenTest {
protected:
    oscava::TrjnQueryViewController* openMenu() {
        return openTile<oscava::TrjnQueryViewController>("补助流水");
    }
    // Gives null when the menu did not open or when the screen on top is not a List, so callers
    // assert the result before using it. List may be the common base class, which lets one loop
    // cover both today and the week.
    template <class List> List* openList(const std::string& entry) {
        if (!openMenu())
            return nullptr;
        drive("tap \"" + entry + "\"");
        platform::UIDriver::settle();
        return dynamic_cast<List*>(top());
    }
    std::string label(const std::string& name) const {
        auto view = driver->find("@" + name);
        return view ? view->displayedText().value_or("") : "<none>";
    }
    // The map drops the order in which the form was sent, and comparing it whole makes an extra or
    // missing field fail.
    static std::map<std::string, std::string> fields(const test::RecordedRequest& request) {
        return {request.form.begin(), request.form.end()};
    }
};

// Each list's count and first page, with every form field, and the rows the cards show.
TEST_F(CardQueryTest, ListsAskTheirPeriodAndShowTheCount) {
    // The argument counts days back from today. On 2014-05-20 the week would run from 2014-05-14
    // to 2014-05-19: it ends yesterday, since today has a list of its own.
    const auto today = oscava::GetsDate::getsDateDay(0);
    const auto weekStart = oscava::GetsDate::getsDateDay(6);
    const auto yesterday = oscava::GetsDate::getsDateDay(1);
    struct Case {
        const char* entry;
        std::string dateText;
        std::map<std::string, std::string> count;
        const char* pagePath;
        std::map<std::string, std::string> page;
    };
    const std::string token = standin::CardService::kToken;
    // Today's count sends its two dates empty with type 1, and its page request has no date fields
    // at all. The week sends both dates in both requests, with type 2, and pages from the history
    // address.
    const Case cases[] = {
        {"当日流水查询",
         " " + today,
         {{"account", "100237"},
          {"begindate", ""},
          {"enddate", ""},
          {"type", "1"},
          {"trancode", ""},
          {"iPlanetDirectoryPro", token}},
         kToday,
         {{"account", "100237"},
          {"trancode", ""},
          {"pageIndex", "1"},
          {"pageSize", "10"},
          {"iPlanetDirectoryPro", token}}},
        {"近一周流水",
         weekStart + " - " + yesterday,
         {{"account", "100237"},
          {"begindate", weekStart},
          {"enddate", yesterday},
          {"type", "2"},
          {"trancode", ""},
          {"iPlanetDirectoryPro", token}},
         kHistory,
         {{"account", "100237"},
          {"begindate", weekStart},
          {"enddate", yesterday},
          {"trancode", ""},
          {"pageIndex", "1"},
          {"pageSize", "10"},
          {"iPlanetDirectoryPro", token}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        card.clearRequests();
        auto* list = openList<oscava::TrjnListViewController>(c.entry);
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
        drive(std::string("expect \"") + c.entry + "\"\nexpect \"全部类型\"");
        EXPECT_EQ(label("dateLabel"), c.dateText);
        // Exactly one count and one page: a screen that loaded twice on opening would fail here
        // even though its rows look right.
        ASSERT_EQ(requestsTo(kCount).size(), 1u);
        EXPECT_EQ(fields(requestsTo(kCount)[0]), c.count);
        ASSERT_EQ(requestsTo(c.pagePath).size(), 1u);
        EXPECT_EQ(fields(requestsTo(c.pagePath)[0]), c.page);
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// Today: 12 transactions, a page of 10, a page of 2, then the end; the cards' seven lines.
TEST_F(CardQueryTest, TodayPagesToTheEnd) {
    auto* list = openList<oscava::ToDay>("当日流水查询");
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 10; }));
    drive("expect \"共 12 笔查询结果\"");
    // A record is kept as seven ready display lines, in the order the card shows them. The two
    // amounts are already formatted with two decimals.
    const auto& first = list->dataArray()[0];
    EXPECT_EQ(first[0], oscava::GetsDate::getsDateDay(0) + " 21:15:40");
    EXPECT_EQ(first[1], "圈存机");
    EXPECT_EQ(first[2], "银行转账");
    EXPECT_EQ(first[3], "圈存系统");
    EXPECT_EQ(first[4], "5001");
    EXPECT_EQ(first[5], "100.00");
    EXPECT_EQ(first[6], "482.50");
    auto cell = cellAt<oscava::AweekCell>({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->name2Label()->text(), "圈存机");
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 220);

    list->dataIsLoaded();
    list->dataIsLoaded(); // page 2 is on its way: nothing more is asked
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 12; }));
    // A transaction has a section to itself, with a single row 0. After 12 transactions, section
    // 12 is therefore the row that loads more.
    ASSERT_TRUE(cellAt<platform::TableViewCell>({12, 0}));
    drive("tap @loadMoreCell");
    ASSERT_TRUE(waitForShown("没有更多数据"));
    // Page 3 came back empty, so the number returns to 2, the last page that held records.
    EXPECT_EQ(list->pageNumber(), 2);
    std::vector<std::string> pages;
    for (const auto& request : requestsTo(kToday))
        pages.push_back(request.field("pageIndex").value_or("?"));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"}));
}

// The consume-type drop-down: asked once the first page came, on its own client; a type starts
// the count and pages again with its code ("Code" for today, "Value" for the week).
TEST_F(CardQueryTest, TypeFilterCountsAndPagesAgain) {
    struct Case {
        const char* entry;
        const char* code;
        const char* count;
    };
    const Case cases[] = {
        {"当日流水查询", "210", "共 6 笔查询结果"},
        {"近一周流水", "1", "共 4 笔查询结果"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        card.clearRequests();
        auto* list = openList<oscava::TrjnListViewController>(c.entry);
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
        drive("tap @typeButton\nwait \"餐费支出\"");
        EXPECT_EQ(list->typeArray().size(), 6u);
        EXPECT_TRUE(list->isDropDownOpen());
        ASSERT_EQ(requestsTo(kConsumeTypes).size(), 1u);
        // This request carries no form fields, not even the account or the token.
        EXPECT_EQ(fields(requestsTo(kConsumeTypes)[0]), (std::map<std::string, std::string>{}));
        // Without this, the first count found below would be the one from opening the list, whose
        // type code is empty.
        card.clearRequests();
        drive("tap \"餐费支出\"");
        EXPECT_FALSE(list->isDropDownOpen());
        EXPECT_EQ(list->mTrancode(), c.code);
        ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
        drive("expect @typeLabel\nexpect \"餐费支出\"");
        if (c.count)
            drive(std::string("expect \"") + c.count + "\"");
        for (const auto& line : list->dataArray())
            EXPECT_EQ(line[2], "餐费支出");
        ASSERT_FALSE(requestsTo(kCount).empty());
        EXPECT_EQ(requestsTo(kCount)[0].field("trancode"), c.code);
        // The shown type again: only closes the drop-down.
        card.clearRequests();
        drive("tap @typeButton\ntap \"餐费支出\"");
        platform::UIDriver::settle();
        // Settling first gives a wrongly started request the time to be recorded.
        EXPECT_EQ(card.requestCount(), 0u);
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// Replies of every kind to the count and the page.
TEST_F(CardQueryTest, CountAndPageRepliesOfEveryKind) {
    struct Case {
        const char* name;
        std::function<Reply()> count;
        std::function<Reply()> page;
        const char* countLine;
        bool pageAsked;
        std::size_t records;
    };
    // Null, negative and text amounts in one reply. Amounts are in hundredths, so -35 becomes
    // -0.35 and "1250" becomes 12.50, while null becomes 0.00.
    const auto twoRecords = [] {
        return Reply::json(R"({"obj":[{"JnDateTime":"2014-05-01 12:00:00","MercName":null,
            "TranAmt":null,"CardBalance":-35},{"TranAmt":"1250"}]})");
    };
    // A count reply that is readable but has no obj, or a null one, means no records, and the page
    // is then not asked for. A reply that cannot be parsed says nothing about the records, so the
    // page is still requested and its rows are shown under the error line. A count sent as text is
    // accepted like a number.
    const Case cases[] = {
        {"no obj", [] { return Reply::json(R"({"success":1})"); }, twoRecords, "本次查询没有记录",
         false, 0},
        {"obj null", [] { return Reply::json(R"({"success":1,"obj":null})"); }, twoRecords,
         "本次查询没有记录", false, 0},
        {"not JSON", [] { return Reply::text("<html>"); }, twoRecords, "获取条数信息错误。", true,
         2},
        {"count as text", [] { return Reply::json(R"({"obj":"2"})"); }, twoRecords,
         "共 2 笔查询结果", true, 2},
        {"zero-byte page", [] { return Reply::json(R"({"obj":2})"); },
         [] { return Reply::text(""); }, "共 2 笔查询结果", true, 0},
        {"page without obj", [] { return Reply::json(R"({"obj":2})"); },
         [] { return Reply::json(R"({"obj":null})"); }, "共 2 笔查询结果", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        // The handlers refer to the current case, and the next pass replaces them before it opens
        // its own list.
        card.on(kCount, [&](const test::RecordedRequest&) { return c.count(); });
        card.on(kToday, [&](const test::RecordedRequest&) { return c.page(); });
        auto* list = openList<oscava::ToDay>("当日流水查询");
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitForShown(c.countLine));
        if (c.pageAsked) {
            ASSERT_TRUE(card.waitForRequests(3)); // the card data, count, page
        }
        // The spinner stops with the last reply the screen awaits.
        ASSERT_TRUE(waitFor([&] { return driver->find("@aiv") == nullptr; }));
        platform::UIDriver::settle();
        EXPECT_EQ(requestsTo(kToday).size(), c.pageAsked ? 1u : 0u);
        EXPECT_EQ(list->dataArray().size(), c.records);
        // This checks both ways: the line for an empty list must appear when a page came back
        // without records, and must be absent when the page was never asked for or brought rows.
        EXPECT_EQ(run("expect \"没有您要查询的记录\"").ok, c.pageAsked && c.records == 0);
        if (c.records == 2) {
            EXPECT_EQ(list->dataArray()[0][1], "") << "null shows an empty line";
            EXPECT_EQ(list->dataArray()[0][5], "0.00");
            EXPECT_EQ(list->dataArray()[0][6], "-0.35");
            EXPECT_EQ(list->dataArray()[1][5], "12.50");
        }
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// A failed page keeps what is shown; the retry asks again; the consume types on their own
// client never cancel the count on its way.
TEST_F(CardQueryTest, FailuresAndTheConsumeTypesOwnClient) {
    // Counts the page requests: the first is dropped and later ones succeed, so the retry gets a
    // different answer from the same handler.
    int pages = 0;
    card.on(kToday, [&](const test::RecordedRequest&) {
        if (++pages == 1) {
            // The failure comes after the push has settled, so its banner is still there.
            card.holdUntilReleased();
            return dropped();
        }
        return Reply::json(R"({"obj":[{"MercName":"第一食堂"}]})");
    });
    auto* list = openList<oscava::ToDay>("当日流水查询");
    ASSERT_TRUE(list);
    releaseHeld();
    ASSERT_TRUE(waitForShown("数据加载失败"));
    drive("wait @faildImage");
    // The count is held on its way while the consume types are asked for and answered. Only then
    // is it released. If both went through one client that cancels its earlier request, the count
    // would be lost and the single record below would not arrive.
    card.on(kCount, held([] { return Reply::json(R"({"obj":1})"); }));
    drive("tap @faildImage");
    ASSERT_TRUE(card.waitForHeld(1));
    list->buttonCLicked();
    ASSERT_TRUE(waitFor([&] { return list->typeArray().size() == 6; }));
    card.release();
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 1; }));
    drive("expect \"共 1 笔查询结果\"\nexpect-not @faildImage");
}

TEST_F(CardQueryTest, MenuOpensTheListsAndThePeriodForm) {
    ASSERT_TRUE(openMenu());
    drive("expect \"当日流水查询\"\nexpect \"近一周流水\"\nexpect \"历史流水查询\"");
    drive("tap \"近一周流水\"");
    platform::UIDriver::settle();
    EXPECT_TRUE(dynamic_cast<oscava::Aweek*>(top()));
    drive("tap @backButton");
    platform::UIDriver::settle();
    // Drops what the week's list sent, so that the zero below speaks for the form alone.
    card.clearRequests();
    drive("tap \"历史流水查询\"");
    platform::UIDriver::settle();
    auto* form = dynamic_cast<oscava::History*>(top());
    ASSERT_TRUE(form);
    // The form opens with a usable period already filled in, from one month back until today.
    EXPECT_EQ(form->startTextField()->text(), oscava::GetsDate::getsDateMonth(1));
    EXPECT_EQ(form->endTextField()->text(), oscava::GetsDate::getsDateDay(0));
    EXPECT_EQ(card.requestCount(), 0u) << "the menu and the form send nothing";
}

// Both dates from their pickers; a start after the end is refused; a one-day period opens.
TEST_F(CardQueryTest, PeriodChosenWithTwoDatePickers) {
    ASSERT_TRUE(openMenu());
    drive("tap \"历史流水查询\"");
    platform::UIDriver::settle();
    auto* form = dynamic_cast<oscava::History*>(top());
    ASSERT_TRUE(form);
    const platform::DateFormatter day("yyyy-MM-dd");
    // Goes the whole way through a picker and back to the form. A failed ASSERT inside leaves just
    // this lambda, not the test, so the checks after each call still run.
    const auto choose = [&](const std::string& field, const std::string& date) {
        drive("tap @" + field);
        platform::UIDriver::settle();
        auto* picker = dynamic_cast<oscava::DateChoiceViewController*>(top());
        ASSERT_TRUE(picker) << field;
        drive("expect-not @backButton\nexpect-not @Nav");
        // The parsed date is midnight. Noon keeps clear of the day's edges, so a shift of a few
        // hours either way would still give the same date.
        picker->datePicker()->setDate(*day.dateFromString(date) + 12 * 3600);
        drive("tap \"确 定\"");
        platform::UIDriver::settle();
        ASSERT_EQ(top(), form);
    };
    // The pickers accept the two dates in the wrong order, and the form shows them. The order is
    // checked when the query button is tapped, which is why the form must still be on top
    // afterwards.
    choose("startTextField", "2014-05-20");
    choose("endTextField", "2014-05-10");
    EXPECT_EQ(form->startTextField()->text(), "2014-05-20");
    EXPECT_EQ(form->endTextField()->text(), "2014-05-10");
    drive("tap @queryButton\nwait \"请输入正确的时间!\"\nalert \"确 定\"");
    EXPECT_EQ(top(), form);
    EXPECT_EQ(form->startTextField()->text(), "2014-05-20") << "the form keeps its dates";

    // Equal dates are the edge of the rule: the start may be the same day as the end, and that day
    // is sent as both.
    choose("endTextField", "2014-05-20");
    drive("tap @queryButton");
    platform::UIDriver::settle();
    auto* result = dynamic_cast<oscava::Result*>(top());
    ASSERT_TRUE(result);
    drive("expect \"2014-05-20 - 2014-05-20\"");
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kHistory).empty(); }));
    const auto page = requestsTo(kHistory)[0];
    EXPECT_EQ(page.field("begindate"), "2014-05-20");
    EXPECT_EQ(page.field("enddate"), "2014-05-20");
    // A chosen period is counted with type 2, just as the week is.
    EXPECT_EQ(requestsTo(kCount)[0].field("type"), "2");
}

// A period with transactions from the sample service, through the driver.
TEST_F(CardQueryTest, PeriodListThroughTheDriver) {
    ASSERT_TRUE(openMenu());
    drive("tap \"历史流水查询\"");
    platform::UIDriver::settle();
    auto* form = dynamic_cast<oscava::History*>(top());
    ASSERT_TRUE(form);
    // Sets the start without its picker. The end keeps its default, today, so the period covers
    // the last 40 days.
    form->getsStartTime(oscava::GetsDate::getsDateDay(40));
    drive("tap @queryButton");
    platform::UIDriver::settle();
    auto* result = dynamic_cast<oscava::Result*>(top());
    ASSERT_TRUE(result);
    // Ten rows are the first page, while the 35 in the line above the list comes from the separate
    // count request.
    ASSERT_TRUE(waitFor([&] { return result->dataArray().size() == 10; }));
    drive("expect \"共 35 笔查询结果\"\nexpect \"历史流水查询\"");
    EXPECT_EQ(result->mStartTimeStr(), oscava::GetsDate::getsDateDay(40));
}

TEST(HistoryDayTest, DatesReadAsNumbers) {
    // The digits are read as one number without padding. Two dates therefore compare correctly
    // only if months and days have two digits: 201452 is less than 20140520, although both lie in
    // the same month. Empty text and other separators give no number.
    const std::pair<const char*, std::optional<long long>> cases[] = {
        {"2014-05-20", 20140520},
        {"2014-5-2", 201452},
        {"", std::nullopt},
        {"2014/05/20", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(oscava::History::dayNumber(text), expected) << text;
}

} // namespace
