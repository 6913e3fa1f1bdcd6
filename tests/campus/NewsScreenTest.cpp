/*
 * Follows the news lists from the tile or button that opens them to the rows, pictures and
 * articles they show. The screen first asks for its categories where it has no fixed one, then for
 * a page of the chosen category; later pages are asked for relative to the ids of the top and
 * bottom rows. Tests replace the service's handlers to choose replies, or hold them back to force
 * an order of arrival, and compare the request bodies with the rows. Handlers outlive the
 * statement that sets them, so what they capture must live as long.
 */
#include "tests/campus/CampusFixture.h"

#include "PXLibrary/PXFadeImageView.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/PullRefreshView.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "app/base/HtmlViewerController.h"
#include "app/base/PullRefreshBands.h"
#include "app/campus/HistoryViewController.h"
#include "app/campus/NewsTableViewCell.h"
#include "app/campus/NewsViewController.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinType.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>

using json = nlohmann::json;

namespace test {
namespace {

class NewsScreenTest : public CampusFixture {
protected:
    // The cast to a reference throws when another screen is on top, so call this only after a wait
    // such as loaded() has seen the news screen.
    NewsViewController& news() const { return dynamic_cast<NewsViewController&>(*top()); }
    // The list on top holds that many rows, loads nothing, and has ended its push.
    bool loaded(std::size_t rows) {
        // Uses the pointer form of the cast, since the push may not have put the list on top yet.
        // The row count alone would not do: the band can still be loading when the rows are in.
        const bool done = waitFor([&] {
            auto* screen = dynamic_cast<NewsViewController*>(top());
            return screen && screen->tableData().size() == rows && !screen->bands().isLoading();
        });
        platform::UIDriver::settle();
        return done;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> all;
        for (const auto& row : news().tableData())
            all.push_back(row->title());
        return all;
    }
    // Takes the place of the service's own category answer. The text is built once and captured by
    // value, because the handler is called long after this function has returned.
    void answerCategories(const json& categories) {
        const std::string text = json{{"success", 1}, {"items", categories}}.dump();
        m_main.on("/corvane/bulletin/type/list",
                  [text](const RecordedRequest&) { return Reply::json(text); });
    }
    void answerPages(const json& items) {
        const std::string text = json{{"success", 1}, {"items", items}}.dump();
        m_main.on("/corvane/bulletin/list",
                  [text](const RecordedRequest&) { return Reply::json(text); });
    }
};

// Carries an address for the article but no attachment, so the row is one without a picture unless
// the caller adds one.
json item(const std::string& id, const std::string& title) {
    return {{"bulletinId", id},
            {"bulletinTypeId", "2"},
            {"type", "2"},
            {"title", title},
            {"newsUrl", "/news/" + id + ".html"},
            {"targetTime", "1765843200000"}};
}

// The field "more" gives the direction, 1 for newer and 2 for older, and "pointId" the row to
// start from, with 0 for the first load. The steps below check that the bottom row's id is sent
// when pulling up and the top row's when pulling down.
TEST_F(NewsScreenTest, TheNewsTileShowsItsCategoriesAndPagesByBulletinId) {
    drive("tap @menu1001\nwait @typeScroll");
    ASSERT_TRUE(loaded(10));
    auto& screen = news();
    EXPECT_EQ(screen.title(), "岚大新闻");
    ASSERT_EQ(bodiesTo("/bulletin/type/list").size(), 1u);
    EXPECT_EQ(bodiesTo("/bulletin/type/list")[0], (json{{"type", "2"}}));
    // Three categories: tabs of 101 points, the first one chosen and asked for.
    drive("expect \"岚大新闻\"\nexpect \"通知公告\"\nexpect \"校友风采\"\nexpect-not @fangxiang");
    EXPECT_EQ(screen.typeScroll()->contentSize().width, 304);
    auto pages = bodiesTo("/bulletin/list");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], (json{{"bulletinTypeId", "2"},
                              {"name", "岚大新闻"},
                              {"more", "1"},
                              {"pointId", "0"},
                              {"tagColor", "2130837578"},
                              {"type", "2"}}))
        << pages[0];
    // Opening the list stores its type under this key, which the rows read to choose their
    // placeholder.
    EXPECT_EQ(platform::Preferences::standard().stringForKey("picType"), "2");
    const std::string first = screen.tableData().front()->bulletinId();
    const std::string last = screen.tableData().back()->bulletinId();
    // maxId and minId are taken from the ends of the list; they are the anchors of the next two
    // pulls.
    EXPECT_EQ(screen.maxId(), first);
    EXPECT_EQ(screen.minId(), last);
    drive("expect \"" + screen.tableData().front()->title() + "\"");

    // Pulled up at the end: the page older than the last row, below the rows.
    drive("scroll @tableView 0 -1400");
    // Ten older rows join the first ten, and the top row stays where it was.
    ASSERT_TRUE(loaded(20));
    pages = bodiesTo("/bulletin/list");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].value("more", ""), "2");
    EXPECT_EQ(pages[1].value("pointId", ""), last);
    EXPECT_EQ(screen.tableData().front()->bulletinId(), first);
    EXPECT_EQ(screen.minId(), screen.tableData().back()->bulletinId());

    // Pulled down at the top: nothing newer than the first row.
    drive("scroll @tableView 0 4000\nwait-toast \"暂无新数据\"");
    ASSERT_TRUE(loaded(20));
    pages = bodiesTo("/bulletin/list");
    // The pull was really sent, although the rows did not change: the toast comes from an empty
    // answer, not from a skipped request.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].value("more", ""), "1");
    EXPECT_EQ(pages[2].value("pointId", ""), first);
    EXPECT_EQ(screen.tableData().size(), 20u);
}

// Each pull-down asks for what is newer than the top row and puts the answer above the rows, in
// the order it came, so the newest row is the first one seen.
TEST_F(NewsScreenTest, APullDownPutsTheNewerRowsOnTopInTheirOrder) {
    answerCategories({{{"bulletinTypeId", "2"}, {"name", "岚大新闻"}}});
    // Keyed by the anchor sent: 0 is the first load, 2003 the first pull-down, 3002 the second. If
    // the anchor did not move up to the new top row, the second pull would get 3002 and 3001 again
    // instead of 3004 and 3003.
    const std::map<std::string, json> newerThan = {
        {"0", {item("2003", "新闻2003"), item("2002", "新闻2002"), item("2001", "新闻2001")}},
        {"2003", {item("3002", "新闻3002"), item("3001", "新闻3001")}},
        {"3002", {item("3004", "新闻3004"), item("3003", "新闻3003")}},
    };
    m_main.on("/corvane/bulletin/list", [newerThan](const RecordedRequest& request) {
        const auto fields = json::parse(request.field("requestBody").value_or("{}"));
        const auto page = newerThan.find(fields.value("pointId", ""));
        // A request for older rows, or from an anchor not in the table, gets an empty list, so a
        // wrong request shows up as missing rows.
        const bool newer = fields.value("more", "") == "1" && page != newerThan.end();
        return Reply::json(
            json{{"success", 1}, {"items", newer ? page->second : json::array()}}.dump());
    });
    drive("tap @menu1001");
    ASSERT_TRUE(loaded(3));

    drive("scroll @tableView 0 4000");
    ASSERT_TRUE(loaded(5));
    EXPECT_EQ(titles(), (std::vector<std::string>{"新闻3002", "新闻3001", "新闻2003", "新闻2002",
                                                  "新闻2001"}));
    drive("scroll @tableView 0 4000");
    ASSERT_TRUE(loaded(7));
    EXPECT_EQ(titles(), (std::vector<std::string>{"新闻3004", "新闻3003", "新闻3002", "新闻3001",
                                                  "新闻2003", "新闻2002", "新闻2001"}));
    const auto pages = bodiesTo("/bulletin/list");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2].value("pointId", ""), "3002") << "newer than the top row";
    EXPECT_EQ(news().maxId(), "3004");
    EXPECT_EQ(news().minId(), "2001");
    // The rows were checked in the data; this looks at the first cell as well, to see that the
    // table was redrawn after the insertion.
    const auto top = std::dynamic_pointer_cast<NewsTableViewCell>(
        news().tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(top);
    EXPECT_EQ(top->titleLabel()->text(), "新闻3004");
}

TEST_F(NewsScreenTest, ARowOpensItsArticleInTheWebPageScreen) {
    pressHomeButton("heartNewsAction");
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(news().title(), "校园新闻");
    const auto row = news().tableData().front();
    drive("tap \"" + row->title() + "\"");
    auto* page = dynamic_cast<HtmlViewerController*>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->titleStr(), "岚大快讯");
    // The row holds a path only. The page's address is the service's own, then /corvane, then that
    // path; the next wait shows it was also requested.
    EXPECT_TRUE(waitFor([&] { return page->uurl() == m_main.url("/corvane" + row->newsUrl()); }));
    EXPECT_TRUE(waitFor([&] { return !requestsTo(row->newsUrl()).empty(); }));
}

// The reply for category 5 is held back while the user moves on to category 6. When it lands at
// last, neither its row nor its category may replace what is shown.
TEST_F(NewsScreenTest, AReplyForTheTabLeftBehindIsDropped) {
    home().menuAction(1001);
    ASSERT_TRUE(loaded(10));
    m_main.on("/corvane/bulletin/list", [this](const RecordedRequest& request) {
        const auto fields = json::parse(request.field("requestBody").value_or("{}"));
        const bool late = fields.value("bulletinTypeId", "") == "5";
        if (late)
            m_main.holdUntilReleased();
        return Reply::json(json{
            {"success", 1},
            {"items", {item(late ? "9001" : "9002", late ? "迟到的通知" : "校友风采：新的一期")}}}
                               .dump());
    });
    drive("tap \"通知公告\"");
    // The tab must not be switched before the first request has reached the service, or there
    // would be no late reply to drop.
    ASSERT_TRUE(m_main.waitForHeld(1));
    drive("tap \"校友风采\"");
    ASSERT_TRUE(
        waitFor([&] { return titles() == std::vector<std::string>{"校友风采：新的一期"}; }));
    m_main.release();
    // Three requests: the first load, the tab left behind and the tab now shown.
    ASSERT_TRUE(waitFor([&] { return requestsTo("/bulletin/list").size() == 3; }));
    // Gives the released reply time to reach the screen; checked earlier, the rows would be right
    // even if it were not dropped.
    platform::UIDriver::settle();
    EXPECT_EQ(titles(), std::vector<std::string>{"校友风采：新的一期"});
    EXPECT_EQ(news().bulletinTypeId(), "6");
    EXPECT_EQ(platform::Preferences::standard().stringForKey("NewsTypeName"), "校友风采");
    EXPECT_EQ(platform::Preferences::standard().stringForKey("NewsTypeID"), "6");
    drive("expect-not \"迟到的通知\"");
}

// The rows of the old tab have to go as soon as the tab is switched, not when the new page
// arrives, since that page may be late or fail altogether.
TEST_F(NewsScreenTest, ATabSwitchThatIsSlowOrFailsShowsNoRowOfTheTabLeft) {
    struct Case {
        const char* name;
        bool hold;
        Reply reply;
    };
    // A reply that starts well but breaks off, unlike the refusal and the server error, which
    // arrive complete.
    Reply cut = Reply::json(json{{"success", 1}, {"items", {item("9", "半截")}}}.dump());
    cut.cutAfter = 5;
    const Case cases[] = {
        {"slow", true, Reply::json(json{{"success", 1}, {"items", {item("9", "慢来的")}}}.dump())},
        {"refused", false, Reply::json(R"({"success":0,"code":"9999","msg":"服务器繁忙"})")},
        {"server error", false, Reply::text("", 500)},
        {"connection cut", false, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The usual answer is kept and put back at the end of each pass, because the next pass
        // begins with a normal first load of ten rows.
        const auto handler = m_main.handlerFor("/corvane/bulletin/list");
        home().menuAction(1001);
        ASSERT_TRUE(loaded(10));
        // Copied, as the row itself is dropped on the switch.
        const std::string oldRow = news().tableData().front()->title();
        drive("expect \"" + oldRow + "\"");
        // Forgets the first load, so index 0 is the new tab's request and index 1 the pull-down
        // after its failure.
        m_main.clearRequests();
        // Captures the case by reference. That holds because each pass waits for its replies and
        // puts the old handler back before the next case begins.
        m_main.on("/corvane/bulletin/list", [&](const RecordedRequest&) {
            if (c.hold)
                m_main.holdUntilReleased();
            return c.reply;
        });
        drive("tap \"通知公告\"");
        // The slow case is checked while its reply is still held, the others after their failure
        // has been handled.
        if (c.hold)
            ASSERT_TRUE(m_main.waitForHeld(1));
        else
            ASSERT_TRUE(waitFor([&] { return !news().bands().isLoading(); }));
        drive("expect-not \"" + oldRow + "\"");
        EXPECT_EQ(news().tableView()->visibleCells().size(), 0u);
        // With the rows their anchors must go too. An id kept from the old tab would make the next
        // pull ask for rows newer than one of another category.
        EXPECT_FALSE(news().minId());
        EXPECT_FALSE(news().maxId());
        m_main.release();
        if (!c.hold) {
            // Pulled down after the failure: the new tab's newest page, not the old tab's anchor.
            news().refreshTable();
            ASSERT_TRUE(waitFor([&] { return requestsTo("/bulletin/list").size() == 2; }));
            EXPECT_EQ(bodiesTo("/bulletin/list")[1].value("pointId", ""), "0");
        }
        ASSERT_TRUE(waitFor([&] { return !news().bands().isLoading(); }));
        m_main.on("/corvane/bulletin/list", handler);
        drive("back");
    }
}

// The reply and the opening animation race, so which ends first can differ from run to run. Ten
// passes give a band left open more chances to show itself.
TEST_F(NewsScreenTest, ThePullDownBandClosesAfterAQuickFirstLoadEveryTime) {
    // Animations at their own pace: the loopback reply lands while the band still opens.
    platform::RunLoop::setTimeScale(1);
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        pressHomeButton("heartNewsAction");
        ASSERT_TRUE(loaded(3));
        const auto& table = *news().tableView();
        // An inset or offset left over from the loading state would keep a gap above the first
        // row.
        EXPECT_EQ(table.contentOffset().y, 0);
        EXPECT_EQ(table.contentInset().top, 0);
        // The loop variable hides the fixture's run(), hence the explicit this.
        EXPECT_TRUE(this->run("expect-not \"下拉刷新...\"").ok);
        const platform::Rect band = news().bands().header()->frame();
        EXPECT_LE(band.maxY(), table.contentOffset().y) << "the band lies above what is seen";
        drive("back");
    }
}

TEST_F(NewsScreenTest, TheHistoryPageOpensTheTwoHistoryLists) {
    // The history page is only a menu with two buttons, each of which opens the news screen for
    // one fixed category.
    pressHomeButton("history");
    platform::UIDriver::settle();
    auto* history = dynamic_cast<HistoryViewController*>(top());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->title(), "掌上校史");
    EXPECT_EQ(history->baseScrollView()->contentSize().height, 1200);
    struct Case {
        const char* button;
        const char* title;
        const char* id;
    };
    for (const Case& c : {Case{"@famousBtn", "名人名家", "3"}, Case{"@careBtn", "领导关怀", "2"}}) {
        SCOPED_TRACE(c.title);
        // Forgets the requests of the list before, so the single page request counted below
        // belongs to this button.
        m_main.clearRequests();
        drive(std::string("tap ") + c.button);
        ASSERT_TRUE(loaded(2));
        EXPECT_EQ(news().title(), c.title);
        EXPECT_TRUE(requestsTo("/bulletin/xq/type/list").empty()) << "no categories asked for";
        const auto pages = bodiesTo("/bulletin/xq/list/xq");
        ASSERT_EQ(pages.size(), 1u);
        // The body has no "type" field here, and tagColor carries a word in place of a number,
        // unlike the request of the ordinary news list.
        EXPECT_EQ(pages[0], (json{{"bulletinTypeId", c.id},
                                  {"name", c.title},
                                  {"more", "1"},
                                  {"pointId", "0"},
                                  {"tagColor", "isXQ"}}))
            << pages[0];
        for (const auto& title : titles())
            EXPECT_EQ(title.rfind(std::string(c.title) + "：", 0), 0u) << title;
        drive("back");
    }
}

// The title comes from the button, but the name and id sent come from the one category the service
// returned. Unlike the history lists, this one does ask for categories and sends a type.
TEST_F(NewsScreenTest, TheAnniversaryNewsAsksForItsOneCategoryAsAlumniNews) {
    pressHomeButton("xqNews");
    ASSERT_TRUE(loaded(3));
    EXPECT_EQ(news().title(), "校庆新闻");
    EXPECT_EQ(bodiesTo("/bulletin/xq/type/list").size(), 1u);
    EXPECT_FALSE(news().typeScroll()) << "one category, no tabs";
    const auto pages = bodiesTo("/bulletin/xq/list/xq");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].value("name", ""), "校友动态");
    EXPECT_EQ(pages[0].value("type", ""), "2");
    EXPECT_EQ(pages[0].value("bulletinTypeId", ""), "4");
}

// The strip is 304 wide. Two tabs get 152 each and three get 304 / 3, cut to 101. With five or six
// a tab is 76, a quarter of the strip, so the content grows to 5 * 76 = 380 and 6 * 76 = 456 and
// has to scroll. The arrow that hints at more is missing at five tabs and there at six.
TEST_F(NewsScreenTest, TheTabStripFollowsTheNumberOfCategories) {
    struct Case {
        std::size_t count;
        double width;  // of each tab
        double second; // x of the second tab
        double content;
        bool hint;
    };
    const Case cases[] = {{2, 152, 152, 304, false},
                          {3, 101, 101, 304, false},
                          {5, 76, 76, 380, false},
                          {6, 76, 76, 456, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The ids are sent as numbers here, from 20 up, and the screen still reports the first one
        // as the text "20".
        json categories = json::array();
        for (std::size_t i = 0; i < c.count; ++i)
            categories.push_back(
                {{"bulletinTypeId", 20 + i}, {"name", "分类" + std::to_string(i)}});
        answerCategories(categories);
        home().menuAction(1003);
        // The strip is made only after the categories have arrived, so the wait is for it and not
        // just for the screen.
        ASSERT_TRUE(waitFor(
            [&] { return dynamic_cast<NewsViewController*>(top()) && news().typeScroll(); }));
        platform::UIDriver::settle();
        const auto& buttons = news().typeScroll()->subviews();
        // The strip may hold other views than its tabs, so only buttons are collected before
        // counting.
        std::vector<const platform::View*> tabs;
        for (const auto& view : buttons)
            if (dynamic_cast<const platform::Button*>(view.get()))
                tabs.push_back(view.get());
        ASSERT_EQ(tabs.size(), c.count);
        EXPECT_EQ(tabs[1]->frame().x, c.second);
        EXPECT_EQ(tabs[1]->frame().width, c.width);
        // The tag of a tab is its category's id, 21 for the second, not its position.
        EXPECT_EQ(tabs[1]->tag(), 21);
        EXPECT_EQ(news().typeScroll()->contentSize().width, c.content);
        // The table starts right below the strip.
        EXPECT_EQ(news().tableView()->frame().y, 40);
        EXPECT_EQ(run("expect @fangxiang").ok, c.hint);
        EXPECT_EQ(news().bulletinTypeId(), "20");
        drive("back");
    }
}

// Ids go through a number on their way: "007" is sent as "7", and a null id as "0". The name sent
// is still the tab's own.
TEST_F(NewsScreenTest, ATabWithoutANumericIdAsksForCategoryZero) {
    answerCategories(json::array({{{"bulletinTypeId", "007"}, {"name", "旧闻"}},
                                  {{"bulletinTypeId", nullptr}, {"name", "无编号"}}}));
    answerPages(json::array());
    home().menuAction(1003);
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/bulletin/list").size() == 1; }));
    platform::UIDriver::settle();
    drive("tap \"无编号\"");
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/bulletin/list").size() == 2; }));
    EXPECT_EQ(bodiesTo("/bulletin/list")[1].value("bulletinTypeId", ""), "0");
    EXPECT_EQ(bodiesTo("/bulletin/list")[1].value("name", ""), "无编号");
    // Neither opening the list nor choosing the tab without a number has stored an id; the next
    // tab, whose id is 7, does.
    EXPECT_FALSE(platform::Preferences::standard().stringForKey("NewsTypeID"));
    drive("tap \"旧闻\"");
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/bulletin/list").size() == 3; }));
    EXPECT_EQ(bodiesTo("/bulletin/list")[2].value("bulletinTypeId", ""), "7");
    EXPECT_EQ(platform::Preferences::standard().stringForKey("NewsTypeID"), "7");
}

TEST_F(NewsScreenTest, NoCategoryMeansNoPageRequest) {
    answerCategories(json::array());
    home().menuAction(1003);
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/bulletin/type/list").empty(); }));
    // The categories are in by now; settling leaves time for a page request that should not come.
    platform::UIDriver::settle();
    EXPECT_TRUE(requestsTo("/bulletin/list").empty());
    EXPECT_TRUE(news().tableData().empty());
}

// This list starts with its category already known, 10, so a page is its first request. When that
// page fails the header has to return to its normal state, or the list would stay in loading and
// refuse to try again.
TEST_F(NewsScreenTest, AFailedPageEndsTheRefreshSoTheListLoadsAgain) {
    m_main.on("/corvane/bulletin/list", [](const RecordedRequest&) {
        return Reply::json(R"({"success":0,"code":"9999","msg":"服务器繁忙"})");
    });
    pressHomeButton("alumnusNews");
    platform::UIDriver::settle();
    EXPECT_EQ(news().title(), "校友新闻");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/bulletin/list").empty(); }));
    EXPECT_TRUE(requestsTo("/bulletin/type/list").empty()) << "alumni lists know their category";
    ASSERT_TRUE(waitFor([&] { return !news().bands().isLoading(); }));
    EXPECT_EQ(news().bands().header()->state(), PullRefreshState::Normal);

    // From here on the service answers properly, and the same screen must recover without being
    // opened anew.
    answerPages(json::array({item("3", "校友新闻三"), item("2", "校友新闻二")}));
    news().firstRequest();
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(bodiesTo("/bulletin/list")[1].value("bulletinTypeId", ""), "10");
    // A malformed page keeps the rows and ends the band too.
    m_main.on("/corvane/bulletin/list",
              [](const RecordedRequest&) { return Reply::json("{\"items\": [1, "); });
    // Asks for older rows with the id of the last row, 2. The reply is broken JSON, so the rows
    // already shown must stay.
    news().loadMoreDataToTable();
    ASSERT_TRUE(waitFor([&] { return bodiesTo("/bulletin/list").size() == 3; }));
    ASSERT_TRUE(loaded(2));
    EXPECT_EQ(bodiesTo("/bulletin/list")[2].value("pointId", ""), "2");
}

// Rows with and without pictures through reused cells, as a user scrolls: each visible row shows
// its own picture or none, never one of the row its cell showed before, also when that row's
// download lands late, and when a refresh puts rows without pictures on top.
TEST_F(NewsScreenTest, ReusedCellsShowOnlyTheirOwnRowsPicture) {
    // Picture downloads wait out their holds at their own time-out.
    platform::RunLoop::setTimeScale(1);
    constexpr int kRows = 24;
    // Ids run upwards with the row, from 2001 for row 0, so a picture's address can be turned back
    // into its row.
    const auto id = [](int row) { return std::to_string(2001 + row); };
    // Rows 1, 4, 7 and so on, so the cells that scroll past serve rows of both kinds.
    const auto hasPicture = [](int row) { return row % 3 == 1; };
    // A picture of its own shape for each row: its width tells the row after scaling too.
    const auto pictureWidth = [](int row) { return 100 + 7 * row; };
    json page = json::array();
    // Filled with the size each picture has after the scaling used for the list; a row missing
    // from the map must show none. Comparing sizes is enough to tell pictures apart because the
    // widths differ: 107 for row 1, 128 for row 4.
    std::map<std::string, platform::Size> expected; // bulletinId -> the picture's size
    for (int row = 0; row < kRows; ++row) {
        json bulletin = item(id(row), "第" + std::to_string(row + 1) + "条新闻");
        if (hasPicture(row)) {
            bulletin["attachmentId"] = "a" + id(row);
            bulletin["attachment"] = {{"url", "/pic/" + id(row) + ".png"}};
            expected[id(row)] = PXUtil::imageByScalingAndCroppingForSize(
                                    {132, 120}, test::picture(pictureWidth(row), 50), 1)
                                    .size();
        }
        page.push_back(bulletin);
    }
    json fresh = json::array();
    for (const char* newer : {"3003", "3002", "3001"})
        fresh.push_back(item(newer, std::string("刚发布的新闻") + newer));
    answerCategories({{{"bulletinTypeId", "2"}, {"name", "岚大新闻"}}});
    m_main.on("/corvane/bulletin/list", [page, fresh](const RecordedRequest& request) {
        const auto fields = json::parse(request.field("requestBody").value_or("{}"));
        // Three answers: the full page for the first load, the three fresh rows for any pull-down
        // after it, and nothing for a request for older rows.
        const bool newest = fields.value("pointId", "") == "0";
        const bool newer = fields.value("more", "") == "1";
        const json items = newest ? page : newer ? fresh : json::array();
        return Reply::json(json{{"success", 1}, {"items", items}}.dump());
    });
    // Pictures wait while held, so cells move on to other rows before their downloads land.
    auto holding = std::make_shared<std::atomic<bool>>(true);
    // Picture paths have no handler of their own, so they arrive here. The flag is shared and
    // atomic because requests are answered while the test runs on, and it must outlive the test's
    // own copy.
    m_main.setFallback([this, holding, pictureWidth](const RecordedRequest& request) {
        const std::string prefix = "/corvane/pic/";
        if (request.path.rfind(prefix, 0) != 0)
            return Reply::notFound();
        if (*holding)
            m_main.holdUntilReleased();
        // For "2005.png" the conversion stops at the dot, giving 2005 - 2001 = row 4 and a picture
        // 100 + 7 * 4 = 128 wide.
        const int row = std::stoi(request.path.substr(prefix.size())) - 2001;
        return test::pngReply(pictureWidth(row), 50);
    });

    // Gathers the distinct cells met during the whole test. The pointers are only counted, so it
    // does not matter whether a cell still exists.
    std::set<const platform::TableViewCell*> cells;
    // Each visible row against its record; complete: every picture row shows its picture.
    const auto check = [&](bool complete) {
        const auto& table = *news().tableView();
        for (const auto& cell : table.visibleCells()) {
            cells.insert(cell.get());
            const auto path = table.indexPathForCell(*cell);
            // A failed ASSERT leaves only this lambda, not the test, so the steps after it still
            // run.
            ASSERT_TRUE(path);
            const auto& bulletin = *news().tableData().at(static_cast<std::size_t>(path->row));
            SCOPED_TRACE(bulletin.title());
            const auto& shown = dynamic_cast<NewsTableViewCell&>(*cell).picture()->image();
            EXPECT_EQ(dynamic_cast<NewsTableViewCell&>(*cell).titleLabel()->text(),
                      bulletin.title());
            const auto own = expected.find(bulletin.bulletinId());
            if (own == expected.end()) {
                // Holds at any moment, complete or not: a picture here can only come from the row
                // the cell showed before.
                EXPECT_TRUE(shown.isNull()) << "a picture on a row without one";
            } else if (complete || !shown.isNull()) {
                // While downloads are under way an empty picture is accepted, but one of another
                // row is not.
                EXPECT_EQ(shown.size(), own->second) << "not the row's own picture";
            }
        }
    };
    // The same comparison without recording failures, so it can be polled. Rows without a picture
    // are passed over here; check() covers them.
    const auto picturesShown = [&] {
        for (const auto& cell : news().tableView()->visibleCells()) {
            const auto path = news().tableView()->indexPathForCell(*cell);
            const auto& bulletin = *news().tableData().at(static_cast<std::size_t>(path->row));
            const auto own = expected.find(bulletin.bulletinId());
            const auto& shown = dynamic_cast<NewsTableViewCell&>(*cell).picture()->image();
            if (own != expected.end() && shown.size() != own->second)
                return false;
        }
        return true;
    };

    drive("tap @menu1001");
    ASSERT_TRUE(loaded(kRows));
    // Rows are 80 high, so the first screen holds rows 1 and 4 with pictures; both downloads must
    // have started before the scroll for them to land late.
    ASSERT_TRUE(m_main.waitForHeld(2)) << "the first screen's pictures are asked for";
    check(false);
    // Far down while the first rows' pictures are still on their way, then they land.
    drive("scroll @tableView 0 -1000");
    // The scroll covers 1000 / 80 = 12.5 rows, so the first cells now serve other rows while their
    // old downloads are still held.
    check(false);
    *holding = false;
    // The flag is cleared before the release; the other way round, a picture asked for in between
    // would be held again with nobody to let it go.
    m_main.release();
    ASSERT_TRUE(waitFor(picturesShown));
    // Having the right pictures is not the end: a late download could still overwrite one, so
    // everything is left to finish before the full check.
    platform::UIDriver::settle();
    check(true);
    // Back up: the first rows again, in cells that showed the lower ones.
    drive("scroll @tableView 0 1000");
    check(false);
    ASSERT_TRUE(waitFor(picturesShown));
    platform::UIDriver::settle();
    check(true);
    // At least 24 rows were available, so fewer than 12 cells shows that reuse really took place
    // and the checks above meant something.
    EXPECT_LT(cells.size(), 12u) << "the rows went through reused cells";

    // A refresh puts three rows without pictures on top, over cells that showed pictures.
    drive("scroll @tableView 0 4000");
    // The three new rows push the others down, so cells at the top that showed pictures now serve
    // rows without one.
    ASSERT_TRUE(loaded(kRows + 3));
    EXPECT_EQ(news().tableData().front()->bulletinId(), "3003");
    check(false);
    ASSERT_TRUE(waitFor(picturesShown));
    platform::UIDriver::settle();
    check(true);
}

// Builds cells without a screen. The record decides the badge and the date, while the stored list
// type decides the placeholder: only type 1 puts a picture there, which leaves 226 for the title
// instead of 300. An unknown record type falls back on the badge of the list type. Times count
// milliseconds and may come as text or as a number; one that cannot be read, or is missing, leaves
// the date empty.
TEST_F(NewsScreenTest, RowsShowBadgeDateAndThePlaceholderOfTheListType) {
    struct Case {
        const char* name;
        const char* picType;
        json bulletin;
        const char* badge;
        const char* date;
        bool noticePicture;
        double titleWidth;
    };
    const Case cases[] = {
        {"notice",
         "1",
         {{"type", "1"}, {"bulletinTypeId", "4"}, {"targetTime", "1765886400999"}},
         "通知公告",
         "2025-12-16",
         true,
         226},
        {"notice of category 5: an empty badge",
         "1",
         {{"type", "1"}, {"bulletinTypeId", "5"}, {"targetTime", 1765886400000}},
         "",
         "2025-12-16",
         true,
         226},
        {"campus news shows no date",
         "3",
         {{"type", "3"}, {"bulletinTypeId", "8"}, {"targetTime", "1765886400000"}},
         "专题报道",
         "",
         false,
         300},
        {"an unknown type keeps the placeholder's badge",
         "2",
         {{"type", "7"}, {"bulletinTypeId", "8"}, {"targetTime", "not a time"}},
         "岚大新闻",
         "",
         false,
         300},
        {"a picture without address: the placeholder",
         "4",
         {{"type", "4"},
          {"bulletinTypeId", "12"},
          {"attachmentId", "12"},
          {"attachment", {{"url", ""}}}},
         "校友聚会",
         "",
         false,
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to be stored before the cell is configured, since that is when the placeholder is
        // chosen.
        platform::Preferences::standard().setString(NewsViewController::kPicTypeKey, c.picType);
        NewsTableViewCell cell;
        json dict = c.bulletin;
        dict["title"] = "标题";
        cell.configCellWithData(Bulletin(dict));
        // A badge without any title and one with an empty title count as the same here.
        EXPECT_EQ(cell.kindBtn()->titleForState(platform::StateNormal).value_or(""), c.badge);
        EXPECT_EQ(cell.timeLabel()->text(), c.date);
        EXPECT_EQ(cell.titleLabel()->text(), "标题");
        EXPECT_EQ(cell.titleLabel()->frame().width, c.titleWidth);
        EXPECT_EQ(bool(cell.picture()->image()), c.noticePicture);
        // The height does not depend on the content; even an empty record gets 80.
        EXPECT_EQ(NewsTableViewCell::getCellHeight(Bulletin()), 80);
    }
}

} // namespace
} // namespace test
