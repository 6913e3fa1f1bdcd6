#include "tests/support/ScreenTest.h"

#include "app/api/CVNetworkManager.h"
#include "app/base/HtmlViewerController.h"
#include "platform/HTTPCookieStorage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/StandinNetwork.h"

#include <memory>
#include <string>

using namespace platform;

namespace {

// The title is repeated in the body, so the text on show and the title that showing() compares are
// the same.
test::Reply page(const std::string& title) {
    test::Reply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
    return reply;
}

class HtmlViewerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::useStandinNetwork(standin());
        standin().on("/first", [](const auto&) { return page("第一页"); });
        standin().on("/second", [](const auto&) { return page("第二页"); });
        // A load of this path stays open until release(), because the reply is built only after
        // the hold ends.
        standin().on("/never", [this](const auto&) {
            standin().holdUntilReleased();
            return page("迟到");
        });
        nav = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(nav);
        screen = std::make_shared<HtmlViewerController>();
    }
    void TearDown() override {
        // Comes first so that a handler still blocked in /never can return before the server is
        // stopped.
        standin().release();
        window->setRootViewController(nullptr);
        screen.reset();
        nav.reset();
        standin().stop();
        ScreenTest::TearDown();
        setGNetworkManager(nullptr);
    }
    // Both conditions are needed: just after a load starts the title may still be that of the page
    // before, and a title can be known before the load has ended. Gives false when the limit runs
    // out first.
    bool showing(const std::string& title) {
        return RunLoop::runUntil(
            [&] { return !screen->web()->isLoading() && screen->web()->pageTitle() == title; }, 60);
    }
    std::size_t requestsTo(const std::string& path) {
        return ScreenHarness::requestsTo(standin(), path).size();
    }

    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<HtmlViewerController> screen;
};

// One engine start: the delayed load with its progress bar, the four buttons, a page that never
// finishes, and which failures toast.
TEST_F(HtmlViewerTest, ShowsALoopbackPageWithProgressAndItsButtons) {
    screen->loadUrlBulletinChildenName(standin().url("/first"), "通知详情");
    // The call only schedules the load: title and address are still empty here and are filled in
    // once the run loop has turned.
    EXPECT_EQ(screen->title(), "");
    EXPECT_EQ(screen->uurl(), "");
    nav->pushViewController(screen, false);
    ASSERT_TRUE(RunLoop::runUntil([&] { return screen->title() == "通知详情"; }, 5));
    ASSERT_TRUE(showing("第一页"));
    EXPECT_EQ(screen->uurl(), standin().url("/first"));
    // The bar sits on the navigation bar while the screen shows, filled by the finished load.
    ASSERT_TRUE(screen->progressView()->superview());
    EXPECT_EQ(screen->progressView()->superview(), nav->navigationBarView().get());
    EXPECT_EQ(screen->progressView()->frame().height, 3);
    EXPECT_EQ(screen->progressView()->progress(), 1);
    EXPECT_TRUE(run("expect @prevBtn\nexpect @nextBtn\nexpect @refreshBtn\nexpect @stopBtn").ok);

    // Loading on the web view itself adds to its history, which becomes first, second; prevBtn
    // then leads to the first page and nextBtn back to the second.
    screen->web()->loadRequest(standin().url("/second"));
    ASSERT_TRUE(showing("第二页"));
    ASSERT_TRUE(run("tap @prevBtn").ok);
    ASSERT_TRUE(showing("第一页"));
    ASSERT_TRUE(run("tap @nextBtn").ok);
    ASSERT_TRUE(showing("第二页"));
    // A refresh leaves the same title on show, so only a higher request count proves that the page
    // was fetched again.
    const std::size_t before = requestsTo("/second");
    ASSERT_TRUE(run("tap @refreshBtn").ok);
    ASSERT_TRUE(RunLoop::runUntil([&] { return requestsTo("/second") > before; }, 30));
    ASSERT_TRUE(showing("第二页"));

    // A page that never finishes: stopped by the button, then replaced by a tapped link; neither
    // cancellation is a failure to show.
    ToastOverlay::clearShownStatuses();
    screen->web()->loadRequest(standin().url("/never"));
    ASSERT_TRUE(standin().waitForHeld(1, 30));
    ASSERT_TRUE(run("tap @stopBtn").ok);
    ASSERT_TRUE(RunLoop::runUntil([&] { return !screen->web()->isLoading(); }, 30));
    screen->web()->loadRequest(standin().url("/never"));
    // Two, because the handler of the first load is still held: stopping the load in the web view
    // does not release it on the server.
    ASSERT_TRUE(standin().waitForHeld(2, 30));
    screen->web()->loadRequest(standin().url("/first"));
    ASSERT_TRUE(showing("第一页"));
    screen->web()->loadRequest(standin().url("/second")); // a marker page behind them
    ASSERT_TRUE(showing("第二页"));
    EXPECT_TRUE(ToastOverlay::shownStatuses().empty());

    // A page that fails in any way: the failure toast, and the page before still shown (never
    // a page of the engine's own, nor the server's error body).
    std::string refused;
    {
        test::HttpStandin gone;
        // Only the address outlives the block; its server is destroyed at the brace, so nothing of
        // it listens there any more.
        refused = gone.url("/nothing");
    }
    standin().on("/closed", [](const auto&) { return test::Reply::closeConnection(); });
    standin().on("/broken", [](const auto&) {
        auto reply = page("服务器错误");
        reply.status = 500;
        return reply;
    });
    standin().on("/missing", [](const auto&) { return test::Reply::notFound(); });
    // The title alone could not tell the kept page from another one with the same title, so the
    // address is compared too.
    const std::string shownBefore = screen->web()->url();
    const struct {
        const char* name;
        std::string url;
    } failures[] = {
        {"nothing listens", refused},
        {"closed unanswered", standin().url("/closed")},
        {"an error status with a page", standin().url("/broken")},
        {"an error status without one", standin().url("/missing")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        // Cleared for each case, or the toast of the case before could satisfy waitForToast.
        ToastOverlay::clearShownStatuses();
        screen->web()->loadRequest(failure.url);
        EXPECT_TRUE(waitForToast("网页加载失败，请关闭重试.."));
        ASSERT_TRUE(showing("第二页"));
        EXPECT_EQ(screen->web()->url(), shownBefore);
        // Checked once the expected toast has been met and the page has settled, so a failure that
        // was reported twice would leave an entry here.
        EXPECT_EQ(ToastOverlay::shownStatuses().size(), 0u) << "one toast a failure";
    }
    // The page before is still the page: the next load goes on from it.
    screen->web()->loadRequest(standin().url("/first"));
    ASSERT_TRUE(showing("第一页"));
    ASSERT_TRUE(run("tap @prevBtn").ok);
    ASSERT_TRUE(showing("第二页"));

    ASSERT_TRUE(run("tap @backButton").ok) << driver->dump();
    UIDriver::settle();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The bar was placed on the navigation bar, which outlives the screen there, so leaving must
    // take it off again.
    EXPECT_FALSE(screen->progressView()->superview());
}

// A page may hand a telephone or mail address off but may not open a local address; a refused
// one shows the failure toast.
TEST_F(HtmlViewerTest, PagesMayNotOpenLocalAddresses) {
    nav->pushViewController(screen, false);
    UIDriver::settle();
    // The upper-case HTTP row requires the scheme to be matched without regard to case. The last
    // three rows are refused although a web engine could show such addresses itself.
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.invalid/a", true},
        {"HTTP://127.0.0.1/b", true},
        {"tel:10086", true},
        {"mailto:office@example.invalid", true},
        {"file:///etc/passwd", false},
        {"data:text/html,<b>x</b>", false},
        {"about:blank", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        ToastOverlay::clearShownStatuses();
        // The decision is asked for directly, so no page has to be loaded that contains these
        // links.
        EXPECT_EQ(screen->shouldStartLoadWithRequest(*screen->web(), c.url,
                                                     WebViewNavigationType::LinkClicked),
                  c.allowed);
        EXPECT_EQ(ToastOverlay::shownStatuses().size(), c.allowed ? 0u : 1u);
    }
}

TEST_F(HtmlViewerTest, ModuleLoadTitlesTheScreenAndDeletesCookies) {
    HTTPCookie cookie;
    cookie.name = "session";
    cookie.value = "abc";
    cookie.domain = "127.0.0.1";
    // Put in the shared storage before the load, so the empty storage below is the work of the
    // module load and not just a fresh start.
    HTTPCookieStorage::shared().setCookie(cookie);
    nav->pushViewController(screen, false);
    UIDriver::settle();
    screen->loadUrlModuleName(standin().url("/first"), "教务系统");
    // No run loop turns between the call and these two checks, so the title and the cookies must
    // be dealt with inside loadUrlModuleName itself.
    EXPECT_EQ(screen->title(), "教务系统");
    EXPECT_TRUE(HTTPCookieStorage::shared().cookies().empty());
    ASSERT_TRUE(showing("第一页"));
    // The loaded page is titled 第一页, yet the screen must go on showing the module's name.
    EXPECT_TRUE(run("expect \"教务系统\"").ok);
}

} // namespace
