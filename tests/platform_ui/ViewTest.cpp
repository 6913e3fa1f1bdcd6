#include "tests/support/ScreenTest.h"

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class ViewTest : public ScreenTest {};

TEST_F(ViewTest, SubviewsKeepOrderAndOwnership) {
    auto parent = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto a = std::make_shared<View>(), b = std::make_shared<View>(), c = std::make_shared<View>();
    a->setTag(1);
    b->setTag(2);
    c->setTag(3);
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    parent->bringSubviewToFront(c.get());
    parent->insertSubviewBelow(a, b.get());
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>>{a, b, c}));
    EXPECT_EQ(parent->viewWithTag(3), c.get());
    EXPECT_EQ(parent->viewWithTag(9), nullptr);
    std::weak_ptr<View> weak = b;
    b.reset();
    EXPECT_FALSE(weak.expired()) << "the superview holds its subviews";
    weak.lock()->removeFromSuperview();
    EXPECT_TRUE(weak.expired());
    // A superview that goes leaves subviews others hold without a superview.
    parent.reset();
    EXPECT_EQ(a->superview(), nullptr);
    parent = std::make_shared<View>();
    parent->addSubview(parent); // refused
    EXPECT_TRUE(parent->subviews().empty());
}

TEST_F(ViewTest, AutoresizingFollowsTheSuperview) {
    auto parent = std::make_shared<View>(Rect{0, 0, 320, 519});
    auto fill = std::make_shared<View>(Rect{0, 0, 320, 519});
    fill->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    auto bottom = std::make_shared<View>(Rect{0, 470, 320, 49});
    bottom->setAutoresizingMask(FlexibleWidth | FlexibleTopMargin);
    auto fixed = std::make_shared<View>(Rect{10, 10, 20, 20});
    for (auto& v : {fill, bottom, fixed})
        parent->addSubview(v);
    parent->setFrame({0, 0, 320, 568});
    EXPECT_EQ(fill->frame(), (Rect{0, 0, 320, 568}));
    EXPECT_EQ(bottom->frame(), (Rect{0, 519, 320, 49}));
    EXPECT_EQ(fixed->frame(), (Rect{10, 10, 20, 20}));
}

TEST_F(ViewTest, AnimationsEndWhereTheyWereSentAndTellTheirCompletion) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto box = std::make_shared<View>(Rect{0, 0, 10, 10});
    root->view()->addSubview(box);
    std::vector<std::string> log;
    View::animate(
        0.3,
        [&] {
            box->setFrame({100, 200, 50, 50});
            box->setAlpha(0.5);
        },
        [&](bool finished) {
            log.push_back(finished ? "first done" : "first stopped");
            // a chain: the next step starts from here
            View::animate(
                0.2, [&] { box->setTransformScale(0.007, 0.007); },
                [&](bool f) { log.push_back(f ? "second done" : "second stopped"); });
        });
    EXPECT_EQ(box->frame(), (Rect{100, 200, 50, 50})) << "the model value is set at once";
    UIDriver::settle();
    EXPECT_EQ(log, (std::vector<std::string>{"first done", "second done"}));
    EXPECT_EQ(box->alpha(), 0.5);
    EXPECT_EQ(box->transformScale(), (Size{0.007, 0.007}));

    // Stopping all animations of a view ends them where they were going, not finished.
    RunLoop::setTimeScale(1);
    log.clear();
    View::animate(
        10,
        [&] {
            box->setCenter({0, 0});
        },
        [&](bool finished) { log.push_back(finished ? "done" : "stopped"); });
    box->removeAllAnimations();
    EXPECT_EQ(log, (std::vector<std::string>{"stopped"}));
    EXPECT_EQ(box->center(), (Point{0, 0}));
    // A view that goes while animating ends its animation quietly.
    View::animate(10, [&] { box->setAlpha(0); });
    box->removeFromSuperview();
    box.reset();
    UIDriver::settle();
}

TEST_F(ViewTest, ConvertsPointsBetweenViews) {
    auto a = std::make_shared<View>(Rect{10, 20, 100, 100});
    auto b = std::make_shared<View>(Rect{5, 5, 50, 50});
    a->addSubview(b);
    window->addSubview(a);
    EXPECT_EQ(b->convertPoint({1, 1}, nullptr), (Point{16, 26}));
    EXPECT_EQ(b->convertRect({0, 0, 3, 3}, a.get()), (Rect{5, 5, 3, 3}));
    EXPECT_EQ(a->convertPoint({16, 26}, b.get()), (Point{11, 21}));
    EXPECT_EQ(b->window(), window.get());
    a->removeFromSuperview();
}

// Work after the first frame waits for it, in the order it came, then goes at the next turn; for
// a view in no window it goes at the next turn too.
TEST_F(ViewTest, WorkAfterTheFirstFrameWaitsForTheFrame) {
    std::vector<std::string> ran;
    const auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    const auto turn = [] {
        bool turned = false;
        RunLoop::post([&turned] { turned = true; });
        ASSERT_TRUE(RunLoop::runUntil([&turned] { return turned; }, 10));
    };
    auto fresh = std::make_shared<Window>();
    auto label = std::make_shared<Label>(Rect{0, 0, 100, 20});
    label->setText("第一帧");
    fresh->addSubview(label);
    fresh->afterFirstFrame(note("window"));
    Window::afterFirstFrame(*label, note("label"));
    turn();
    EXPECT_TRUE(ran.empty()) << "nothing before the window is drawn";

    fresh->makeKeyAndVisible();
    ASSERT_TRUE(RunLoop::runUntil([&ran] { return ran.size() == 2; }, 10));
    EXPECT_EQ(ran, (std::vector<std::string>{"window", "label"}));

    fresh->afterFirstFrame(note("drawn already"));
    EXPECT_EQ(ran.size(), 2u) << "not inside the call";
    turn();
    const auto loose = std::make_shared<View>(Rect{0, 0, 10, 10});
    Window::afterFirstFrame(*loose, note("no window"));
    turn();
    EXPECT_EQ(ran, (std::vector<std::string>{"window", "label", "drawn already", "no window"}));
    window->makeKeyAndVisible();
}

} // namespace
