/*
 * Checks the small controls one by one: switch, page dots, spinner, progress bar and action sheet.
 * The fixture gives each test an empty root screen, and add() names a control and puts it there so
 * that driver scripts can find it as @name. The tests keep apart values set by code, which must
 * send no ValueChanged, and taps, which must. Sizes, limits and button order are compared with
 * exact numbers.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Switch.h"

using namespace platform;

namespace {

class SmallControlsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
    }
    void add(const std::shared_ptr<View>& view, const std::string& name) {
        view->setName(name);
        root->view()->addSubview(view);
    }
    std::shared_ptr<ViewController> root;
};

TEST_F(SmallControlsTest, SwitchFlipsOnATap) {
    // The given size of 10 by 10 is ignored: a switch is 51 by 31, and just the origin is kept.
    auto toggle = std::make_shared<Switch>(Rect{200, 100, 10, 10});
    EXPECT_EQ(toggle->frame(), (Rect{200, 100, 51, 31}));
    add(toggle, "privacySwitch");
    int changes = 0;
    toggle->addAction(ControlEvent::ValueChanged, [&] { ++changes; });
    toggle->setOn(true, true);
    EXPECT_EQ(changes, 0) << "setting the value sends nothing";
    // The switch was turned on by code above, so one tap turns it off and sends one event.
    ASSERT_TRUE(run("tap @privacySwitch").ok);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    toggle->setEnabled(false);
    // The script still succeeds on a disabled switch, as the tap itself goes through; it is the
    // value and the count that must stay.
    ASSERT_TRUE(run("tap @privacySwitch").ok);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
}

// Dots with pictures, restyled after the base has coloured them.
class PictureDots final : public PageControl {
public:
    using PageControl::PageControl;
    std::vector<int> shown;
    void setCurrentPage(int page) override {
        // The base goes first because it limits the page to the valid range. What is recorded and
        // tagged below is that limited page, not the argument.
        PageControl::setCurrentPage(page);
        shown.push_back(currentPage());
        for (std::size_t i = 0; i < subviews().size(); ++i)
            subviews()[i]->setTag(int(i) == currentPage() ? 1 : 0);
    }
};

TEST_F(SmallControlsTest, PageControlTurnsPagesWithItsDots) {
    auto dots = std::make_shared<PictureDots>(Rect{0, 200, 320, 20});
    add(dots, "pageControl");
    dots->setNumberOfPages(3);
    ASSERT_EQ(dots->subviews().size(), 3u);
    // Dots are 7 wide with gaps of 9, so three take 3 * 7 + 2 * 9 = 39 points. Centred in 320 they
    // start at 140.5, and in a height of 20 at (20 - 7) / 2 = 6.5.
    EXPECT_EQ(dots->subviews()[0]->frame(), (Rect{(320 - 39) / 2.0, 6.5, 7, 7}));
    EXPECT_EQ(dots->subviews()[0]->backgroundColor(), Color::whiteColor());
    int changes = 0;
    dots->addAction(ControlEvent::ValueChanged, [&] { ++changes; });
    // Taps in the middle (not left of it) turn forward, never past the last page.
    ASSERT_TRUE(run("tap @pageControl\ntap @pageControl\ntap @pageControl").ok);
    EXPECT_EQ(dots->currentPage(), 2);
    // Three taps but two changes: the third finds the last page already shown, so it neither sends
    // an event nor calls setCurrentPage. The two pages in shown prove that taps go through the
    // override.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dots->shown, (std::vector<int>{1, 2}));
    EXPECT_EQ(dots->subviews()[2]->tag(), 1);
    // A page below the range becomes 0.
    dots->setCurrentPage(-4);
    EXPECT_EQ(dots->currentPage(), 0);
    dots->setNumberOfPages(1);
    dots->setHidesForSinglePage(true);
    EXPECT_TRUE(dots->subviews()[0]->isHidden());
}

TEST_F(SmallControlsTest, PageDotsFitInsideTheControl) {
    struct Case {
        double width;
        int pages;
        double dot;
    };
    // Two dots need 23 points and fit in 38 at full size. Three need 39 and six need 87, so these
    // shrink by 38 / 39 and 38 / 87, the latter to about 3.06 points. In 320 points six keep their
    // 7.
    for (const Case c : {Case{.width = 38, .pages = 2, .dot = 7},
                         Case{.width = 38, .pages = 3, .dot = 7 * 38 / 39.0},
                         Case{.width = 38, .pages = 6, .dot = 7 * 38 / 87.0},
                         Case{.width = 320, .pages = 6, .dot = 7}}) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages in " + std::to_string(c.width));
        auto dots = std::make_shared<PageControl>(Rect{141, 180, c.width, 36});
        add(dots, "pageControl");
        dots->setNumberOfPages(c.pages);
        const auto& views = dots->subviews();
        ASSERT_EQ(views.size(), std::size_t(c.pages));
        const Rect first = views.front()->frame();
        const Rect last = views.back()->frame();
        EXPECT_DOUBLE_EQ(first.width, c.dot);
        EXPECT_NEAR(first.x, c.width - (last.x + last.width), 1e-9) << "centred";
        // Shrunken dots fill the whole width, so the first starts at 0 give or take rounding;
        // hence the small tolerance.
        EXPECT_GE(first.x, -1e-9);
        // Strictly greater, so dots that touch fail as well as dots that overlap.
        for (std::size_t i = 1; i < views.size(); ++i)
            EXPECT_GT(views[i]->frame().x, views[i - 1]->frame().x + views[i - 1]->frame().width);
        // The root view would otherwise keep it, and the next case would add a second control with
        // the same name.
        dots->removeFromSuperview();
    }
}

TEST_F(SmallControlsTest, IndicatorsShowTheirStateAndSize) {
    struct Case {
        ActivityIndicatorViewStyle style;
        double size;
        Color color;
    };
    const Case cases[] = {
        {ActivityIndicatorViewStyle::WhiteLarge, 37, Color::whiteColor()},
        {ActivityIndicatorViewStyle::White, 20, Color::whiteColor()},
        {ActivityIndicatorViewStyle::Gray, 20, Color::grayColor()},
    };
    for (const Case& c : cases) {
        ActivityIndicatorView spinner(c.style);
        EXPECT_EQ(spinner.frame().size(), (Size{c.size, c.size}));
        EXPECT_EQ(spinner.color(), c.color);
        EXPECT_TRUE(spinner.isHidden()) << "stopped and hidden";
        spinner.startAnimating();
        EXPECT_FALSE(spinner.isHidden());
        // Set before stopping, so that the spinner stays visible while it stands still. By default
        // stopping would hide it.
        spinner.setHidesWhenStopped(false);
        spinner.stopAnimating();
        EXPECT_FALSE(spinner.isHidden());
        EXPECT_FALSE(spinner.isAnimating());
    }
    ProgressView bar;
    bar.setProgress(0.4, true);
    // An animated change reports its target at once. Values outside 0 to 1 are held to the nearer
    // end, as 3 and -1 show.
    EXPECT_EQ(bar.progress(), 0.4);
    bar.setProgress(3);
    EXPECT_EQ(bar.progress(), 1);
    bar.setProgress(-1);
    EXPECT_EQ(bar.progress(), 0);
}

TEST_F(SmallControlsTest, ActionSheetOrdersItsButtonsAndAnswersThroughTheDriver) {
    struct Delegate final : ActionSheetDelegate {
        std::vector<int> clicked;
        void clickedButtonAtIndex(AlertOverlay&, int index) override { clicked.push_back(index); }
    } delegate;
    auto sheet = std::make_shared<ActionSheet>(std::string("更换头像"), &delegate,
                                               std::string("取消"), std::string("删除照片"),
                                               std::vector<std::string>{"拍照", "从相册选择"});
    // The destructive button comes first at 0, the others follow at 1 and 2, and cancel is last at
    // 3, whatever the order of the constructor's arguments.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "拍照");
    sheet->showInView(*root->view());
    // Drops the test's own reference: a sheet on show has to stay alive without its caller.
    sheet.reset();
    ASSERT_TRUE(run("wait \"更换头像\" 2\nexpect \"从相册选择\"").ok);
    // The cancel button lies below the others, at the bottom of the window.
    auto cancel = driver->find("\"取消\"");
    auto take = driver->find("\"拍照\"");
    ASSERT_TRUE(cancel && take);
    // Both points are converted to window coordinates, so they can be compared even if the buttons
    // lie in different parent views.
    EXPECT_GT(cancel->convertPoint({0, 0}, nullptr).y, take->convertPoint({0, 0}, nullptr).y);
    EXPECT_GT(cancel->convertPoint({0, 0}, nullptr).y, 568 - 60);
    ASSERT_TRUE(run("alert \"拍照\"\nexpect-not \"更换头像\"").ok);
    // The answer carries the index within the whole sheet, so "拍照" gives 1 although it is the
    // first of the other titles.
    EXPECT_EQ(delegate.clicked, (std::vector<int>{1}));
}

} // namespace
