#include "tests/support/ScreenTest.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXTableCell.h"
#include "app/api/CVNetworkManager.h"
#include "app/base/CVBaseTableController.h"
#include "app/model/DepPage.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/Barriers.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/StandinNetwork.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <mutex>
#include <string>

using namespace platform;

namespace {

class DepartmentCell final : public PXTableCell {
public:
    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override {
        PXTableCell::reloadContent(bean);
        // A bean of another type leaves the label as it is.
        if (auto department = std::dynamic_pointer_cast<DepPage>(bean))
            textLabel()->setText(department->name());
    }
};

// The yellow book's departments, a page per request.
class DepartmentList final : public CVBaseTableController {
public:
    bool refreshAction() override { return send(); }
    bool moreAction() override { return send(); }

protected:
    void viewDidLoad() override {
        CVBaseTableController::viewDidLoad();
        // Must equal the name that the fixture registers with LayoutFactory, as the row cells are
        // made from it.
        setCellNibName("TestDepartmentCell");
    }

private:
    // Keeps the header with the controller, where it stands for the running request and can be
    // cancelled. False means that the manager gave no header, so no load has started.
    bool send() {
        setReqHeader(gNetworkManager().getYellowBook("2", this));
        return reqHeader() != nullptr;
    }
};

// Numbers run from first to first + count - 1: departments(40, 3) gives 部门40, 部门41 and 部门42.
std::string departments(int first, int count) {
    auto items = nlohmann::json::array();
    for (int i = first; i < first + count; ++i)
        items.push_back(
            {{"departmentId", std::to_string(i)}, {"name", "部门" + std::to_string(i)}});
    return nlohmann::json{{"success", 1}, {"code", "0000"}, {"msg", ""}, {"items", items}}.dump();
}

class ListScreenTest : public ScreenTest {
protected:
    // Request time-outs follow the time scale: long enough for a loaded machine.
    ListScreenTest() : ScreenTest(0.1) {}
    void SetUp() override {
        ScreenTest::SetUp();
        test::useStandinNetwork(standin());
        LayoutFactory::add("TestDepartmentCell", [](LayoutOwner*) {
            return std::vector<std::shared_ptr<View>>{std::make_shared<DepartmentCell>()};
        });
        // The mutex guards the queue because the handler serves requests while the test may be
        // adding bodies. With the queue empty the answer is "not found", so an unexpected request
        // ends as a failure and not as an extra page.
        standin().on("/corvane/sys/common/dep/page", [this](const auto&) {
            std::string body;
            {
                // The lock ends with this block, before the hold below; kept longer, it would
                // block queue() until the release.
                std::lock_guard lock(mutex);
                if (replies.empty())
                    return test::Reply::notFound();
                body = replies.front();
                replies.pop_front();
            }
            // Not a body but a marker: after the release it turns into a valid reply with one
            // department, so a reply wrongly delivered would be visible as a row.
            if (body == "hold") {
                standin().holdUntilReleased();
                body = departments(0, 1);
            }
            return test::Reply::json(body);
        });
        list = std::make_shared<DepartmentList>();
        window->setRootViewController(list);
        UIDriver::settle();
    }
    void TearDown() override {
        // The list goes while the network manager still exists, since its destruction cancels a
        // running request.
        window->setRootViewController(nullptr);
        list.reset();
        standin().stop();
        ScreenTest::TearDown();
        setGNetworkManager(nullptr);
    }
    void queue(const std::string& body) {
        std::lock_guard lock(mutex);
        replies.push_back(body);
    }
    // True after a failed load as well, so callers must check the rows or the toast to know how it
    // ended.
    bool idle() {
        return RunLoop::runUntil([&] { return !list->isReloading() && !list->isMoreing(); }, 10);
    }

    std::mutex mutex;
    std::deque<std::string> replies;
    std::shared_ptr<DepartmentList> list;
};

TEST_F(ListScreenTest, PagesThroughTheStandinUntilAShortPage) {
    queue(departments(0, 20));
    queue(departments(20, 20));
    queue(departments(40, 3));
    ASSERT_TRUE(list->refreshManually());
    // Read before the run loop turns again, while the request is still running.
    EXPECT_EQ(list->refreshHeaderView()->statusLabel()->text(), "正在刷新...");
    ASSERT_TRUE(idle());
    EXPECT_EQ(list->tableDatas().size(), 20u);
    EXPECT_EQ(list->page(), 2u);
    EXPECT_TRUE(list->moreable());
    EXPECT_FALSE(list->reqHeader());
    UIDriver::settle();
    EXPECT_TRUE(run("expect \"部门0\"").ok) << driver->dump();

    // The rows add up over the loads: 20 + 20 gives 40, and 3 more give 43.
    for (const std::size_t rows : {40u, 43u}) {
        ASSERT_TRUE(list->more());
        ASSERT_TRUE(idle());
        EXPECT_EQ(list->tableDatas().size(), rows);
    }
    // Already 2 after the first load and only 3 after two more: the short last page does not
    // advance it. It does end the paging, so the footer is hidden.
    EXPECT_EQ(list->page(), 3u);
    EXPECT_FALSE(list->moreable());
    EXPECT_TRUE(list->refreshFooterView()->isHidden());
    EXPECT_EQ(std::static_pointer_cast<DepPage>(list->tableDatas()[42])->name(), "部门42");
    EXPECT_EQ(standin().requestCount(), 3u);
}

TEST_F(ListScreenTest, FailureEndsLoadingAndToastsTheReplyText) {
    RunLoop::setTimeScale(1); // the toasts stay long enough to be read
    queue(R"({"success":0,"code":"1001","msg":"部门列表暂不可用"})");
    ASSERT_TRUE(list->refreshManually());
    ASSERT_TRUE(idle());
    EXPECT_TRUE(list->tableDatas().empty());
    ASSERT_TRUE(ToastOverlay::current());
    EXPECT_EQ(ToastOverlay::current()->status(), "部门列表暂不可用");
    EXPECT_EQ(list->refreshHeaderView()->state(), PullRefreshState::Normal);
    EXPECT_FALSE(list->refreshHeaderView()->isHidden());

    // A transport failure: the request manager's own text.
    standin().stop();
    ASSERT_TRUE(list->refresh());
    ASSERT_TRUE(idle());
    EXPECT_EQ(ToastOverlay::current()->status(), "网络连接失败，请检查网络设置！");
}

TEST_F(ListScreenTest, FailureToastShowsOnlyTexts) {
    auto option = std::make_shared<PXImageOption>();
    struct Case {
        ReqType reqType;
        std::any data;
        std::optional<std::string> text;
    };
    // A text is shown as it came, except that an address book search has a fixed text of its own.
    // The string of a download is a file path and must not reach the user, and data that is no
    // string, or is empty, gives no text at all.
    const std::vector<Case> cases = {
        {ReqType::YellowBook, std::string("服务繁忙"), "服务繁忙"},
        {ReqType::AddressBookSearch, std::string("服务繁忙"), "没有查询到相关信息！"},
        {ReqType::Download, std::string("/tmp/cimages/12345"), std::nullopt},
        {ReqType::ResizedDownload, option, std::nullopt},
        {ReqType::YellowBook, option, std::nullopt},
        {ReqType::YellowBook, std::any(), std::nullopt},
    };
    for (const auto& c : cases) {
        NetworkHeader header;
        header.setReqType(number(c.reqType));
        header.setData(c.data);
        EXPECT_EQ(CVBaseTableController::failureText(header), c.text) << number(c.reqType);
    }
}

TEST_F(ListScreenTest, AListThatGoesCancelsItsRequestAndGetsNoReply) {
    queue("hold");
    ASSERT_TRUE(list->refresh());
    ASSERT_TRUE(standin().waitForHeld(1));
    EXPECT_EQ(gNetworkManager().pendingCount(), 1u);
    std::weak_ptr<DepartmentList> weak = list;
    // The window and the fixture both hold the list, so both must let go before it is destroyed.
    window->setRootViewController(nullptr);
    list.reset();
    EXPECT_TRUE(weak.expired());
    // No run loop has turned since the reset, so the destruction itself must have withdrawn the
    // request.
    EXPECT_EQ(gNetworkManager().pendingCount(), 0u);
    standin().release();
    ASSERT_TRUE(test::runPosted());
}

TEST_F(ListScreenTest, CancelEndsTheRunningRefresh) {
    queue("hold");
    ASSERT_TRUE(list->refreshManually());
    ASSERT_TRUE(standin().waitForHeld(1));
    list->cancel(false);
    // Cancelling takes effect at once: the states are checked without waiting for the run loop.
    EXPECT_FALSE(list->isReloading());
    EXPECT_FALSE(list->reqHeader());
    EXPECT_EQ(list->refreshHeaderView()->state(), PullRefreshState::Normal);
    EXPECT_EQ(gNetworkManager().pendingCount(), 0u);
    standin().release();
    ASSERT_TRUE(test::runPosted());
    // The released reply holds one department, so a row here would mean that the cancelled request
    // was still delivered.
    EXPECT_TRUE(list->tableDatas().empty());
}

} // namespace
