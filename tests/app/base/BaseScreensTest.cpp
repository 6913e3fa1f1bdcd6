#include "tests/support/ScreenTest.h"

#include "app/base/CVBaseViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/StandinNetwork.h"

#include <memory>

using namespace platform;

namespace {

// Shared between a screen and its test, so the counts can still be read once the screen is
// destroyed.
struct Calls {
    int finished = 0;
    int failed = 0;
};

class ListScreen final : public QZCommonTableViewController {
public:
    explicit ListScreen(std::shared_ptr<Calls> calls) : m_calls(std::move(calls)) {}
    void networkFinished(const std::shared_ptr<NetworkHeader>&) override { ++m_calls->finished; }
    void networkFailed(const std::shared_ptr<NetworkHeader>&) override { ++m_calls->failed; }

protected:
    void viewDidLoad() override {
        QZCommonTableViewController::viewDidLoad();
        setTitle("列表");
        // Sent while the view loads, so a test must register its handler for the path before
        // pushing the screen.
        gNetworkManager().getAllMenu(this);
    }

private:
    std::shared_ptr<Calls> m_calls;
};

class RootScreen final : public CVBaseViewController {
protected:
    void viewDidLoad() override {
        CVBaseViewController::viewDidLoad();
        setTitle("首页");
    }
};

class BaseScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        test::useStandinNetwork(standin());
        root = std::make_shared<RootScreen>();
        nav = std::make_shared<NavigationController>(root);
        window->setRootViewController(nav);
    }
    void TearDown() override {
        standin().stop();
        nav.reset();
        root.reset();
        ScreenTest::TearDown();
        // Cleared only after the base teardown, so whatever goes down with the window still finds
        // a manager.
        setGNetworkManager(nullptr);
    }
    std::shared_ptr<RootScreen> root;
    std::shared_ptr<NavigationController> nav;
};

TEST_F(BaseScreensTest, PushedScreenGetsBarBackItemGreyBackgroundAndDialog) {
    EXPECT_TRUE(root->wait());
    EXPECT_TRUE(root->navigationItem().leftBarButtonItems().empty());
    // A root screen keeps the background of a plain ViewController; the grey checked below belongs
    // to the pushed one.
    EXPECT_EQ(root->view()->backgroundColor(),
              std::make_shared<ViewController>()->view()->backgroundColor());

    standin().on("/corvane/app/menu/index", [](const auto&) { return test::Reply::json("{}"); });
    auto calls = std::make_shared<Calls>();
    nav->pushViewController(std::make_shared<ListScreen>(calls), true);
    UIDriver::settle();
    // Null as well when the push did not happen, since the top would then be a RootScreen.
    auto* screen = dynamic_cast<ListScreen*>(nav->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->waitProgress());
    EXPECT_EQ(screen->view()->backgroundColor(), Color(0.941, 0.945, 0.949, 1));
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar().isTranslucent());
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems().size(), 1u);

    screen->waitProgress()->showProgress(*screen);
    UIDriver::settle();
    EXPECT_TRUE(screen->waitProgress()->HUD());
    screen->waitProgress()->hideProgress();
    UIDriver::settle();

    // Tapping the item, instead of popping in code, proves that it is wired to the navigation
    // controller.
    ASSERT_TRUE(run("tap @backButton").ok) << driver->dump();
    UIDriver::settle();
    EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(BaseScreensTest, AScreenThatGoesGetsNoReplyOfItsPendingRequest) {
    standin().on("/corvane/app/menu/index", [this](const auto&) {
        // Keeps the request unanswered until release(), so the screen can be popped while it is
        // pending.
        standin().holdUntilReleased();
        return test::Reply::json(R"({"success":1,"code":"0","msg":"","items":[]})");
    });
    auto calls = std::make_shared<Calls>();
    std::weak_ptr<ViewController> weak;
    {
        // The block drops the test's own strong reference, so weak expires only if popping lets go
        // of the screen.
        auto screen = std::make_shared<ListScreen>(calls);
        weak = screen;
        nav->pushViewController(screen, false);
    }
    ASSERT_TRUE(standin().waitForHeld(1));
    nav->popViewControllerAnimated(false);
    UIDriver::settle();
    EXPECT_TRUE(weak.expired());
    standin().release();
    // A marker: the same request from a new screen, answered at once.
    standin().on("/corvane/app/menu/index", [](const auto&) {
        return test::Reply::json(R"({"success":1,"code":"0","msg":"","items":[]})");
    });
    auto marker = std::make_shared<Calls>();
    nav->pushViewController(std::make_shared<ListScreen>(marker), false);
    // Either outcome will do: it shows that replies are being delivered again, which gives the
    // zero in calls its meaning.
    ASSERT_TRUE(RunLoop::runUntil([&] { return marker->finished + marker->failed > 0; }, 30));
    EXPECT_EQ(calls->finished + calls->failed, 0);
    EXPECT_EQ(gNetworkManager().pendingCount(), 0u);
}

} // namespace
