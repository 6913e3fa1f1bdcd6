/*
 * Moves between screens by push, pop, modal presentation and tabs, and checks the order of
 * lifecycle calls, the frames and what is left on screen. Recording screens write each call into
 * one log shared by the test, which is compared as a whole sequence, so an extra, lost or swapped
 * call fails. Tests clear the log after the set-up they do not want to compare, and let the
 * interface settle before reading it, since an animated move ends later than the call that starts
 * it.
 */
#include "UiTestWindow.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Records every lifecycle call with the screen's title.
class RecordingScreen final : public ViewController {
public:
    // The log is kept by reference and even the destructor writes to it, so it has to outlive the
    // screen.
    RecordingScreen(std::string name, std::vector<std::string>& log) : m_log(log) {
        setTitle(std::move(name));
    }
    ~RecordingScreen() override { m_log.push_back(title() + ".gone"); }

protected:
    void viewDidLoad() override { m_log.push_back(title() + ".didLoad"); }
    void viewWillAppear(bool) override { m_log.push_back(title() + ".willAppear"); }
    void viewDidAppear(bool) override { m_log.push_back(title() + ".didAppear"); }
    void viewWillDisappear(bool) override { m_log.push_back(title() + ".willDisappear"); }
    void viewDidDisappear(bool) override { m_log.push_back(title() + ".didDisappear"); }
    // One callback serves both directions: a parent means the screen was added, null means it was
    // taken out.
    void didMoveToParentViewController(ViewController* parent) override {
        m_log.push_back(title() + (parent ? ".joined" : ".left"));
    }

private:
    std::vector<std::string>& m_log;
};

// Hides the bar while shown, as a screen with a header of its own does.
class BarlessScreen final : public ViewController {
protected:
    // Uses the navigation controller without a check, so this screen may appear only inside one.
    void viewWillAppear(bool) override {
        navigationController()->setNavigationBarHidden(true, false);
    }
    // The bar comes back once the screen is fully gone, and only if there is still a navigation
    // controller to ask.
    void viewDidDisappear(bool) override {
        if (auto* navigation = navigationController())
            navigation->setNavigationBarHidden(false, false);
    }
};

class NavigationTest : public UiTest {
protected:
    std::vector<std::string> log;
};

TEST_F(NavigationTest, PushAndPopCallTheLifecycleInOrder) {
    auto nav = std::make_shared<NavigationController>(std::make_shared<RecordingScreen>("A", log));
    window->setRootViewController(nav);
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.joined", "A.didLoad", "A.willAppear", "A.didAppear"}));
    // Each round ends with just A on the stack, so the second starts from the same state and must
    // give the same order with animation as without.
    for (bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        log.clear();
        // The stack is the sole owner of B. That is why the pop below ends with "B.gone": a
        // pointer kept in the test would hold the screen alive.
        nav->pushViewController(std::make_shared<RecordingScreen>("B", log), animated);
        UIDriver::settle();
        EXPECT_EQ(log, (std::vector<std::string>{"B.joined", "B.didLoad", "A.willDisappear",
                                                 "B.willAppear", "A.didDisappear", "B.didAppear"}));
        // The back item now reads "‹ A", so this also relies on the text being matched whole and
        // not in part.
        EXPECT_FALSE(driver->find("\"A\"")) << "the covered screen left the window";
        log.clear();
        nav->popViewControllerAnimated(animated);
        UIDriver::settle();
        EXPECT_EQ(log,
                  (std::vector<std::string>{"B.willDisappear", "A.willAppear", "B.didDisappear",
                                            "A.didAppear", "B.left", "B.gone"}));
    }
}

TEST_F(NavigationTest, BackItemAndPopToRoot) {
    auto nav = std::make_shared<NavigationController>(std::make_shared<RecordingScreen>("A", log));
    window->setRootViewController(nav);
    for (const char* name : {"B", "C", "D"})
        nav->pushViewController(std::make_shared<RecordingScreen>(name, log), false);
    // The default back item carries the previous screen's title and pops one screen.
    const auto r = run("expect \"‹ C\"\nback\nexpect @navigationTitle\nexpect \"C\"");
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message << driver->dump();
    // Of A, B, C and D, the back command took away D.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
    // A screen's own left item replaces the back item.
    bool tapped = false;
    nav->topViewController()->navigationItem().setLeftBarButtonItem(
        BarButtonItem::withTitle("关闭", [&] { tapped = true; }));
    // back now presses the screen's own item, which runs the action and pops nothing, so C is
    // still on top afterwards.
    ASSERT_TRUE(run("expect-not \"‹ B\"\nback").ok);
    EXPECT_TRUE(tapped);
    auto popped = nav->popToRootViewControllerAnimated(true);
    UIDriver::settle();
    EXPECT_EQ(popped.size(), 2u);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The returned list holds the last pointers to B and C. Emptying it destroys them, and only
    // then can "C.gone" be in the log.
    popped.clear();
    UIDriver::settle();
    EXPECT_EQ(std::count(log.begin(), log.end(), "C.gone"), 1);
    EXPECT_FALSE(run("back").ok) << "nothing to go back to at the root";
}

TEST_F(NavigationTest, HiddenBarGivesTheScreenTheWholeHeight) {
    auto root = std::make_shared<RecordingScreen>("A", log);
    auto nav = std::make_shared<NavigationController>(root);
    window->setRootViewController(nav);
    // The window is 320 x 568 points and the visible bar takes the top 64, which leaves 504.
    EXPECT_EQ(root->view()->frame(), (Rect{0, 64, 320, 504}));
    nav->setNavigationBarHidden(true, false);
    EXPECT_EQ(root->view()->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_FALSE(driver->find("@navigationBar"));
}

TEST_F(NavigationTest, TheAppearingScreenKeepsTheFrameItsBarChoiceGives) {
    enum class Move { Push, Pop, PopToRoot };
    struct Case {
        const char* name;
        Move move;
    };
    // The barless screen is the one that appears in each move. For push it goes on top of the
    // plain one; for pop it is the root below the plain one; for pop to root there are two screens
    // above it.
    for (const Case c :
         {Case{.name = "push", .move = Move::Push}, Case{.name = "pop", .move = Move::Pop},
          Case{.name = "pop to root", .move = Move::PopToRoot}}) {
        for (const bool animated : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (animated ? ", animated" : ""));
            auto barless = std::make_shared<BarlessScreen>();
            auto plain = std::make_shared<RecordingScreen>("P", log);
            auto nav = std::make_shared<NavigationController>(
                c.move == Move::Push ? std::shared_ptr<ViewController>(plain) : barless);
            window->setRootViewController(nav);
            if (c.move == Move::Push) {
                nav->pushViewController(barless, animated);
            } else {
                nav->pushViewController(plain, false);
                if (c.move == Move::PopToRoot)
                    nav->pushViewController(std::make_shared<RecordingScreen>("Q", log), false);
                // The bar returns only in the barless screen's viewDidDisappear, so the push has
                // to finish before the frame with the bar can be checked.
                UIDriver::settle();
                EXPECT_EQ(nav->topViewController()->view()->frame(), (Rect{0, 64, 320, 504}));
                if (c.move == Move::Pop)
                    nav->popViewControllerAnimated(animated);
                else
                    nav->popToRootViewControllerAnimated(animated);
            }
            UIDriver::settle();
            EXPECT_TRUE(nav->isNavigationBarHidden());
            // The bar is hidden while the move is under way, in viewWillAppear. A frame worked out
            // before that would still start at 64 and be 504 high.
            EXPECT_EQ(barless->view()->frame(), (Rect{0, 0, 320, 568}));
        }
    }
}

TEST_F(NavigationTest, ModalPresentAndDismissWithCompletion) {
    auto root = std::make_shared<NavigationController>(std::make_shared<RecordingScreen>("A", log));
    window->setRootViewController(root);
    log.clear();
    int presented = 0, dismissed = 0;
    auto modal = std::make_shared<RecordingScreen>("M", log);
    root->topViewController()->presentViewController(modal, true, [&] { ++presented; });
    UIDriver::settle();
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(modal->presentingViewController(), root->topViewController());
    // There is no "M.joined", because a presented screen does not become a child of the one
    // presenting it.
    EXPECT_EQ(log, (std::vector<std::string>{"M.didLoad", "A.willDisappear", "M.willAppear",
                                             "A.didDisappear", "M.didAppear"}));
    EXPECT_FALSE(driver->find("\"A\"")) << "the covered screen is not on screen";
    log.clear();
    modal->dismissViewController(true, [&] { ++dismissed; });
    UIDriver::settle();
    EXPECT_EQ(dismissed, 1);
    // "M.gone" is not expected, as modal still holds the screen.
    EXPECT_EQ(log, (std::vector<std::string>{"M.willDisappear", "A.willAppear", "M.didDisappear",
                                             "A.didAppear"}));
    EXPECT_TRUE(driver->find("\"A\""));
}

TEST_F(NavigationTest, TabsSwitchScreensAndTheBarCanLeaveTheScreen) {
    auto tabs = std::make_shared<TabBarController>();
    std::vector<std::shared_ptr<NavigationController>> navs;
    for (const char* name : {"T0", "T1", "T2", "T3"})
        navs.push_back(
            std::make_shared<NavigationController>(std::make_shared<RecordingScreen>(name, log)));
    tabs->setViewControllers({navs.begin(), navs.end()});
    window->setRootViewController(tabs);
    log.clear();
    ASSERT_TRUE(run("tab 3\nexpect \"T3\"\nexpect-not \"T0\"").ok);
    // Tabs count from 0, so tab 3 is the last of four. T3 loads its view only now, when it is
    // first selected.
    EXPECT_EQ(log, (std::vector<std::string>{"T3.didLoad", "T0.willDisappear", "T3.willAppear",
                                             "T0.didDisappear", "T3.didAppear"}));
    ASSERT_TRUE(run("tap @tabBarItem1\nexpect \"T1\"").ok);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_FALSE(run("tab 4").ok);

    // The shell moves the tab bar off screen and gives its height to the content.
    const double h = tabs->view()->frame().height;
    // The tab bar goes to y = 568, just below the visible area, and the other views get the full
    // height. The bar stays in the tree but can no longer be found.
    for (auto& sub : tabs->view()->subviews()) {
        Rect f = sub->frame();
        if (sub == tabs->tabBar())
            sub->setFrame({f.x, h, f.width, f.height});
        else
            sub->setFrame({f.x, f.y, f.width, h});
    }
    EXPECT_EQ(navs[1]->view()->frame().height, 568);
    // Inside the taller tab the navigation bar still takes its 64 points: 568 - 64 = 504.
    EXPECT_EQ(navs[1]->topViewController()->view()->frame(), (Rect{0, 64, 320, 504}));
    EXPECT_FALSE(driver->find("@tabBar"));

    // The app may take over tab selection (its own tab strip).
    std::size_t asked = 99;
    // The selector's answer decides the command. Tab 2 exists in the tab bar, yet returning false
    // for it makes the command fail.
    UIDriver::setTabSelector([&](std::size_t i) {
        asked = i;
        return i < 2;
    });
    EXPECT_TRUE(run("tab 0").ok);
    EXPECT_EQ(asked, 0u);
    EXPECT_FALSE(run("tab 2").ok);
}

} // namespace
