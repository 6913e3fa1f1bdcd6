/*
 * Puts the two base screens on a navigation stack and checks how each reacts to a failed request:
 * one raises a toast, the other brings out its table. A test pushes a screen, sees its spinner,
 * then lets the fixture's client report a failure to it and runs the loop until the change
 * appears.
 */
#include <memory>

#include "Oscava/entry/ViewController.h"
#include "Oscava/entry/schoolcardViewController.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/ScreenTest.h"

namespace {

// The base screens pushed on a stack, each failing a request to a closed port.
class CardShellTest : public ScreenTest {
protected:
    // The plain root below the screen gives the back button somewhere to return to.
    void push(std::shared_ptr<platform::ViewController> screen) {
        root = std::make_shared<platform::ViewController>();
        stack = std::make_shared<platform::NavigationController>(root);
        window->setRootViewController(stack);
        screen->setTitle("转账充值");
        stack->pushViewController(std::move(screen), false);
        platform::UIDriver::settle();
    }
    // The client is given a plain pointer, so the delegate must still exist when the failure
    // arrives. The tests keep their screen in a shared pointer for that long.
    void fail(oscava::HttpDownLoadDataDelegate& delegate) {
        client.setDelegate(&delegate);
        client.downLoadDataWithUrl("http://127.0.0.1:1/Api/Card/GetCardInfo", {}, 3);
    }
    // A failing step ends this function but not the test that called it.
    void drive(const std::string& script) {
        const auto result = run(script);
        ASSERT_TRUE(result.ok) << result.lineText << ": " << result.message << "\n"
                               << driver->dump();
    }
    static bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::runUntil(condition, 30);
    }

    std::shared_ptr<platform::ViewController> root;
    std::shared_ptr<platform::NavigationController> stack;
    // Declared last and so destroyed first, while the stack and the screens on it still exist.
    oscava::HttpDownLoadData client;
};

TEST_F(CardShellTest, BaseScreenToastsAFailedRequestAndGoesBack) {
    auto screen = std::make_shared<oscava::ViewController>();
    push(screen);
    drive("expect \"转账充值\"\nexpect @aiv\nexpect @backButton");
    fail(*screen);
    ASSERT_TRUE(waitFor([] {
        auto toast = platform::ToastOverlay::current();
        return toast && toast->status() == "连接失败";
    }));
    drive("expect-not @aiv\ntap @backButton");
    platform::UIDriver::settle();
    EXPECT_EQ(stack->topViewController(), root.get());
}

TEST_F(CardShellTest, FormBaseShowsItsTableOnlyAfterAFailure) {
    auto screen = std::make_shared<oscava::schoolcardViewController>();
    push(screen);
    drive("expect \"转账充值\"\nexpect @aiv\nexpect-not @tableView");
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItems().empty());
    fail(*screen);
    ASSERT_TRUE(waitFor([this] { return driver->find("@tableView") != nullptr; }));
    // The form base shows its table in place of a toast.
    EXPECT_EQ(platform::ToastOverlay::current(), nullptr);
}

} // namespace
