/*
 * Drives a ScrollView with drags, mouse and wheel events, animated offsets and zooming, and checks
 * both where the content comes to rest and what the delegate hears on the way. The fixture puts a
 * view 400 points high over content 1000 points high, so the vertical offset rests between 0 and
 * 600 unless a test changes the sizes. Recorder keeps the callbacks in order. Tests look at it
 * straight after a drag for the state at release, then call UIDriver::settle() and look again for
 * the state at rest.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>

using namespace platform;

namespace {

// Records the scroll callbacks with the vertical offset at each.
struct Recorder final : ScrollViewDelegate {
    // Holds the begin and end events in order. Scroll steps go to scrolled instead, since their
    // number depends on how the movement is divided and would make exact comparisons of the log
    // impossible.
    std::vector<std::string> log;
    std::vector<double> scrolled;
    // Runs inside the end-of-dragging callback, so a test can change the insets before the content
    // has come to rest.
    std::function<void(ScrollView&)> onEndDragging;
    // The view offered for zooming; it stays null in the tests that do not zoom.
    std::shared_ptr<View> zooming;
    double endedZoom = 0;

    void scrollViewDidScroll(ScrollView& s) override { scrolled.push_back(s.contentOffset().y); }
    void scrollViewWillBeginDragging(ScrollView&) override { log.push_back("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override {
        log.push_back("didEndDragging " + std::to_string(int(s.contentOffset().y)) +
                      (decelerate ? " decelerate" : ""));
        if (onEndDragging)
            onEndDragging(s);
    }
    void scrollViewDidEndDecelerating(ScrollView& s) override {
        log.push_back("didEndDecelerating " + std::to_string(int(s.contentOffset().x)) + "," +
                      std::to_string(int(s.contentOffset().y)));
    }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override {
        log.push_back("didEndScrollingAnimation");
    }
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zooming; }
    void scrollViewDidEndZooming(ScrollView&, View* view, double scale) override {
        EXPECT_EQ(view, zooming.get());
        endedZoom = scale;
    }
};

class ScrollViewTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        scroll = std::make_shared<ScrollView>(Rect{0, 64, 320, 400});
        scroll->setContentSize({320, 1000});
        scroll->setDelegate(&recorder);
        root->view()->addSubview(scroll);
    }
    std::shared_ptr<ViewController> root;
    std::shared_ptr<ScrollView> scroll;
    Recorder recorder;
};

TEST_F(ScrollViewTest, PullPastTheTopEndsDraggingThereAndBouncesBack) {
    // A positive drag moves the finger down and the offset the other way: 100 points down from
    // offset 0 gives -100, with no resistance past the edge.
    scroll->dragBy({0, 100});
    EXPECT_EQ(recorder.log,
              (std::vector<std::string>{"willBeginDragging", "didEndDragging -100 decelerate"}));
    // The bounce has not run yet, so the lowest offset seen is that of the drag itself.
    EXPECT_EQ(*std::min_element(recorder.scrolled.begin(), recorder.scrolled.end()), -100);
    UIDriver::settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(recorder.log.back(), "didEndDecelerating 0,0");

    // A pull view that keeps a band of 60 points open when released far enough.
    recorder.onEndDragging = [](ScrollView& s) {
        // The drag of 80 releases at -80, which passes the -65 mark. The top inset of 60 then
        // moves the resting place from 0 to -60.
        if (s.contentOffset().y <= -65)
            View::animate(0.2, [&] { s.setContentInset({60, 0, 0, 0}); });
    };
    scroll->dragBy({0, 80});
    UIDriver::settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, -60}));
    // Closing the band moves the content back, animated.
    recorder.scrolled.clear();
    View::animate(0.3, [&] { scroll->setContentInset({}); });
    UIDriver::settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_FALSE(recorder.scrolled.empty());
}

TEST_F(ScrollViewTest, PullPastTheBottomAndLimitsWithoutBounce) {
    scroll->setContentOffset({0, 600}); // the end: 1000 - 400
    recorder.log.clear();
    scroll->dragBy({0, -90});
    // Entry 0 is willBeginDragging. The release comes at 600 + 90 = 690, and the bounce takes it
    // back to 600.
    EXPECT_EQ(recorder.log.at(1), "didEndDragging 690 decelerate");
    UIDriver::settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 600}));

    struct Case {
        Size content;
        bool bounces, alwaysBounce;
        double drag;
        double during; // the offset while dragging
    };
    const Case cases[] = {
        {{320, 1000}, false, false, 100, 0},   // no bounce: stops at the top
        {{320, 1000}, true, false, -150, 150}, // inside the content
        {{320, 300}, true, false, 100, 0},     // content that fits does not move
        {{320, 300}, true, true, 100, -100},   // unless it always bounces
        {{320, 401}, true, false, 100, -100},  // one point taller than the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        // Each case starts from the top, and the recorded offsets are cleared after the setup so
        // that scrolling caused by the new sizes is not taken for the drag.
        scroll->setContentOffset({0, 0});
        scroll->setContentSize(c.content);
        scroll->setBounces(c.bounces);
        scroll->setAlwaysBounceVertical(c.alwaysBounce);
        recorder.scrolled.clear();
        scroll->dragBy({0, c.drag});
        // The furthest offset in the expected direction, read before the bounce back. An empty
        // list means that the content did not move, which counts as 0.
        const double extreme =
            recorder.scrolled.empty()
                ? 0
                : (c.during < 0
                       ? *std::min_element(recorder.scrolled.begin(), recorder.scrolled.end())
                       : *std::max_element(recorder.scrolled.begin(), recorder.scrolled.end()));
        EXPECT_EQ(extreme, c.during);
        UIDriver::settle();
    }
}

TEST_F(ScrollViewTest, PagingSnapsToWholePages) {
    scroll->setFrame({0, 0, 320, 216});
    scroll->setContentSize({960, 216});
    scroll->setPagingEnabled(true);
    struct Case {
        double drag;
        double page;
    };
    // The cases build on each other, so their order matters. From 0, -60 reaches 60 and goes on to
    // page 320, though that is less than half a page; -20 reaches 340 and falls back to 320. Then
    // 520 goes on to 640, 1040 is past the end and returns to 640, 470 goes to 320, and 20 goes to
    // 0.
    const Case cases[] = {{-60, 320}, {-20, 320}, {-200, 640}, {-400, 640}, {170, 320}, {300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        scroll->dragBy({c.drag, 0});
        UIDriver::settle();
        EXPECT_EQ(scroll->contentOffset(), (Point{c.page, 0}));
    }
    EXPECT_EQ(recorder.log.back(), "didEndDecelerating 0,0");
}

TEST_F(ScrollViewTest, SubviewsMoveWithTheOffset) {
    auto row = std::make_shared<View>(Rect{0, 300, 320, 44});
    scroll->addSubview(row);
    scroll->setContentOffset({0, 200}, true);
    EXPECT_EQ(recorder.log, std::vector<std::string>{}) << "not yet";
    UIDriver::settle();
    EXPECT_FALSE(recorder.scrolled.empty());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"didEndScrollingAnimation"}));
    // The bounds' origin is the content offset, so the row at 300 appears at 300 - 200 = 100 in
    // the view and, with the view at 64, at 164 in the window.
    EXPECT_EQ(scroll->bounds(), (Rect{0, 200, 320, 400}));
    EXPECT_EQ(row->widget()->geometry().topLeft(), QPoint(0, 100));
    EXPECT_EQ(row->convertPoint({0, 0}, nullptr), (Point{0, 64 + 100}));
    // The offset changes just enough to show the rectangle. Its lower edge at 944 meets the lower
    // edge of the view: 944 - 400 = 544. The next one lies above the visible part, so its upper
    // edge decides: 10.
    scroll->scrollRectToVisible({0, 900, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 544}));
    scroll->scrollRectToVisible({0, 10, 320, 44}, false);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 10}));
}

TEST_F(ScrollViewTest, MouseDragAndWheelScroll) {
    QWidget* w = scroll->widget();
    auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // The pointer travels from 300 to 180, and all 120 points count, including those of the first
    // move.
    mouse(QEvent::MouseButtonPress, {100, 300}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {100, 250}, Qt::LeftButton);
    mouse(QEvent::MouseMove, {100, 180}, Qt::LeftButton);
    EXPECT_TRUE(scroll->isDragging());
    mouse(QEvent::MouseButtonRelease, {100, 180}, Qt::NoButton);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 120}));
    EXPECT_FALSE(scroll->isDragging());
    auto wheel = [&](int angle) {
        QWheelEvent e({10, 10}, w->mapToGlobal(QPoint(10, 10)), {}, {0, angle}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    };
    wheel(-120); // one notch down
    // One notch is worth 40 points: 120 + 40 = 160. Thirty more would come to 1360, far past the
    // end at 600.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 160}));
    for (int i = 0; i < 30; ++i)
        wheel(-120);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 600})) << "the wheel stops at the end";
}

TEST_F(ScrollViewTest, ZoomResizesTheZoomedViewWithinItsLimits) {
    auto image = std::make_shared<ImageView>(Rect{0, 0, 320, 400});
    recorder.zooming = image;
    scroll->addSubview(image);
    scroll->setContentSize({320, 400});
    scroll->setMinimumZoomScale(0.5);
    scroll->setMaximumZoomScale(2.5);
    scroll->setZoomScale(2, true);
    UIDriver::settle();
    EXPECT_EQ(recorder.endedZoom, 2);
    EXPECT_EQ(image->frame(), (Rect{0, 0, 640, 800}));
    EXPECT_EQ(scroll->contentSize(), (Size{640, 800}));
    // The middle of the view shows (160, 200) at scale 1, which lies at (320, 400) at scale 2.
    // Taking off half the view, (160, 200), gives the offset.
    EXPECT_EQ(scroll->contentOffset(), (Point{160, 200})) << "the middle stays in the middle";
    // 9 is held to the maximum of 2.5 and 0.1 to the minimum of 0.5. At 0.5 the image is smaller
    // than the view, so there is nothing to scroll and the offset is back at 0.
    scroll->setZoomScale(9);
    EXPECT_EQ(scroll->zoomScale(), 2.5);
    EXPECT_EQ(image->frame().size(), (Size{800, 1000}));
    scroll->setZoomScale(0.1);
    EXPECT_EQ(scroll->zoomScale(), 0.5);
    EXPECT_EQ(image->frame().size(), (Size{160, 200}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
}

} // namespace
