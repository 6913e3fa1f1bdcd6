#include "tests/support/ScreenTest.h"

#include "platform/RunLoop.h"
#include "platform/ui/NavigationController.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <memory>

using namespace platform;

namespace {

// What a screen taken off its stack or its presenter saw of itself.
struct Probe {
    bool gone = false;
    bool thereAfterTheWait = false;
};

// Takes itself off inside its own call and then waits there, as a screen that signs out and
// asks the keychain does; nothing marks the wait.
class LeavingScreen final : public ViewController {
public:
    explicit LeavingScreen(Probe& probe) : m_probe(probe) {}
    ~LeavingScreen() override { m_probe.gone = true; }

    void leaveAndWait(const std::function<void(LeavingScreen&)>& leave,
                      const std::function<void()>& wait) {
        Probe& probe = m_probe; // this screen may be gone after the wait
        leave(*this);
        wait();
        probe.thereAfterTheWait = !probe.gone;
    }

private:
    Probe& m_probe;
};

class ReleaseAfterTheCallTest : public ScreenTest {
protected:
    std::shared_ptr<NavigationController> stack() {
        auto stack = std::make_shared<NavigationController>(std::make_shared<ViewController>());
        window->setRootViewController(stack);
        UIDriver::settle();
        return stack;
    }
};

TEST_F(ReleaseAfterTheCallTest, AScreenTakenOffInItsOwnCallLivesThroughAnyWaitOfThatCall) {
    const struct {
        const char* name;
        bool presented; // over the stack's root, else pushed on the stack
        std::function<void(LeavingScreen&)> leave;
    } leaves[] = {
        {"popped", false,
         [](LeavingScreen& s) { s.navigationController()->popViewControllerAnimated(false); }},
        {"popped to the root", false,
         [](LeavingScreen& s) {
             s.navigationController()->popToRootViewControllerAnimated(false);
         }},
        {"left out of the stack", false,
         [](LeavingScreen& s) {
             auto* stack = s.navigationController();
             stack->setViewControllers({stack->viewControllers().front()}, false);
         }},
        {"dismissed", true, [](LeavingScreen& s) { s.dismissViewController(false); }},
    };
    const struct {
        const char* name;
        std::function<void()> wait;
    } waits[] = {
        {"the run loop turned", [] { RunLoop::runFor(0.05); }},
        {"a library's own loop", // as the keychain waits for its answer
         [] {
             QEventLoop loop;
             QTimer::singleShot(50, &loop, &QEventLoop::quit);
             loop.exec(QEventLoop::ExcludeUserInputEvents);
         }},
    };
    for (const auto& leave : leaves)
        for (const auto& wait : waits) {
            SCOPED_TRACE(std::string(leave.name) + ", " + wait.name);
            auto nav = stack();
            Probe probe;
            auto screen = std::make_shared<LeavingScreen>(probe);
            if (leave.presented)
                nav->topViewController()->presentViewController(screen, false);
            else
                nav->pushViewController(screen, false);
            UIDriver::settle();
            // The call runs as the app's calls do: from the run loop, holding no reference.
            RunLoop::post([weak = std::weak_ptr<LeavingScreen>(screen), &leave, &wait] {
                if (const auto self = weak.lock().get())
                    self->leaveAndWait(leave.leave, wait.wait);
            });
            screen.reset();
            EXPECT_TRUE(waitFor([&] { return probe.gone; }));
            EXPECT_TRUE(probe.thereAfterTheWait);
        }
}

// Let go where no loop runs (a test's own code, the app before its loop starts), it goes with
// the first turn of the loop.
TEST_F(ReleaseAfterTheCallTest, LetGoOutsideTheLoopItGoesWithTheFirstTurn) {
    auto nav = stack();
    Probe probe;
    nav->pushViewController(std::make_shared<LeavingScreen>(probe), false);
    UIDriver::settle();
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(probe.gone);
    RunLoop::runFor(0);
    EXPECT_TRUE(probe.gone);
}

// A screen let go as the app's loop ends goes before the loop returns, while the toolkit stands.
TEST_F(ReleaseAfterTheCallTest, LetGoAsTheLoopEndsItGoesBeforeTheLoopReturns) {
    auto nav = stack();
    Probe probe;
    nav->pushViewController(std::make_shared<LeavingScreen>(probe), false);
    UIDriver::settle();
    RunLoop::post([&] {
        nav->popViewControllerAnimated(false);
        QCoreApplication::exit(0);
    });
    QCoreApplication::exec();
    EXPECT_TRUE(probe.gone);
}

} // namespace
