#include "tests/alumni/DonationFixture.h"

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/PXUtil.h"
#include "app/alumni/MyDonateCell.h"
#include "app/alumni/MyDonateViewController.h"
#include "app/base/PullRefreshBands.h"
#include "app/model/PayOrder.h"
#include "app/state/GlobalSetting.h"
#include "app/ui/Dialog.h"
#include "platform/PaymentService.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tools/standin/DonationService.h"

#include <gtest/gtest.h>

using json = nlohmann::json;

namespace test {
namespace {

class MyDonateScreenTest : public DonationFixture {
protected:
    MyDonateViewController& openLoaded(std::size_t rows) {
        auto& screen = openRecords();
        EXPECT_TRUE(waitFor([&] { return screen.tableData().size() == rows; }))
            << screen.tableData().size();
        return screen;
    }
    std::string topLine() const {
        auto label = std::dynamic_pointer_cast<platform::Label>(driver->find("@topLabel"));
        return label ? label->text() : "(none)";
    }
    // The pieces of the totals line drawn in the accent colour.
    std::vector<std::string> colouredParts() const {
        std::vector<std::string> parts;
        auto label = std::dynamic_pointer_cast<platform::Label>(driver->find("@topLabel"));
        if (!label)
            return parts;
        for (const auto& range : label->coloredRanges()) {
            EXPECT_EQ(range.color, platform::Color::fromRGB(32, 148, 174));
            const auto start = static_cast<std::uint32_t>(range.start);
            const auto end = static_cast<std::uint32_t>(range.start + range.length);
            parts.push_back(PXUtil::prefixUtf16(label->text(), end)
                                .substr(PXUtil::prefixUtf16(label->text(), start).size()));
        }
        return parts;
    }
    std::vector<json> pageRequests() const {
        std::vector<json> bodies;
        for (const auto& request : requestsTo("/donate/queryDonateList"))
            bodies.push_back(ownFields(request));
        return bodies;
    }
    bool loadMoreAndWait(MyDonateViewController& screen, std::size_t requests) {
        screen.loadMoreDataToTable();
        return waitFor([&] { return pageRequests().size() == requests && !screen.isLoading(); });
    }
};

json page(const json& total, json donates) {
    json item = {{"donates", std::move(donates)}};
    if (!total.is_null())
        item["total"] = total;
    return {{"success", 1}, {"items", json::array({item})}};
}

TEST_F(MyDonateScreenTest, PagesOfFifteenWithTheTotalsOfTheDonor) {
    struct Case {
        const char* name;
        const char* account;
        const char* userId;
        std::size_t firstPage, all;
        const char* totals;
    };
    const Case cases[] = {
        {"signed in", "2010110101", "10001", 15, 18, "至今已捐出15笔善款，金额1935元"},
        {"signed out", "", "1", 4, 4, "匿名用户至今已捐出3笔善款，金额255.2元"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (*c.account)
            signInAs(c.account);
        m_main.clearRequests();
        auto& screen = openLoaded(c.firstPage);
        EXPECT_EQ(screen.title(), "我的捐赠");
        EXPECT_EQ(topLine(), c.totals);
        ASSERT_EQ(pageRequests().size(), 1u);
        EXPECT_EQ(pageRequests()[0],
                  (json{{"userId", c.userId}, {"pageIndex", "1"}, {"pageSize", "15"}}))
            << pageRequests()[0];
        // Newest first: an unpaid donation at the top.
        drive("expect \"等待付款\"\nexpect \"您已成功捐出善款\"");

        ASSERT_TRUE(loadMoreAndWait(screen, 2));
        EXPECT_EQ(pageRequests()[1].value("pageIndex", ""), "2");
        EXPECT_EQ(screen.tableData().size(), c.all);
        Dialog::hideSimpleToast();
        ASSERT_TRUE(loadMoreAndWait(screen, 3));
        EXPECT_EQ(pageRequests()[2].value("pageIndex", ""), "3");
        EXPECT_EQ(toast(), "暂无新数据");
        EXPECT_EQ(screen.tableData().size(), c.all);
        drive("back");
        gSetting().setLoginUser(nullptr);
    }
}

TEST_F(MyDonateScreenTest, TheLastDonationScrollsIntoSightWithTheLoadMoreBandBelowIt) {
    signInAs("2010110101");
    auto& screen = openLoaded(15);
    const auto& table = *screen.tableView();
    const platform::Rect shown = screen.view()->convertRect(screen.view()->bounds(), nullptr);
    EXPECT_LE(table.convertRect(table.bounds(), nullptr).maxY(), shown.maxY())
        << "the list ends inside its screen";
    // Dragged to the end and let go short of a load-more: the last row in sight, the band
    // right below it.
    ASSERT_TRUE(waitFor([&] { return !screen.isLoading(); }));
    const double end = table.contentSize().height - table.bounds().height;
    drive("scroll @tableView 0 -" + std::to_string(static_cast<int>(end)));
    EXPECT_FALSE(screen.isLoading());
    const int rows = static_cast<int>(screen.tableData().size());
    const platform::Rect last = table.rectForRowAtIndexPath({0, rows - 1});
    const platform::Rect lastOnScreen = table.convertRect(last, nullptr);
    EXPECT_LE(lastOnScreen.maxY(), shown.maxY());
    EXPECT_LE(lastOnScreen.maxY(), table.convertRect(table.bounds(), nullptr).maxY());
    EXPECT_GE(lastOnScreen.y, shown.y);
    const auto& footer = *screen.bands().footer();
    EXPECT_EQ(footer.frame().y, last.maxY());
    for (int row = 0; row < rows; ++row)
        EXPECT_LE(table.rectForRowAtIndexPath({0, row}).maxY(), footer.frame().y) << row;
}

TEST_F(MyDonateScreenTest, TotalsLineReadsZeroForWhatIsMissing) {
    const json donation = {
        {"donorId", 1}, {"totalFee", "10.00"}, {"tradeStatus", "2"}, {"gmtCreate", "not a time"}};
    struct Case {
        const char* name;
        json reply;
        const char* totals;
        std::vector<std::string> coloured; // the count and the amount
    };
    const Case cases[] = {
        {"no total", page(nullptr, {donation}), "至今已捐出0笔善款，金额0元", {"0", "0"}},
        {"empty total", page(json::object(), {donation}), "至今已捐出0笔善款，金额0元", {"0", "0"}},
        {"count 0, a fee",
         page({{"totalCount", 0}, {"totalFee", 12}}, {donation}),
         "至今已捐出0笔善款，金额0元",
         {"0", "0"}},
        {"numbers as text",
         page({{"totalCount", "12"}, {"totalFee", "30.5"}}, {donation}),
         "至今已捐出12笔善款，金额30.5元",
         {"12", "30.5"}},
    };
    signInAs("2010110101");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/donate/queryDonateList", c.reply);
        openLoaded(1);
        EXPECT_EQ(topLine(), c.totals);
        EXPECT_EQ(colouredParts(), c.coloured);
        drive("back");
    }
}

TEST_F(MyDonateScreenTest, AFailedLoadMoreAsksForTheSamePageAgain) {
    signInAs("2010110101");
    auto& screen = openLoaded(15);
    reply("/donate/queryDonateList", {{"success", 0}, {"msg", "服务器繁忙"}});
    ASSERT_TRUE(loadMoreAndWait(screen, 2));
    EXPECT_TRUE(waitForToast("服务器繁忙"));
    EXPECT_EQ(screen.tableData().size(), 15u);
    standin::DonationService::install(m_main);
    ASSERT_TRUE(loadMoreAndWait(screen, 3));
    EXPECT_EQ(pageRequests()[2].value("pageIndex", ""), "2");
    EXPECT_EQ(screen.tableData().size(), 18u);
}

TEST_F(MyDonateScreenTest, APageOfTheWrongShapeIsNoPageNotTheReplysText) {
    signInAs("2010110101");
    auto& screen = openLoaded(15);
    const json shapes[] = {{{"success", 1}, {"items", {{"donates", json::array()}}}},
                           {{"success", 1}, {"items", "15"}}};
    for (const json& shape : shapes) {
        SCOPED_TRACE(shape.dump());
        Dialog::hideSimpleToast();
        reply("/donate/queryDonateList", shape);
        const auto asked = pageRequests().size();
        screen.refreshTable();
        ASSERT_TRUE(waitFor([&] { return pageRequests().size() > asked; }));
        EXPECT_TRUE(waitFor([] { return toast() == "暂无新数据"; })) << toast();
        EXPECT_TRUE(waitFor([&] { return !screen.bands().isLoading(); }));
        EXPECT_EQ(screen.tableData().size(), 15u);
    }
}

TEST_F(MyDonateScreenTest, AnUnpaidDonationIsPaidAgainAndTheRecordsReload) {
    signInAs("2010110101");
    auto& screen = openLoaded(15);
    const auto unpaid = screen.tableData().front();
    ASSERT_EQ(unpaid->tradeStatus(), "1");
    const auto paid = screen.tableData()[2];
    ASSERT_NE(paid->tradeStatus(), "1");
    auto& payments = platform::PaymentService::defaultService();

    screen.didSelectRowAtIndexPath(*screen.tableView(), {0, 2});
    platform::UIDriver::settle();
    EXPECT_TRUE(payments.payments().empty()) << "a paid donation is not paid again";
    EXPECT_FALSE(screen.canEditRowAtIndexPath(*screen.tableView(), {0, 2}));

    m_main.clearRequests();
    drive("tap \"等待付款\"");
    ASSERT_TRUE(waitFor([&] { return !thankYou().empty(); }));
    ASSERT_EQ(payments.payments().size(), 1u);
    EXPECT_NE(
        payments.payments()[0].orderString.find("&out_trade_no=\"" + unpaid->outTradeNo() + "\"&"),
        std::string::npos);
    EXPECT_EQ(thankYou().front(), "") << "no donor line for an unpaid order";
    EXPECT_TRUE(waitFor([&] { return pageRequests().size() == 1; })) << "REFRESH reloads";
    EXPECT_EQ(pageRequests()[0].value("pageIndex", ""), "1");

    // A payment that does not go through leaves the list alone.
    answerPayments("6001");
    EXPECT_TRUE(touchOutsidePopup());
    m_main.clearRequests();
    drive("tap \"等待付款\"");
    EXPECT_TRUE(waitForToast("操作已经取消！"));
    platform::UIDriver::settle();
    EXPECT_TRUE(pageRequests().empty());
}

TEST_F(MyDonateScreenTest, DeletingRemovesTheRowAtOnceAndARefusalBringsItBack) {
    signInAs("2010110101");
    auto& screen = openLoaded(15);
    auto& table = *screen.tableView();
    const auto first = screen.tableData()[0];
    const auto second = screen.tableData()[1];
    ASSERT_TRUE(screen.canEditRowAtIndexPath(table, {0, 0}));

    screen.commitEditingStyle(table, platform::TableViewCellEditingStyle::Delete, {0, 0});
    EXPECT_EQ(screen.tableData().size(), 14u) << "gone before the reply";
    EXPECT_TRUE(waitForToast("删除成功！"));
    const auto deletes = requestsTo("/donate/deleteDonate");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(ownFields(deletes[0]), (json{{"userId", "10001"}, {"donorId", first->donorId()}}));

    reply("/donate/deleteDonate", {{"success", 0}, {"msg", "删除失败"}});
    screen.commitEditingStyle(table, platform::TableViewCellEditingStyle::Delete, {0, 0});
    EXPECT_EQ(screen.tableData().size(), 13u);
    EXPECT_TRUE(waitForToast("删除失败"));
    ASSERT_EQ(screen.tableData().size(), 14u);
    EXPECT_EQ(screen.tableData()[0], second) << "back where it was";
}

} // namespace
} // namespace test
