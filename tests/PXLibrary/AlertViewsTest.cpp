/*
 * Puts the waiting alerts, the info bubble and the sliding tips panel over a covered screen and
 * checks their layout, their timing and when they leave. A tappable view underneath tells whether
 * an alert still blocks the screen. Delays run at a hundredth of their length, and the tests spin
 * the run loop until a panel is gone instead of sleeping.
 */
#include "tests/support/CoveredScreenTest.h"

#include "tests/support/Barriers.h"

#include "PXLibrary/standalone/CustomAlertView.h"
#include "PXLibrary/standalone/PXAlertView.h"
#include "PXLibrary/standalone/PXInfoAlert.h"
#include "PXLibrary/standalone/PXTipsController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

class Counting final : public CustomAlertViewDelegate {
public:
    void cancelRequestWhenManualDismissAlert() override { ++calls; }
    int calls = 0;
};

// Overrides nothing, which shows that a delegate may leave the callback out and still make the
// alert dismissible by a tap.
class Silent final : public CustomAlertViewDelegate {};

class AlertViewsTest : public CoveredScreenTest {
protected:
    // The panels wait out delays of up to 20 s before they go: a hundredth keeps each wait short.
    AlertViewsTest() : CoveredScreenTest(0.01) {}
    // Both parts are needed, since an alert that is hidden but attached, or visible but detached,
    // counts as gone.
    static bool onScreen(const PXWaitingAlert& alert) {
        return alert.cAlert()->isVisible() && alert.cAlert()->superview();
    }
};

TEST_F(AlertViewsTest, AnEmptyMessageShowsTheSpinnerAloneUntilDismissed) {
    int notices = 0;
    auto observation = NotificationCenter::defaultCenter().addObserver(
        PXAlertView::kDismissNotification, [&](const Notification&) { ++notices; });
    PXAlertView alert;
    alert.show("", nullptr);
    EXPECT_TRUE(alert.showing());
    EXPECT_EQ(alert.cType(), PXWaitingAlert::IndicatorOnly);
    EXPECT_TRUE(alert.cMessageLb()->isHidden());
    EXPECT_FALSE(alert.cActivity()->isHidden());
    EXPECT_TRUE(alert.cActivity()->isAnimating());
    EXPECT_EQ(alert.cActivity()->activityIndicatorViewStyle(),
              ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(alert.cActivity()->center(), alert.cAlert()->bounds().center());
    // The spinner stays past the time a message goes by itself, and covers the screen.
    ASSERT_TRUE(test::runTimersDueWithin(3));
    EXPECT_TRUE(onScreen(alert));
    // The failed tap must not get through to the view below: the total checked at the end is 1,
    // from the tap after the dismissal.
    EXPECT_FALSE(run("tap @under").ok);

    alert.dismiss();
    EXPECT_TRUE(RunLoop::runUntil([&] { return !onScreen(alert); }, 5));
    EXPECT_FALSE(alert.showing());
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(underTaps, 1);
}

TEST_F(AlertViewsTest, AMessageAloneGoesByItself) {
    PXAlertView px;
    CustomAlertView custom;
    px.show("保存成功", nullptr);
    custom.show("保存成功", nullptr);
    // The two classes share a base, and the casts give the list one element type so that the same
    // checks run on both.
    for (const PXWaitingAlert* alert :
         {static_cast<PXWaitingAlert*>(&px), static_cast<PXWaitingAlert*>(&custom)}) {
        EXPECT_TRUE(onScreen(*alert));
        EXPECT_EQ(alert->cType(), PXWaitingAlert::MessageOnly);
        EXPECT_FALSE(alert->cMessageLb()->isHidden());
        EXPECT_TRUE(alert->cActivity()->isHidden());
    }
    EXPECT_TRUE(run("expect \"保存成功\"").ok);
    EXPECT_TRUE(RunLoop::runUntil([&] { return !onScreen(px) && !onScreen(custom); }, 5));
    EXPECT_FALSE(px.showing());
}

TEST_F(AlertViewsTest, ALongMessageWrapsAt180PointsBesideTheSpinner) {
    const std::string message = "网络连接失败，请检查网络设置后再试一次，谢谢您的耐心等待";
    Label oneLine;
    oneLine.setFont(Font::boldSystemFont(14));
    oneLine.setText(message);
    oneLine.sizeToFit();
    const Size line = oneLine.frame().size();
    ASSERT_GT(line.width, 180);
    // The expected line count leaves room to spare. A text 390 points wide gives 390 / 180 + 2 =
    // 4.17, cut to 4, although three lines of 180 would hold its width.
    const int lines = static_cast<int>(line.width / 180 + 2);

    CustomAlertView alert;
    alert.setCBackgroundImage(Image::named("faildImage"));
    alert.showAlertWithMessage(message, PXWaitingAlert::IndicatorAndMessage, nullptr);
    const Point centre = alert.cAlert()->bounds().center();
    const Rect label = alert.cMessageLb()->frame();
    const double spinner = alert.cActivity()->frame().width;
    EXPECT_EQ(label.width, 180);
    EXPECT_DOUBLE_EQ(label.height, lines * line.height);
    EXPECT_EQ(alert.cMessageLb()->numberOfLines(), lines);
    // The label moves right to make room; the spinner sits left of where it was.
    EXPECT_DOUBLE_EQ(label.center().x, centre.x + (spinner + 5) / 2);
    EXPECT_DOUBLE_EQ(alert.cActivity()->center().x, centre.x - 90 - 2);
    const Rect background = alert.cBgImgView()->frame();
    // With a spinner 20 wide, the label moves 12.5 to the right, the spinner's centre lies 92 left
    // of the middle, and the background is 180 + 20 + 40 = 240 wide. The background stays centred
    // although its contents do not.
    EXPECT_DOUBLE_EQ(background.width, 180 + spinner + 40);
    EXPECT_DOUBLE_EQ(background.height, label.height + 40);
    EXPECT_EQ(background.center(), centre);
    EXPECT_TRUE(alert.cBgImgView()->image().isResizable());
}

TEST_F(AlertViewsTest, ATapDismissesOnlyWithADelegate) {
    {
        // The inner block ends the alert's life while it is still showing, and the tap after it
        // proves that the screen is free again.
        CustomAlertView alert;
        alert.showAlertWithMessage("加载中", PXWaitingAlert::IndicatorAndMessage, nullptr);
        EXPECT_TRUE(run("tap @cancelBtn").ok);
        EXPECT_TRUE(onScreen(alert)) << "without a delegate a tap does nothing";
    }
    EXPECT_TRUE(run("tap @under").ok) << "an alert that goes takes itself off the screen";

    auto counting = std::make_shared<Counting>();
    auto silent = std::make_shared<Silent>();
    const struct {
        std::shared_ptr<CustomAlertViewDelegate> delegate;
        // Both rows expect 1 because the counter is shared: the first case raises it, and the
        // second must leave it alone.
        int countedSoFar; // the silent delegate is not called
    } cases[] = {{counting, 1}, {silent, 1}};
    for (const auto& c : cases) {
        CustomAlertView alert;
        alert.showAlertWithMessage("加载中", PXWaitingAlert::IndicatorAndMessage, c.delegate);
        EXPECT_EQ(alert.caDelegate(), c.delegate);
        EXPECT_TRUE(run("tap @cancelBtn").ok);
        EXPECT_FALSE(onScreen(alert));
        EXPECT_FALSE(alert.caDelegate()) << "the delegate is let go";
        EXPECT_EQ(counting->calls, c.countedSoFar);
    }
}

TEST_F(AlertViewsTest, InfoBubbleSitsAtTheVerticalPlaceThenFadesAway) {
    auto host = std::make_shared<View>(Rect{0, 40, 300, 400});
    screen->view()->addSubview(host);
    const Size text = Font::systemFont(14).sizeOfText("已复制", 200);
    const struct {
        // The place is a share of the host's height, held between 0 and 1. In a host 400 high, 0.5
        // gives 200, 1.5 stops at 400 and -0.2 at 0. The centre is in the host's own coordinates,
        // so its offset of 40 plays no part.
        double vertical;
        double centreY;
    } cases[] = {{0.5, 200}, {1.5, 400}, {-0.2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vertical);
        PXInfoAlert::showInfo("已复制", Color::fromRGB(250, 230, 120), *host, c.vertical);
        // Bubbles from earlier cases may still be fading, so the newest is taken from the end of
        // the subviews.
        auto bubble = std::dynamic_pointer_cast<PXInfoAlert>(host->subviews().back());
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->center(), (Point{150, c.centreY}));
        EXPECT_DOUBLE_EQ(bubble->frame().width, text.width * 1.2);
        EXPECT_DOUBLE_EQ(bubble->frame().height, text.height * 1.2);
    }
    EXPECT_TRUE(RunLoop::runUntil([&] { return host->subviews().empty(); }, 5));
}

TEST_F(AlertViewsTest, TipsPanelWithoutAnimationShowsThenHidesAfterItsDelay) {
    auto tips = std::make_shared<PXTipsController>();
    EXPECT_EQ(tips->delayTime(), 5.0);
    tips->attachToView(*screen->view());
    // At the fixture's speed the default of 5 s passes in about 0.05 s.
    tips->setTipsMode(PXTipsController::NoAnimation, tips->delayTime());
    EXPECT_TRUE(tips->view()->isHidden());
    tips->show();
    EXPECT_FALSE(tips->view()->isHidden());
    EXPECT_EQ(tips->view()->superview(), screen->view().get());
    EXPECT_TRUE(tips->isTimerRunning());
    EXPECT_TRUE(RunLoop::runUntil([&] { return tips->view()->isHidden(); }, 5));
    EXPECT_FALSE(tips->isTimerRunning());
}

TEST_F(AlertViewsTest, TipsPanelComesInAndGoesBackTheWayOfItsMode) {
    // The sliding modes start one full panel size away, 320 sideways or 120 up or down, and stay
    // opaque. Fade keeps its place and changes the alpha instead.
    const struct {
        std::uint32_t mode;
        Rect outside;
        double alpha;
    } cases[] = {
        {PXTipsController::Fade, {0, 0, 320, 120}, 0},
        {PXTipsController::FromAbove, {0, -120, 320, 120}, 1},
        {PXTipsController::FromBelow, {0, 120, 320, 120}, 1},
        {PXTipsController::FromLeft, {-320, 0, 320, 120}, 1},
        {PXTipsController::FromRight, {320, 0, 320, 120}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto tips = std::make_shared<PXTipsController>();
        tips->attachToView(*screen->view());
        tips->setTipsMode(c.mode, 20); // long enough to look at it shown
        // Unlike the mode without animation, these keep the outer view visible from the start.
        // What hides the panel before it is shown is the place or alpha of the inner view.
        EXPECT_FALSE(tips->view()->isHidden());
        EXPECT_EQ(tips->trueView()->frame(), c.outside);
        EXPECT_EQ(tips->trueView()->alpha(), c.alpha);
        tips->show();
        UIDriver::settle();
        EXPECT_EQ(tips->trueView()->frame(), (Rect{0, 0, 320, 120}));
        EXPECT_EQ(tips->trueView()->alpha(), 1);
        EXPECT_TRUE(tips->isTimerRunning());
        EXPECT_TRUE(RunLoop::runUntil([&] { return tips->view()->isHidden(); }, 5));
        // Hiding brings the inner view back to where it started, ready to come in the same way
        // again.
        EXPECT_EQ(tips->trueView()->frame(), c.outside);
        EXPECT_EQ(tips->trueView()->alpha(), c.alpha);
        // The screen's view is shared by the cases, so a finished panel is taken off before the
        // next one is attached.
        tips->view()->removeFromSuperview();
    }
}

} // namespace
