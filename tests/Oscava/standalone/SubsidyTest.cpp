/*
 * Drives the subsidy list through its paging, its empty and failed first page, and the formatting
 * of single records. The screen tests push the controller themselves, let the card service answer
 * and then compare both the rows and the page numbers that were requested. The record test needs
 * no screen, because fillCell is static and takes a cell and a model.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/standalone/AllSubsidyTrjnViewController.h"
#include "Oscava/records/ClassUtils.h"
#include "Oscava/standalone/GlideCell.h"

using nlohmann::json;
using test::Reply;

namespace {

const char* const kSubsidies = "/Api/Card/GetAllSubsidyTrjn";

class SubsidyTest : public CardScreenTest {
protected:
    // No tile opens the screen: it is pushed after the home menu stored the card number.
    oscava::AllSubsidyTrjnViewController* open() {
        enter();
        EXPECT_TRUE(waitFor([] { return stored("account").has_value(); }));
        auto screen = std::make_shared<oscava::AllSubsidyTrjnViewController>();
        stack()->pushViewController(screen, false);
        platform::UIDriver::settle();
        return screen.get();
    }
    // A request without a page number is listed as "?", so it shows up as a mismatch in the
    // comparison instead of throwing here.
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        for (const auto& request : requestsTo(kSubsidies))
            pages.push_back(request.field("pageIndex").value_or("?"));
        return pages;
    }
};

// 13 subsidies: a page of 10, a page of 3, then the end.
TEST_F(SubsidyTest, PagesOfTenUntilTheEnd) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("expect \"补助流水\"");
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 10; }));
    const auto first = requestsTo(kSubsidies).at(0);
    // Comparing whole maps also catches a field too many, which separate checks by name would
    // miss.
    EXPECT_EQ((std::map<std::string, std::string>{first.form.begin(), first.form.end()}),
              (std::map<std::string, std::string>{
                  {"account", "100237"},
                  {"pageIndex", "1"},
                  {"pageSize", "10"},
                  {"iPlanetDirectoryPro", standin::CardService::kToken}}));
    auto cell = cellAt<oscava::GlideCell>({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->title3Label()->text(), "100237-2");
    EXPECT_EQ(table()->rectForRowAtIndexPath({0, 0}).height, 113);
    // Both calls come before page 2 is in. The list of pages at the end holds "2" once, which
    // proves that the second call was dropped.
    screen->dataIsLoaded();
    screen->dataIsLoaded(); // page 2 on its way: nothing more
    ASSERT_TRUE(waitFor([&] { return screen->dataArray().size() == 13; }));
    ASSERT_TRUE(cellAt<platform::TableViewCell>({1, 0}));
    drive("tap \"加载更多\"");
    ASSERT_TRUE(waitForShown("没有更多数据"));
    // The empty page 3 does not count, so the number falls back to 2. The further call below must
    // not ask for page 3 again.
    EXPECT_EQ(screen->pageNumber(), 2);
    screen->dataIsLoaded();
    platform::UIDriver::settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(SubsidyTest, EmptyFirstPageAndFailure) {
    // The reply is held until the push has settled, so that the short-lived banners are still
    // there to be found.
    card.on(kSubsidies, held([] { return Reply::json(R"({"success":1,"obj":[]})"); }));
    auto* screen = open();
    ASSERT_TRUE(screen);
    releaseHeld();
    ASSERT_TRUE(waitForShown("没有您要查询的记录"));
    ASSERT_TRUE(waitForShown("没有更多数据"));
    EXPECT_EQ(screen->pageNumber(), 1);
    // With no records there is no row to load more either.
    EXPECT_EQ(table()->numberOfRowsInSection(1), 0);
    opener->dismissViewController(false);
    platform::UIDriver::settle();

    card.on(kSubsidies, held([] { return dropped(); }));
    screen = open();
    releaseHeld();
    ASSERT_TRUE(waitForShown("数据加载失败"));
    drive("expect @faildImage");
}

TEST(SubsidyRowTest, RecordsAsTheCellShowsThem) {
    struct Case {
        json record;
        const char* year;
        const char* monthDay;
        const char* amount;
    };
    // Amounts are in hundredths and may come as number or text: 1050 gives 10.50, and the
    // twelve-digit one would overflow 32 bits. An empty or absent amount reads as zero. Date parts
    // keep their digits, so 2014/6/3 gives 6/3, and a bare year leaves the month and day blank.
    const Case cases[] = {
        {{{"JndateTime", "2014-06-28 09:00:00"}, {"SubAmt", 1050}, {"Subjnstatus", "3"}},
         "2014",
         "06/28",
         "¥10.50"},
        {{{"JndateTime", "2014/6/3"}, {"SubAmt", ""}, {"Subjnstatus", 1}}, "2014", "6/3", "¥0.00"},
        {{{"JndateTime", "2014"}, {"SubAmt", "123456789012"}, {"Subjnstatus", 3}},
         "2014",
         "",
         "¥1234567890.12"},
        {json::object(), "", "", "¥0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.dump());
        oscava::GlideCell cell("GlideCell");
        oscava::AllSubsidyTrjnViewController::fillCell(
            cell, oscava::ClassUtils::getModel<oscava::SubsidyTrjnModel>(c.record));
        EXPECT_EQ(cell.titleLabel()->text(), c.year);
        EXPECT_EQ(cell.title2Label()->text(), c.monthDay);
        EXPECT_EQ(cell.title7Label()->text(), c.amount);
    }
}

} // namespace
