/*
 * Exercises views laid over a screen: ViewAnimation pop-ups with their masks, and thumbnails that
 * enlarge to the screen's width when tapped. ViewAnimation keeps its shown pop-ups in one static
 * stack, the newest at the back, and ClickImage holds its current enlargement statically too, so
 * what a test leaves behind would reach the next one. Taps go through the driver, and underTaps
 * counts those that reach the button below, which shows whether a mask or background still covers
 * it.
 */
#include "tests/support/CoveredScreenTest.h"

#include "app/standalone/ImageViewClick.h"
#include "app/ui/ClickImage.h"
#include "app/ui/ViewAnimation.h"
#include "platform/ui/Button.h"
#include "tests/support/TestPictures.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

class PopupTest : public CoveredScreenTest {
protected:
    // Empties the shared stack from the top without animation, before the base class takes the
    // screen down. The loop ends only because each removal also takes its entry off the stack.
    void TearDown() override {
        while (!ViewAnimation::stack().empty())
            ViewAnimation::removeMaskViewAndDisplay(ViewAnimation::stack().back());
        CoveredScreenTest::TearDown();
    }
    std::shared_ptr<View> panel(const std::string& name) {
        auto view = std::make_shared<View>();
        view->setName(name);
        view->setBackgroundColor(Color::whiteColor());
        return view;
    }
};

// The stack index follows the order of showing: entry 0 belongs to first, entry 1 to second. Each
// tap must remove just the pop-up of the mask that was hit.
TEST_F(PopupTest, PopupsGoInReverseOrderEachByATapOnItsOwnMask) {
    std::vector<std::string> events;
    auto first = panel("first");
    auto second = panel("second");
    ViewAnimation::showView(first, ViewAnimation::Popping, {100, 120, 120, 120}, *screen,
                            [&](bool) { events.push_back("first shown"); });
    ViewAnimation::showView(second, ViewAnimation::TV, {20, 300, 280, 100}, *screen,
                            [&](bool) { events.push_back("second shown"); });
    UIDriver::settle();
    // The TV style (0.5 s) ends before the popping style (0.7 s).
    EXPECT_EQ(events, (std::vector<std::string>{"second shown", "first shown"}));
    ASSERT_EQ(ViewAnimation::stack().size(), 2u);
    // Both animations scale the view, so the final frame and a scale of 1 show that nothing of the
    // animation is left.
    EXPECT_EQ(first->frame(), (Rect{100, 120, 120, 120}));
    EXPECT_EQ(first->transformScale(), (Size{1, 1}));
    const auto firstMask = ViewAnimation::stack()[0]->maskView();
    const auto secondMask = ViewAnimation::stack()[1]->maskView();
    EXPECT_EQ(secondMask->frame(), screen->view()->bounds());
    EXPECT_DOUBLE_EQ(secondMask->alpha(), 0.2);

    // The upper mask has to go first, since it covers the lower one and would take the tap meant
    // for it.
    ASSERT_TRUE(driver->tap(*secondMask));
    EXPECT_FALSE(second->superview());
    EXPECT_FALSE(secondMask->superview());
    EXPECT_TRUE(first->superview());
    ASSERT_TRUE(driver->tap(*firstMask));
    EXPECT_FALSE(first->superview());
    EXPECT_TRUE(ViewAnimation::stack().empty());
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(underTaps, 1);
}

TEST_F(PopupTest, AMaskThatCannotBeTouchedLeavesThePopupToAHideCall) {
    auto recorder = panel("recorder");
    ViewAnimation::showView(recorder, ViewAnimation::Popping, {100, 120, 120, 120}, *screen);
    // This acts on the top entry of the stack, so it has to follow showView.
    ViewAnimation::setTopMaskViewCanTouch(false);
    UIDriver::settle();
    // The tap itself succeeds because the mask is still there to be hit; it just has no effect on
    // the pop-up.
    ASSERT_TRUE(driver->tap(*ViewAnimation::stack().back()->maskView()));
    EXPECT_TRUE(recorder->superview());
    EXPECT_EQ(underTaps, 0) << "the mask still covers the screen";

    ViewAnimation::hideView();
    UIDriver::settle();
    EXPECT_FALSE(recorder->superview());
    EXPECT_TRUE(ViewAnimation::stack().empty());
}

TEST_F(PopupTest, HidingByAnotherTypeRunsTheBlockBeforeTheViewGoes) {
    auto popup = panel("popup");
    ViewAnimation::showView(popup, ViewAnimation::Popping, {40, 40, 200, 200}, *screen);
    UIDriver::settle();
    // Starts as false, so the test also fails when the block is not run at all.
    bool inHostWhenBlockRan = false;
    ViewAnimation::hideViewByType(ViewAnimation::TV,
                                  [&](bool) { inHostWhenBlockRan = popup->superview(); });
    // Read before settling: the entry is still on the stack while its hide animation runs, and
    // already carries the type given to the hide call, not the one it was shown with.
    EXPECT_EQ(ViewAnimation::stack().back()->aType(), ViewAnimation::TV);
    UIDriver::settle();
    EXPECT_TRUE(inHostWhenBlockRan);
    EXPECT_FALSE(popup->superview());
    EXPECT_EQ(popup->transformScale(), (Size{1, 1})) << "the scaling is reset on removal";

    // Nothing shown: hide operations do nothing.
    ViewAnimation::hideView();
    // With an empty stack there is no animation to finish, so the block must not be called either.
    ViewAnimation::hideViewByType(ViewAnimation::Popping, [](bool) { FAIL(); });
    ViewAnimation::maskViewTouch();
    ViewAnimation::setTopMaskViewCanTouch(true);
    UIDriver::settle();
    EXPECT_TRUE(ViewAnimation::stack().empty());
}

TEST_F(PopupTest, AnUnknownAnimationTypeLeavesNoMask) {
    // Counted before any pop-up, so a mask or panel left behind by a refused type shows up as a
    // higher number.
    const std::size_t before = screen->view()->subviews().size();
    for (const std::int32_t type : {2, -1}) {
        ViewAnimation::showView(panel("odd"), type, {0, 0, 100, 100}, *screen,
                                [](bool) { FAIL(); });
        UIDriver::settle();
        EXPECT_TRUE(ViewAnimation::stack().empty()) << type;
        EXPECT_EQ(screen->view()->subviews().size(), before) << type;
    }
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(underTaps, 1);

    // A hide of an unknown type still hides, the way the pop-up came.
    auto popup = panel("popup");
    // The refusal above applies to showing only. Type 7 is just as unknown, yet the pop-up must
    // not stay stuck on screen, so the hide falls back on the TV type it was shown with.
    ViewAnimation::showView(popup, ViewAnimation::TV, {0, 0, 100, 100}, *screen);
    UIDriver::settle();
    ViewAnimation::hideViewByType(7);
    UIDriver::settle();
    EXPECT_FALSE(popup->superview());
    EXPECT_TRUE(ViewAnimation::stack().empty());
}

// The picture's own proportions decide the height, not the thumbnail's. At a width of 320, 160 by
// 80 doubles to 320 by 160 and starts at (568 - 160) / 2 = 204; 100 by 400 grows to 320 by 1280
// and starts at (568 - 1280) / 2 = -356.
TEST_F(PopupTest, ATappedImageFillsTheScreenWidthAndReturnsToItsPlace) {
    const struct {
        int width;
        int height;
        Rect enlarged;
    } cases[] = {
        {160, 80, {0, 204, 320, 160}},    // wide: centred vertically
        {100, 400, {0, -356, 320, 1280}}, // tall: runs past both edges
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        // The holder shifts the thumbnail, so its frame in its parent differs from its place in
        // the window: 20 + 30 = 50 across and 50 + 40 = 90 down.
        auto holder = std::make_shared<View>(Rect{20, 50, 200, 200});
        screen->view()->addSubview(holder);
        auto small = std::make_shared<ClickImage>(Rect{30, 40, 64, 48});
        small->setName("small");
        small->setImage(test::picture(c.width, c.height));
        small->canClickIt(true);
        EXPECT_EQ(small->duration(), 0.3);
        holder->addSubview(small);

        ASSERT_TRUE(run("tap @small").ok);
        auto background = ClickImage::enlargement();
        ASSERT_TRUE(background);
        EXPECT_EQ(background->frame(), window->bounds());
        // The thumbnail is made transparent while enlarged, so the picture seems to have moved;
        // its alpha returns to 1 once the large one is back in place.
        EXPECT_EQ(small->alpha(), 0);
        EXPECT_EQ(small->defaultRect(), (Rect{50, 90, 64, 48}));
        View* large = background->viewWithTag(ClickImage::kLargeImageTag);
        ASSERT_TRUE(large);
        EXPECT_EQ(large->frame(), c.enlarged);

        ASSERT_TRUE(run("tap @clickImageBackground").ok);
        EXPECT_EQ(large->frame(), (Rect{50, 90, 64, 48}));
        EXPECT_EQ(small->alpha(), 1);
        EXPECT_FALSE(ClickImage::enlargement());
        holder->removeFromSuperview();
    }
    EXPECT_EQ(underTaps, 0);
}

TEST_F(PopupTest, AnImageWithoutPictureOrWidthIsNotEnlarged) {
    {
        auto small = std::make_shared<ClickImage>(Rect{30, 40, 64, 48});
        small->setName("empty");
        small->canClickIt(true);
        screen->view()->addSubview(small);
        // Called directly, so the check covers the tap's handler itself and does not depend on the
        // driver finding a view that shows nothing.
        small->tapIt(); // no picture
        UIDriver::settle();
        EXPECT_FALSE(ClickImage::enlargement());
        EXPECT_EQ(small->alpha(), 1);
        small->removeFromSuperview();
    }
    EXPECT_TRUE(run("tap @under").ok) << "nothing is left covering the window";
    EXPECT_EQ(underTaps, 1);
    // The height is found by scaling to the screen's width, and a width of 0 gives no scale, so
    // there is no frame to return.
    EXPECT_FALSE(ClickImage::fittedFrame({0, 50}, {320, 568}));
}

// A plain ImageView gets the same behaviour from outside, without being a ClickImage. 200 by 100
// grows to 320 by 160, again 204 from the top.
TEST_F(PopupTest, AnyImageViewCanBeMadeToEnlarge) {
    auto small = std::make_shared<ImageView>(Rect{100, 100, 50, 50});
    small->setName("plain");
    small->setImage(test::picture(200, 100));
    ImageViewClick::canClickIt(*small, false); // enabled whatever the flag
    screen->view()->addSubview(small);
    EXPECT_TRUE(small->isUserInteractionEnabled());

    ASSERT_TRUE(run("tap @plain").ok);
    auto background = driver->find("@clickImageBackground");
    ASSERT_TRUE(background);
    EXPECT_EQ(background->alpha(), 1);
    EXPECT_EQ(background->viewWithTag(ClickImage::kLargeImageTag)->frame(),
              (Rect{0, 204, 320, 160}));
    EXPECT_EQ(small->alpha(), 0);
    ASSERT_TRUE(run("tap @clickImageBackground").ok);
    EXPECT_FALSE(background->superview());
    EXPECT_EQ(small->alpha(), 1);
}

TEST_F(PopupTest, WithAScreenToPresentTheImageGrowsIntoItAndComesBack) {
    auto small = std::make_shared<ClickImage>(Rect{30, 40, 64, 48});
    small->setName("small");
    small->setImage(test::picture(64, 48));
    small->canClickIt(true);
    screen->view()->addSubview(small);
    auto viewer = std::make_shared<ViewController>();
    small->setClickToViewController(viewer);

    ASSERT_TRUE(run("tap @small").ok);
    EXPECT_EQ(screen->presentedViewController(), viewer.get());
    // The enlargement is kept but hidden while the viewer is presented, so it is still there for
    // the way back.
    ASSERT_TRUE(ClickImage::enlargement());
    EXPECT_TRUE(ClickImage::enlargement()->isHidden());

    // One call has to undo both halves: dismiss the presented screen and drop the hidden
    // enlargement.
    ClickImage::dismissClickView();
    UIDriver::settle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(ClickImage::enlargement());
}

} // namespace
