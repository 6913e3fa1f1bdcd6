/*
 * Checks the short-lived overlays that Dialog puts on screen: text toasts, progress indicators and
 * alerts. The fixture lays one button over the whole root screen and counts its taps, so a tap on
 * "under" that gets through, or is refused, tells whether an overlay covers the screen. The tests
 * start an overlay, let the run loop play its animations at a hundredth of their time, then look
 * at the subviews of the host, which is either the screen's view or the window.
 */
#include "tests/support/ScreenTest.h"

#include "app/ui/Dialog.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ToastOverlay.h"

#include <algorithm>

using namespace platform;

namespace {

class DialogTest : public ScreenTest {
protected:
    // The toasts and indicators go after their own delays: a hundredth keeps each wait short.
    DialogTest() : ScreenTest(0.01) {}
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
        button = std::make_shared<Button>(Rect{0, 0, 320, 568});
        button->setName("under");
        button->addAction(ControlEvent::TouchUpInside, [this] { ++taps; });
        screen->view()->addSubview(button);
    }
    // Looks at direct subviews only, so the host must be the very view the indicator was added to:
    // the screen's view for showProgress, the window for the calls that take no screen.
    std::size_t hudsOn(const View& host) const {
        return std::count_if(host.subviews().begin(), host.subviews().end(), [](const auto& v) {
            return dynamic_cast<ProgressHUD*>(v.get()) != nullptr;
        });
    }
    std::shared_ptr<ViewController> screen;
    std::shared_ptr<Button> button;
    int taps = 0;
};

// The second call reuses or replaces the first toast, so one overlay is found and it carries the
// later text.
TEST_F(DialogTest, SimpleToastIsOneOverlayShowingTheLastTextThenGoes) {
    Dialog::simpleToast("第一条");
    Dialog::simpleToast("第二条");
    auto toast = ToastOverlay::current();
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->status(), "第二条");
    EXPECT_EQ(std::count_if(window->subviews().begin(), window->subviews().end(),
                            [](const auto& v) { return dynamic_cast<ToastOverlay*>(v.get()); }),
              1);
    EXPECT_EQ(toast->boxColor(), Color::blackColor());
    EXPECT_EQ(toast->foregroundColor(), Color::whiteColor());
    EXPECT_TRUE(run("expect \"第二条\"").ok);
    // The toast lets touches through.
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(RunLoop::runUntil([] { return !ToastOverlay::current(); }, 5));

    // An empty text still brings up a toast, and that toast leaves by itself like the others.
    Dialog::simpleToast("");
    ASSERT_TRUE(ToastOverlay::current());
    EXPECT_EQ(ToastOverlay::current()->status(), "");
    EXPECT_TRUE(RunLoop::runUntil([] { return !ToastOverlay::current(); }, 5));
}

TEST_F(DialogTest, ProgressCoversTheScreenUntilHidden) {
    Dialog dialog;
    dialog.hideProgress(); // nothing shown: nothing happens
    EXPECT_FALSE(dialog.HUD());

    dialog.showProgress(*screen, "加载中");
    ASSERT_TRUE(dialog.HUD());
    EXPECT_EQ(dialog.HUD()->frame(), screen->view()->bounds());
    EXPECT_EQ(dialog.HUD()->mode(), ProgressHUD::Mode::Indeterminate);
    // The indicator must have finished appearing before its label is looked for and the blocked
    // tap is tried.
    UIDriver::settle();
    EXPECT_TRUE(run("expect \"加载中\"").ok);
    std::string why;
    EXPECT_FALSE(driver->tap(*button, &why)) << "the indicator takes the touches";
    EXPECT_EQ(taps, 0);

    dialog.hideProgress();
    UIDriver::settle();
    // After the hide both ends are checked: the dialog lets go of its indicator, and the view no
    // longer holds one.
    EXPECT_FALSE(dialog.HUD());
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(taps, 1);
}

// Hiding is animated, so the first indicator ends after the second was stored. That late end must
// clear neither the dialog's HUD nor the second view.
TEST_F(DialogTest, ANewIndicatorReplacesTheShownOneAndSurvivesTheOldOnesEnd) {
    Dialog dialog;
    dialog.showProgress(*screen);
    auto first = dialog.HUD();
    dialog.hideProgress(); // its hide animation is still running
    dialog.showProgress(*screen, "第二个");
    auto second = dialog.HUD();
    ASSERT_NE(first, second);
    UIDriver::settle();
    EXPECT_EQ(dialog.HUD(), second) << "the old indicator's end leaves the new one";
    EXPECT_EQ(hudsOn(*screen->view()), 1u);
    EXPECT_TRUE(second->isShowing());
    EXPECT_FALSE(first->superview());

    // Here no hide comes in between, so showProgress itself has to take the second indicator away;
    // otherwise two would be counted.
    dialog.showProgress(*screen); // while the second is shown
    UIDriver::settle();
    EXPECT_EQ(hudsOn(*screen->view()), 1u);
}

// No hideProgress is called. The end of the inner scope destroys the dialog, and that alone has to
// take the indicator off the window, or it would go on blocking the button.
TEST_F(DialogTest, AnIndicatorOverTheWindowGoesWithItsDialog) {
    {
        Dialog dialog;
        dialog.showCenterProgressWithLabel("请稍候");
        UIDriver::settle();
        EXPECT_TRUE(run("expect \"请稍候\"").ok);
    }
    UIDriver::settle();
    EXPECT_EQ(hudsOn(*window), 0u);
    EXPECT_TRUE(run("tap @under").ok);
    EXPECT_EQ(taps, 1);
}

TEST_F(DialogTest, LabelToastsSitBelowOrAboveTheCentreAndGo) {
    struct Case {
        const char* text;
        std::function<void()> show;
        View* host;
        double offset;
        ProgressHUD::Animation animation;
    };
    // Offsets are measured from the middle of the host: in one 568 high, 150 puts the box centre
    // at 284 + 150 = 434, and -20 puts it at 264.
    const Case cases[] = {
        {"屏幕提示", [&] { Dialog::toast(*screen, "屏幕提示"); }, screen->view().get(), 150,
         ProgressHUD::Animation::Fade},
        {"窗口提示", [] { Dialog::toast("窗口提示"); }, window.get(), 150,
         ProgressHUD::Animation::Zoom},
        {"居中提示", [] { Dialog::toastCenter("居中提示"); }, window.get(), -20,
         ProgressHUD::Animation::Zoom},
        {"进度提示", [] { Dialog::progressToast("进度提示"); }, window.get(), -20,
         ProgressHUD::Animation::Fade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        c.show();
        std::shared_ptr<ProgressHUD> hud;
        for (const auto& v : c.host->subviews())
            if (auto h = std::dynamic_pointer_cast<ProgressHUD>(v))
                hud = h;
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->labelText(), c.text);
        EXPECT_EQ(hud->margin(), 10);
        EXPECT_EQ(hud->animationType(), c.animation);
        EXPECT_DOUBLE_EQ(hud->boxFrame().center().y, c.host->bounds().height / 2 + c.offset);
        // Three cases share the window, so each waits until its toast is gone; otherwise the next
        // search could meet the toast before it.
        EXPECT_TRUE(RunLoop::runUntil([&] { return !hud->superview(); }, 5));
    }
}

TEST_F(DialogTest, AlertsHaveOneConfirmButton) {
    Dialog::alertWithTitle("标题", "内容");
    auto overlays = AlertOverlay::visibleOverlays();
    ASSERT_EQ(overlays.size(), 1u);
    auto* alert = dynamic_cast<AlertView*>(overlays[0].get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "标题");
    EXPECT_EQ(alert->message(), "内容");
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_TRUE(run("alert \"确定\"").ok);
    // The list is asked for again because overlays is a copy taken before the button was pressed.
    EXPECT_TRUE(AlertOverlay::visibleOverlays().empty());
}

} // namespace
