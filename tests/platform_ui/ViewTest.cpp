#include "tests/support/ScreenTest.h"

#include "platform/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

class ViewTest : public ScreenTest {
protected:
    // The colour at a point of the window's picture, drawn now.
    QColor colorAt(double x, double y) const {
        const std::string png = window->snapshot().pngData();
        const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(png.data()),
                                              static_cast<int>(png.size()));
        const double scale = image.width() / window->frame().width;
        return image.pixelColor(int(x * scale), int(y * scale));
    }
};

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

// A table footer 44 points high with a 40-point button 10 points down: the button's last 6
// points lie below the footer and are drawn and taken there; beside the button, what lies below
// the footer still takes the touch.
TEST_F(ViewTest, SubviewsPastTheBottomAndRightEdgeShowUnlessTheViewClips) {
    auto below = std::make_shared<View>(Rect{0, 144, 320, 60});
    below->setBackgroundColor(Color::blueColor());
    auto footer = std::make_shared<View>(Rect{0, 100, 320, 44});
    auto button = std::make_shared<View>(Rect{10, 10, 300, 40});
    button->setBackgroundColor(Color::redColor());
    auto nested = std::make_shared<View>(Rect{290, 30, 40, 20}); // past the footer's right edge too
    nested->setBackgroundColor(Color(0, 1, 0));
    button->addSubview(nested);
    footer->addSubview(button);
    window->addSubview(below);
    window->addSubview(footer);
    QWidget* top = window->widget();
    auto ownerAt = [&](int x, int y) -> const View* {
        for (QWidget* w = top->childAt(x, y); w; w = w->parentWidget())
            if (auto* v = dynamic_cast<detail::ViewWidget*>(w); v && v->owner())
                return v->owner();
        return nullptr;
    };
    struct Case {
        int x, y;
        const View* unclipped;
        const View* clipped;
    };
    const std::vector<Case> cases = {
        {160, 147, button.get(), below.get()},  // the button below the footer's bottom edge
        {5, 147, below.get(), below.get()},     // beside it: the view below
        {160, 160, below.get(), below.get()},   // below the button
        {315, 142, nested.get(), footer.get()}, // past the button's and the footer's right edge
        {318, 147, nested.get(), below.get()},
    };
    for (bool clips : {false, true}) {
        footer->setClipsToBounds(clips);
        button->setClipsToBounds(clips);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "clips " << clips << " at " << c.x << "," << c.y);
            const View* expected = clips ? c.clipped : c.unclipped;
            EXPECT_EQ(ownerAt(c.x, c.y), expected);
            if (expected != footer.get()) {
                const Color& fill = expected->backgroundColor();
                EXPECT_EQ(
                    colorAt(c.x, c.y).name().toStdString(),
                    QColor::fromRgbF(float(fill.red()), float(fill.green()), float(fill.blue()))
                        .name()
                        .toStdString());
            }
        }
    }
    // Hiding or removing what reaches past the edge gives the area back.
    footer->setClipsToBounds(false);
    button->setClipsToBounds(false);
    button->setHidden(true);
    EXPECT_EQ(ownerAt(160, 147), below.get());
    button->setHidden(false);
    EXPECT_EQ(ownerAt(160, 147), button.get());
    button->removeFromSuperview();
    EXPECT_EQ(ownerAt(160, 147), below.get());
}

// Qt draws nothing under a view that paints all of itself opaquely; each way a view stops
// covering what lies under it (see-through colour or view, round corners, no colour, hidden, a
// frame of part of a pixel) must show that again, in the picture drawn next.
TEST_F(ViewTest, WhatLiesUnderAViewShowsWhereverTheViewStopsCoveringIt) {
    auto under = std::make_shared<View>(Rect{0, 100, 100, 100});
    under->setBackgroundColor(Color::redColor());
    auto over = std::make_shared<View>(Rect{10, 10, 40, 40});
    under->addSubview(over);
    window->addSubview(under);
    auto looksLike = [](const QColor& c, const char* expected) {
        if (std::string(expected) == "mix")
            return c.red() > 90 && c.red() < 170 && c.blue() > 90 && c.blue() < 170;
        return c.name() == QColor(expected).name();
    };
    const auto plain = [&] {
        over->setFrame({10, 10, 40, 40});
        over->setBackgroundColor(Color::blueColor());
        over->setAlpha(1);
        over->setCornerRadius(0);
        over->setHidden(false);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        double x, y;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"opaque", [] {}, 30, 30, "#0000ff"},
        {"see-through colour", [&] { over->setBackgroundColor(Color(0, 0, 1, 0.5)); }, 30, 30,
         "mix"},
        {"see-through view", [&] { over->setAlpha(0.5); }, 30, 30, "mix"},
        {"round corners", [&] { over->setCornerRadius(20); }, 11, 11, "#ff0000"},
        {"no colour", [&] { over->setBackgroundColor(Color::clearColor()); }, 30, 30, "#ff0000"},
        {"hidden", [&] { over->setHidden(true); }, 30, 30, "#ff0000"},
        // Its widget is 40 points high; the colour covers 39.5.
        {"part of a pixel",
         [&] {
             over->setFrame({10, 10, 40, 39.5});
         },
         30, 49.75, "#ff0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plain();
        EXPECT_EQ(colorAt(30, 130).name(), QColor("#0000ff").name()) << "before";
        c.change();
        const QColor seen = colorAt(c.x, 100 + c.y); // in the view below, 100 points down
        EXPECT_TRUE(looksLike(seen, c.expected)) << seen.name().toStdString();
    }
    plain();
    EXPECT_EQ(colorAt(30, 130).name(), QColor("#0000ff").name());
}

} // namespace
