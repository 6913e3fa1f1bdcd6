/*
 * Opens the found-cards screen against a card service that records its requests, and checks
 * paging, rows, the finder line and what appears when a reply is empty or lost. The screen tests
 * go through open(), wait until dataArray() reaches an expected size, then ask for more by calling
 * dataIsLoaded() or by tapping the load-more row. The recorded requests, read back with
 * pagesAsked(), show which pages were really asked for and in what order. The waits matter: a call
 * made while a page is outstanding asks for nothing, so a step taken too early would change the
 * list of pages.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/records/ClassUtils.h"
#include "Oscava/account/NfixCard_ContentViewController.h"
#include "Oscava/account/SeizedCell.h"

using nlohmann::json;
using test::Reply;

namespace {

const char* const kFoundCards = "/Api/OscNotice/GetNFixCardList";

class FoundCardsTest : public CardScreenTest {
protected:
    // EXPECT is used because ASSERT cannot return from a function that yields a value. A failed
    // opening therefore comes back as null, and callers must assert the pointer before using it.
    oscava::NfixCard_ContentViewController* open() {
        auto* screen = openTile<oscava::NfixCard_ContentViewController>("拾卡信息");
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // A request without a page index is listed as "?", so it still breaks the comparison instead
    // of dropping out of it.
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo(kFoundCards))
            pages.push_back(request.field("pageIndex").value_or("?"));
        return pages;
    }
};

// The sample service holds 13 found cards: a page of 10, a page of 3, then nothing.
TEST_F(FoundCardsTest, PagesOfTenUntilTheEnd) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("expect \"拾卡信息\"");
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 10; }));
    const auto first = requestsTo(kFoundCards).at(0);
    EXPECT_EQ(first.field("pageIndex"), "1");
    EXPECT_EQ(first.field("pageSize"), "10");
    // The list is asked for without the session token, unlike the card owner's look-up.
    EXPECT_FALSE(first.field("iPlanetDirectoryPro"));
    EXPECT_EQ(screen->mString(), "加载更多");

    screen->dataIsLoaded();
    // The text changes inside the call itself, before any reply, so it is checked without a wait.
    EXPECT_EQ(screen->mString(), "加载中...");
    screen->dataIsLoaded(); // page 2 is still outstanding: nothing more is asked
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 13; }));
    EXPECT_EQ(screen->mString(), "加载更多");

    screen->dataIsLoaded();
    // The third page adds no cards, so the array size cannot tell when its reply is in. The banner
    // can.
    ASSERT_TRUE(waitForShown("没有更多数据"));
    EXPECT_EQ(screen->mString(), "没有更多数据");
    EXPECT_EQ(screen->pageNumber(), 2) << "the empty page is not counted";
    screen->dataIsLoaded(); // the end is reached: the banner again, no request
    platform::UIDriver::settle();
    // Five calls could have asked for pages, counting the opening, yet three requests went out:
    // the call during page 2 and the one after the end added none.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(screen->dataArray().size(), 13u);
    // Index 10 is the first card of page 2, which shows that a new page is appended behind the ten
    // already listed.
    EXPECT_EQ(screen->dataArray()[10].FromName(), json("徐丽"));
    drive("expect-not @noticeLabel");
}

// The cards as rows of the table; touching the load-more row at the end asks the next page.
TEST_F(FoundCardsTest, CardsAreRowsAndTheLastRowLoadsMore) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 10; }));
    // Section 0 has a row for each card and section 1 the single load-more row, so the row's index
    // path stays {1, 0} however many cards are loaded.
    ASSERT_EQ(table()->numberOfRowsInSection(0), 10);
    ASSERT_EQ(table()->numberOfRowsInSection(1), 1);
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 134);

    const auto first = cellAt<oscava::SeizedCell>({0, 0});
    ASSERT_TRUE(first);
    const std::pair<std::shared_ptr<platform::Label>, const char*> shown[] = {
        {first->titleLabel(), "张伟"},
        {first->title2Label(), "100100"},
        {first->title3Label(), "2013001200"},
        {first->title4Label(), "第一食堂服务台"},
        {first->title5Label(), "捡卡人: 李老师"},
        {first->title6Label(), "kafu00@lanyi.edu.cn"},
        {first->title7Label(), "0571-88611200"},
        {first->title8Label(), "第一食堂服务台"},
    };
    for (const auto& [label, text] : shown)
        EXPECT_EQ(label->text(), text);

    // Ten rows of 134 put the load-more row 1340 points down, well below the window, so it is
    // fetched by index path before the driver taps its text.
    ASSERT_TRUE(cellAt<platform::TableViewCell>({1, 0}));
    drive("tap \"加载更多\"\nexpect \"加载中...\"");
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 13; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(table()->numberOfRowsInSection(0), 13);
    ASSERT_TRUE(cellAt<platform::TableViewCell>({1, 0}));
    drive("tap \"加载更多\"\nwait \"没有更多数据\"");
    ASSERT_TRUE(cellAt<oscava::SeizedCell>({0, 0}));
    drive("tap \"张伟\""); // a card does nothing
    // Pages 2 and 3 come from the two taps on the load-more row; the tap on a card adds no
    // request.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(FoundCardRowTest, FinderLineSaysNoneWithoutAFinder) {
    // A missing field, null, empty text and the text "nil" all count as no finder. A number is not
    // rejected but written out, so 7 ends the line as "7".
    const std::pair<json, const char*> cases[] = {
        {json::object(), "捡卡人: 无"},
        {json{{"ToName", nullptr}}, "捡卡人: 无"},
        {json{{"ToName", ""}}, "捡卡人: 无"},
        {json{{"ToName", "nil"}}, "捡卡人: 无"},
        {json{{"ToName", "李老师"}}, "捡卡人: 李老师"},
        {json{{"ToName", 7}}, "捡卡人: 7"},
    };
    for (const auto& [fields, expected] : cases)
        EXPECT_EQ(oscava::NfixCard_ContentViewController::finderText(
                      oscava::ClassUtils::getModel<oscava::NFixCardModel>(fields)),
                  expected)
            << fields.dump();
}

TEST_F(FoundCardsTest, EmptyListAndFailures) {
    struct Case {
        const char* name;
        std::function<Reply()> reply;
        std::vector<const char*> shown;
        // Whether @faildImage must be up. It belongs to a first page that failed to load, not to a
        // reply that merely lists no cards.
        bool retry;
    };
    // The body is valid JSON with an empty list, but it is cut off after 2, so the screen must
    // report a failed load and not an empty one.
    const auto dropped = [] {
        Reply reply = Reply::text("{\"obj\":[]}");
        reply.cutAfter = 2;
        return reply;
    };
    const Case cases[] = {
        {"no cards",
         [] { return Reply::json(R"({"success":1,"obj":[]})"); },
         {"没有更多数据", "没有您要查询的记录"},
         false},
        {"obj of the wrong kind",
         [] { return Reply::json(R"({"success":1,"obj":"none"})"); },
         {"没有您要查询的记录"},
         false},
        {"service down", dropped, {"数据加载失败"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is held until the screen is open and released just before the waits, so the
        // banner cannot come up before the test looks for it.
        card.on(kFoundCards, held(c.reply));
        auto* screen = open();
        ASSERT_TRUE(screen);
        releaseHeld();
        for (const char* text : c.shown)
            ASSERT_TRUE(waitForShown(text)) << text;
        drive(c.retry ? "expect @faildImage" : "expect-not @faildImage");
        EXPECT_EQ(screen->pageNumber(), 1);
        EXPECT_EQ(table()->numberOfRowsInSection(1), 0) << "no load-more row without cards";
        screen->dataIsLoaded(); // nothing listed: load more does nothing
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(FoundCardsTest, AFailedLaterPageKeepsTheCardsAndAsksTheSamePageAgain) {
    int calls = 0;
    // Calls are counted rather than pages, because page 2 has to fail the first time and be
    // answered the second time.
    card.on(kFoundCards, [&calls](const test::RecordedRequest& request) {
        ++calls;
        if (calls == 2) {
            Reply reply = Reply::text("{}");
            reply.cutAfter = 1;
            return reply;
        }
        const json card = {{"FromName", "张伟"}, {"ToName", "nil"}};
        return Reply::json(json{{"success", 1},
                                {"obj", json::array({card, card})},
                                {"msg", request.field("pageIndex").value_or("")}}
                               .dump());
    });
    auto* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 2; }));
    screen->dataIsLoaded();
    ASSERT_TRUE(waitForShown("数据加载失败"));
    // With two cards already listed, a failure shows only the banner. The picture would stand in
    // for a list that is still there.
    drive("expect-not @faildImage");
    EXPECT_EQ(screen->dataArray().size(), 2u);
    EXPECT_EQ(screen->mString(), "加载更多");
    screen->dataIsLoaded();
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 4; }));
    // The failed page did not advance the page number, so the next call asks for 2 again and its
    // two cards bring the total to four.
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "2"}));
}

TEST_F(FoundCardsTest, OpeningAgainStartsAtTheFirstPage) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 10; }));
    screen->dataIsLoaded();
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 13; }));
    drive("tap @backButton");
    platform::UIDriver::settle();
    // Forgets the pages of the first visit, so the list checked at the end belongs to the second
    // opening alone.
    card.clearRequests();
    drive("tap \"拾卡信息\"");
    platform::UIDriver::settle();
    // The first screen has left the stack, so its plain pointer must not be used any more; the new
    // screen is taken from the top.
    auto* again = dynamic_cast<oscava::NfixCard_ContentViewController*>(top());
    ASSERT_TRUE(again);
    ASSERT_TRUE(waitFor([&] { return again->dataArray().size() == 10; }));
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"}));
}

} // namespace
