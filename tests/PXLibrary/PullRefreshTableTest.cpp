/*
 * Drives a pull-to-refresh table through its whole cycle without a network. A test starts a load
 * by calling the list or dragging its table, then plays the server by handing the list a
 * NetworkHeader through networkFinished or networkFailed. The list updates its rows, page number
 * and pull views, and reports to Host, which keeps what it was told. A started load stays open
 * until that reply is given, so a test that starts one must answer it before the next can begin.
 */
#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXCacheManager.h"
#include "PXLibrary/PXTableCell.h"
#include "PXLibrary/PXTableController.h"
#include "PXLibrary/PictureFailures.h"
#include "PXLibrary/PullRefreshView.h"
#include "platform/RunLoop.h"
#include "tests/support/ScreenTest.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Every row is 44 high, the number behind the footer position and row rectangle checked below.
class Row final : public PXTableBean {
public:
    explicit Row(std::string name) : m_name(std::move(name)) {}
    void countHeight() override { setHeight(44); }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

class RowCell final : public PXTableCell {
public:
    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override {
        // The base class gets the bean first, since the cell is later asked for it through
        // tablebean(). A bean of another type leaves the label as it was.
        PXTableCell::reloadContent(bean);
        if (auto row = std::dynamic_pointer_cast<Row>(bean))
            textLabel()->setText(row->name());
    }
};

// The list under test, with loads that send nothing. Both actions count their calls and return
// true as if a request had gone out, which leaves the list busy until the test delivers a reply.
class RowList final : public PXTableController {
public:
    int refreshes = 0;
    int mores = 0;
    bool refreshAction() override {
        ++refreshes;
        return true;
    }
    bool moreAction() override {
        ++mores;
        return true;
    }

protected:
    void viewDidLoad() override {
        PXTableController::viewDidLoad();
        // Must be the name under which the fixture registers its layout, or the table finds no
        // cell to draw.
        setCellNibName("TestRowCell");
    }
};

// Keeps each outcome in order, true for a finished load and false for a failed one, and each row
// tapped.
class Host final : public PXTableDelegate {
public:
    std::vector<bool> loads;
    std::vector<std::shared_ptr<PXTableBean>> selected;
    void LoadDone(PXTableController&, bool LoadDone, const std::any&) override {
        loads.push_back(LoadDone);
    }
    void DidSelectItem(PXTableController&, const std::shared_ptr<PXTableBean>& item,
                       IndexPath) override {
        selected.push_back(item);
    }
};

// Rows are named by the prefix and their place within this reply, counting from 0, so a second
// page holds "more-0" and not "more-20".
std::shared_ptr<NetworkHeader> rowsReply(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<Row>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(std::make_shared<Row>(prefix + std::to_string(i)));
    auto header = std::make_shared<NetworkHeader>();
    header->setReqType(104);
    header->setDataList(std::move(rows));
    return header;
}

std::string rowName(const PXTableController& list, std::size_t index) {
    // The unchecked cast relies on every bean in these tests coming from rowsReply. An index out
    // of range throws.
    return std::static_pointer_cast<Row>(list.tableDatas().at(index))->name();
}

class PullRefreshTableTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The layout holds a plain view before the cell, so the list has to pick the cell out by
        // type and not take the first view. The registration comes before the list is shown, since
        // drawing rows needs it.
        LayoutFactory::add("TestRowCell", [](LayoutOwner*) {
            return std::vector<std::shared_ptr<View>>{std::make_shared<View>(),
                                                      std::make_shared<RowCell>()};
        });
        list = std::make_shared<RowList>();
        list->setDelg(&host);
        window->setRootViewController(list);
        UIDriver::settle();
    }
    void TearDown() override {
        // The list goes before the base class takes the screen down.
        list.reset();
        ScreenTest::TearDown();
    }
    // A refresh or load-more answered with count rows.
    void load(bool more, int count) {
        // A failed assertion here leaves this helper but not the calling test, which goes on to
        // its own checks.
        ASSERT_TRUE(more ? list->more() : list->refresh());
        list->networkFinished(rowsReply(more ? "more-" : "row-", count));
        UIDriver::settle();
    }

    // The list is given the address of host, so host is declared first and is destroyed last.
    Host host;
    std::shared_ptr<RowList> list;
};

TEST_F(PullRefreshTableTest, LoadedListStartsOnPageOneWithOnlyTheHeaderShown) {
    EXPECT_EQ(list->page(), 1u);
    EXPECT_FALSE(list->isReloading());
    EXPECT_FALSE(list->isMoreing());
    EXPECT_FALSE(list->refreshHeaderView()->isHidden());
    EXPECT_TRUE(list->refreshFooterView()->isHidden());
    EXPECT_EQ(list->refreshHeaderView()->statusLabel()->text(), "下拉刷新...");
    EXPECT_EQ(list->refreshHeaderView()->lastUpdatedLabel()->text(), "0 分钟前更新");
    // The list keeps a table of its own in the shared cache while it lives.
    EXPECT_TRUE(PXCacheManager::sharedInstance().getObject(list->cacheKey(), 5));
    // The key is copied while the list is alive. The window holds the list too, so it has to let
    // go before the reset can destroy it.
    const std::string key = list->cacheKey();
    window->setRootViewController(nullptr);
    list.reset();
    EXPECT_FALSE(PXCacheManager::sharedInstance().getObject(key, 5));
}

// The page is the row count divided by pagemax, rounded down, plus 1: 25 rows at 20 give 2, 19
// rows give 1, and 98 rows at 1 give 99. With pagemax 0 the result is that of 20, as 40 rows lead
// to page 3.
TEST_F(PullRefreshTableTest, PagesFollowTheRowCountAndShortPagesEndLoadingMore) {
    struct Case {
        std::uint32_t pagemax;
        std::vector<int> replies; // the first a refresh, the others load-mores
        std::uint32_t page;
        bool moreable;
    };
    const std::vector<Case> cases =
        {
            {20, {20}, 2, true},   {20, {20, 5}, 2, false}, {0, {20, 20}, 3, true},
            {20, {19}, 1, false},  {20, {0}, 1, false},     {1, {98}, 99, true},
            {1, {99}, 100, false}, // the reply that brings the page to 100 ends loading more
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pagemax " << c.pagemax << ", first " << c.replies[0]
                                        << ", replies " << c.replies.size());
        list->setPagemax(c.pagemax);
        int rows = 0;
        // The list is reused from case to case. The first reply of each is a refresh, which
        // replaces the rows and starts the page count anew.
        for (std::size_t i = 0; i < c.replies.size(); ++i) {
            load(i > 0, c.replies[i]);
            rows += c.replies[i];
        }
        EXPECT_EQ(list->tableDatas().size(), std::size_t(rows));
        EXPECT_EQ(list->page(), c.page);
        EXPECT_EQ(list->moreable(), c.moreable);
        EXPECT_EQ(list->refreshFooterView()->isHidden(), !c.moreable);
        EXPECT_FALSE(list->isReloading() || list->isMoreing());
    }
}

TEST_F(PullRefreshTableTest, RefreshReplacesRowsLoadMoreAppendsAndOtherDataCountsAsNoRows) {
    list->setPagemax(20);
    load(false, 20);
    load(true, 5);
    ASSERT_EQ(list->tableDatas().size(), 25u);
    EXPECT_EQ(rowName(*list, 19), "row-19");
    EXPECT_EQ(rowName(*list, 20), "more-0");
    // Indexes run on across replies: the fifth row of the second one is 20 + 4 = 24.
    EXPECT_EQ(list->tableDatas()[24]->idx(), 24u);
    // The footer sits right below the last row.
    EXPECT_EQ(list->refreshFooterView()->frame().y, 25 * 44);

    load(false, 3);
    ASSERT_EQ(list->tableDatas().size(), 3u);
    EXPECT_EQ(rowName(*list, 0), "row-0");

    // A JSON object, a text and an empty value hold no rows, so each leaves an empty list on page
    // 1 with nothing more to load.
    for (const auto& data :
         {std::any(nlohmann::json{{"items", 1}}), std::any(std::string("文本")), std::any()}) {
        ASSERT_TRUE(list->refresh());
        auto header = std::make_shared<NetworkHeader>();
        header->setData(data);
        list->networkFinished(header);
        EXPECT_TRUE(list->tableDatas().empty());
        EXPECT_FALSE(list->moreable());
        EXPECT_EQ(list->page(), 1u);
    }
    // Three loads with rows and three without make six reports, all of them true: data that holds
    // no rows still counts as a finished load.
    EXPECT_EQ(host.loads, std::vector<bool>(6, true));
}

TEST_F(PullRefreshTableTest, BusyListRefusesAndFailuresKeepThePage) {
    list->setPagemax(20);
    ASSERT_TRUE(list->refresh());
    // Refused before refreshAction is reached, which is why the count stays at 1.
    EXPECT_FALSE(list->refresh());
    EXPECT_EQ(list->refreshes, 1);
    list->networkFinished(rowsReply("row-", 20));

    ASSERT_TRUE(list->more());
    EXPECT_FALSE(list->more());
    // Loading more blocks a refresh as well, and the header is hidden meanwhile. The failure below
    // brings it back.
    EXPECT_FALSE(list->refresh());
    EXPECT_TRUE(list->refreshHeaderView()->isHidden());
    auto failure = std::make_shared<NetworkHeader>();
    failure->setReqType(104);
    failure->setData(std::string("网络连接失败，请检查网络设置！"));
    list->networkFailed(failure);
    // Page 2 comes from the first 20 rows. A failed load leaves it there, so the same page can be
    // asked for again.
    EXPECT_EQ(list->page(), 2u);
    EXPECT_TRUE(list->moreable());
    EXPECT_FALSE(list->refreshFooterView()->isHidden());
    EXPECT_FALSE(list->refreshHeaderView()->isHidden());
    EXPECT_FALSE(list->isMoreing());
    // A picture download's failure is not the list's.
    auto picture = std::make_shared<NetworkHeader>();
    picture->setReqType(NetworkHeader::kDownload);
    list->networkFailed(picture);
    // One finished refresh and one failed load-more; the failed download adds no third entry.
    EXPECT_EQ(host.loads, (std::vector<bool>{true, false}));
}

TEST_F(PullRefreshTableTest, PullingPastTheThresholdStartsARefreshOrALoadMore) {
    list->setPagemax(20);
    auto table = list->tableView();
    // A pull of 40 stays below the threshold and one of 120 passes it.
    table->dragBy({0, 40});
    UIDriver::settle();
    EXPECT_EQ(list->refreshes, 0);

    table->dragBy({0, 120});
    // Checked before settling: the load starts with the drag and does not wait for the scroll
    // back.
    EXPECT_EQ(list->refreshes, 1);
    EXPECT_EQ(list->refreshHeaderView()->statusLabel()->text(), "正在刷新...");
    EXPECT_TRUE(list->refreshHeaderView()->arrowView()->isHidden());
    UIDriver::settle();
    // The band stays open as an inset until the reply arrives, and then the inset returns to 0.
    EXPECT_EQ(table->contentInset().top, PullRefreshView::kLoadingBand);

    list->networkFinished(rowsReply("row-", 20));
    UIDriver::settle();
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_EQ(list->refreshHeaderView()->statusLabel()->text(), "下拉刷新...");
    ASSERT_FALSE(list->refreshFooterView()->isHidden());

    // The largest offset the content allows. Starting from there, a drag by a negative amount
    // pulls past the last row and so reaches the footer.
    const double end = table->contentSize().height - table->frame().height;
    table->setContentOffset({0, end});
    table->dragBy({0, -120});
    EXPECT_EQ(list->mores, 1);
    EXPECT_EQ(list->refreshFooterView()->statusLabel()->text(), "正在载入...");
    UIDriver::settle();
    EXPECT_EQ(table->contentInset().bottom, PullRefreshView::kLoadingBand);
}

// Pulled to refresh, the list asks anew for the pictures that failed; a short pull or a load of
// more rows does not.
TEST_F(PullRefreshTableTest, APullToRefreshAsksAnewForFailedPictures) {
    list->setPagemax(20);
    load(false, 20);
    auto& failures = PictureFailures::shared();
    const std::string picture = "http://127.0.0.1:9/gone.png";
    // Recorded under the current round, so the address counts as failed until something clears it.
    failures.failed(picture, failures.round());
    auto table = list->tableView();
    const double end = table->contentSize().height - table->frame().height;
    table->setContentOffset({0, end});
    table->dragBy({0, -120});
    ASSERT_EQ(list->mores, 1);
    EXPECT_TRUE(failures.hasFailed(picture));
    // The load-more has to end first, since a busy list would refuse the pull below.
    list->networkFinished(rowsReply("more-", 20));
    UIDriver::settle();

    table->setContentOffset({0, 0});
    // The first load already counted as a refresh, so the check below compares with this number
    // and not with 1.
    const int refreshes = list->refreshes;
    table->dragBy({0, 40});
    EXPECT_TRUE(failures.hasFailed(picture));
    table->dragBy({0, 120});
    ASSERT_EQ(list->refreshes, refreshes + 1);
    EXPECT_FALSE(failures.hasFailed(picture));
}

// The header is opened and closed directly, without the list, so that the moment of closing can be
// chosen.
TEST_F(PullRefreshTableTest, ABandOpenedForALoadClosesWhateverTheReplysTimingAgainstItsOpening) {
    // Animations at their own pace: the reply lands before, during or after the opening scroll.
    RunLoop::setTimeScale(1);
    load(false, 3);
    auto table = list->tableView();
    auto header = list->refreshHeaderView();
    struct Case {
        const char* name;
        std::function<bool()> replyWhen;
    };
    // The first condition holds at once, so closing follows opening with no wait. The second waits
    // for an offset strictly between 0 and -60, a scroll caught midway. The third lets the
    // animation finish first.
    const Case cases[] = {
        {"before the scroll moved", [] { return true; }},
        {"while it moves",
         [&] { return table->contentOffset().y < 0 && table->contentOffset().y > -60; }},
        {"after it ended",
         [] {
             UIDriver::settle();
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        header->startLoading(*table);
        ASSERT_TRUE(waitFor(c.replyWhen, 5));
        header->finishLoading(*table);
        UIDriver::settle();
        // Offset and inset must both be back at 0; either one left over would keep the band
        // visible, which the script line checks on the screen itself.
        EXPECT_EQ(table->contentOffset().y, 0);
        EXPECT_EQ(table->contentInset().top, 0);
        EXPECT_TRUE(run("expect-not \"下拉刷新...\"").ok);
        EXPECT_EQ(header->state(), PullRefreshState::Normal);
    }
}

TEST_F(PullRefreshTableTest, RowsAreDrawnByFreshCellsAndTapsGoToTheHost) {
    load(false, 3);
    auto table = list->tableView();
    // The cast succeeds only if the row was built from the registered layout.
    auto cell = std::dynamic_pointer_cast<RowCell>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->tablebean(), list->tableDatas()[1]);
    EXPECT_EQ(cell->textLabel()->text(), "row-1");
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height, 44);

    ASSERT_TRUE(run("tap \"row-2\"").ok);
    ASSERT_EQ(host.selected.size(), 1u);
    EXPECT_EQ(host.selected[0], list->tableDatas()[2]);
    // A tap is reported and then the selection is cleared, so the row does not stay marked.
    EXPECT_FALSE(table->indexPathForSelectedRow());

    // Without a cell layout the rows stay blank.
    list->setCellNibName("");
    // Cells already drawn keep their content, so the table has to build its rows again for the
    // change to show.
    table->reloadData();
    UIDriver::settle();
    EXPECT_FALSE(std::dynamic_pointer_cast<RowCell>(table->cellForRowAtIndexPath({0, 0})));
}

TEST(RefreshTableHeaderViewTest, LastUpdatedLineCountsWholeMinutesHoursOrDays) {
    // Units are rounded down and change exactly at 3600 and 86400: 3599 / 60 gives 59 minutes and
    // 86399 / 3600 gives 23 hours. A negative age, as after a clock change, reads as 0 minutes.
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0 分钟前更新"},      {3599, "59 分钟前更新"}, {3600, "1 小时前更新"},
        {86399, "23 小时前更新"}, {86400, "1 天前更新"},   {-5, "0 分钟前更新"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(RefreshTableHeaderView::lastUpdatedText(seconds), text) << seconds;
}

} // namespace
