/*
 * Exercises buttons, touch delivery, the busy state of controls, shadows, and the measuring of
 * labels and two-label rows. Tests that need real touches build a small screen in the fixture's
 * window and tap it by name through a script; the others work on views directly. Busy state is the
 * involved part: a hold taken during a tap belongs to the tapped control, and dropping the last
 * hold frees it. Drawing is judged by comparing snapshots, and text by its measured size.
 */
#include "tests/support/ScreenTest.h"

#include "platform/RunLoop.h"
#include "platform/UserAction.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <thread>
#include <vector>

using namespace platform;

namespace {

// The view is half as many points as the pixels wanted, since a snapshot has two pixels per point:
// solid(4, 4) draws a view of 2 by 2. Another scale resizes the result to w / scale by h / scale.
Image solid(int w, int h, double scale = 1) {
    // A picture of w × h pixels, made through the PNG decoder.
    auto view = std::make_shared<View>(Rect{0, 0, w / 2.0, h / 2.0});
    view->setBackgroundColor(Color::redColor());
    const Image shot = view->snapshot();
    Image img = Image::fromData(shot.pngData());
    return scale == 1 ? img : img.scaledToSize({w / scale, h / scale});
}

// Each property falls back by itself. No value is set for selected and highlighted together, yet
// the title then comes from the selected state and the colour from the highlighted one. Disabled
// has no values of its own and shows the normal ones.
TEST(ButtonTest, StateLookUpFallsBackToNormal) {
    Button button;
    const Image normal = solid(4, 4), selected = solid(6, 6);
    button.setTitle("关注");
    button.setTitle("已关注", StateSelected);
    button.setTitleColor(Color::redColor(), StateHighlighted);
    button.setBackgroundImage(normal);
    button.setBackgroundImage(selected, StateSelected);
    struct Case {
        bool selected, highlighted, enabled;
        const char* title;
        Color color;
        const Image* background;
    };
    const Case cases[] = {
        {false, false, true, "关注", Color::whiteColor(), &normal},
        {false, true, true, "关注", Color::redColor(), &normal},
        {true, false, true, "已关注", Color::whiteColor(), &selected},
        {true, true, true, "已关注", Color::redColor(), &selected},
        {false, false, false, "关注", Color::whiteColor(), &normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // One button serves all rows, so all three flags are set each time; otherwise a row would
        // inherit state from the one before.
        button.setSelected(c.selected);
        button.setHighlighted(c.highlighted);
        button.setEnabled(c.enabled);
        EXPECT_EQ(button.currentTitle(), c.title);
        EXPECT_EQ(button.currentTitleColor(), c.color);
        EXPECT_EQ(button.currentBackgroundImage().data(), c.background->data());
    }
}

class ControlsTest : public ScreenTest {};

TEST_F(ControlsTest, UntouchableViewsPassTouchesToWhatIsBelow) {
    // A picture view (no touches by default) over a button lets the tap through; a button that
    // ignores touches lets it reach its superview's tap handler.
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    int buttonTaps = 0, stripTaps = 0;
    auto strip = std::make_shared<View>(Rect{0, 400, 320, 49});
    strip->addTapHandler([&] { ++stripTaps; });
    auto button = std::make_shared<Button>(Rect{0, 0, 80, 49});
    button->setName("tab");
    button->addAction(ControlEvent::TouchUpInside, [&] { ++buttonTaps; });
    auto picture = std::make_shared<ImageView>(Rect{0, 0, 80, 49});
    picture->setName("picture");
    strip->addSubview(button);
    // Added after the button with the same frame, so it lies on top and is the first candidate for
    // the touch.
    strip->addSubview(picture);
    root->view()->addSubview(strip);
    ASSERT_TRUE(run("tap @tab").ok);
    EXPECT_EQ(buttonTaps, 1);
    button->setUserInteractionEnabled(false);
    ASSERT_TRUE(run("tap @tab").ok);
    EXPECT_EQ(buttonTaps, 1);
    // Exactly one: the strip heard the second tap, and the first stopped at the button without
    // also reaching its superview.
    EXPECT_EQ(stripTaps, 1);
}

// Taps in quick succession must not be merged or held back as a possible double tap when the view
// has only a single-tap handler.
TEST_F(ControlsTest, AViewWithASingleTapHandlerAnswersEveryQuickTap) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    auto label = std::make_shared<Label>(Rect{0, 100, 100, 40});
    label->setName("voice");
    label->setUserInteractionEnabled(true);
    int taps = 0;
    label->addTapHandler([&] { ++taps; });
    root->view()->addSubview(label);
    ASSERT_TRUE(run("tap @voice\ntap @voice\ntap @voice").ok);
    EXPECT_EQ(taps, 3);
}

// Work a tap starts holds its control busy: washed out, deaf to taps, until the last hold goes;
// a question the tap asked (an alert) acts for the same control, and so does what the held work
// starts in turn.
TEST_F(ControlsTest, AControlStaysBusyWhileTheWorkItsTapStartedLasts) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    // Stands in for running work: a control stays busy as long as a hold for it is in this list.
    std::vector<UserAction::Hold> work;
    int taps = 0;
    auto send = std::make_shared<Button>(Rect{10, 100, 120, 40});
    send->setName("send");
    send->setTitle("保存");
    send->addAction(ControlEvent::TouchUpInside, [&] {
        ++taps;
        // The hold must be taken while the action runs, which is how it finds its control, and
        // must be stored, because dropping it ends the busy state.
        work.push_back(UserAction::holdBusy());
    });
    auto ask = std::make_shared<Button>(Rect{10, 200, 120, 40});
    ask->setName("ask");
    ask->setTitle("删除");
    ask->addAction(ControlEvent::TouchUpInside, [&] {
        auto alert = std::make_shared<AlertView>("确定删除吗？", "", nullptr, "取消",
                                                 std::vector<std::string>{"确定"});
        alert->setClickHandler([&](int index) {
            // Index 1 is 确定, after the cancel button. The hold is taken here, after the tap's own
            // action has returned, and still counts for the button that raised the alert.
            if (index == 1)
                work.push_back(UserAction::holdBusy());
        });
        alert->show();
    });
    root->view()->addSubview(send);
    root->view()->addSubview(ask);

    EXPECT_FALSE(UserAction::holdBusy()) << "outside an action nothing is held";
    // The script succeeds although the second tap has no effect: the control is found but does not
    // act.
    ASSERT_TRUE(run("tap @send\ntap @send").ok);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(send->isBusy());
    // Busy shows up in state() as disabled, while isEnabled() keeps what the screen set, so the
    // end of the work cannot overwrite that choice.
    EXPECT_TRUE(send->state() & StateDisabled);
    EXPECT_TRUE(send->isEnabled()) << "the screen's own enabling is its own";
    // What the held work starts when it ends holds the same control
    {
        // Re-enters the action the first hold belongs to, as a finishing step of that work would.
        // Without this scope holdBusy would return an empty hold, as it does outside an action.
        const UserAction::Scope continued(work.front());
        work.push_back(UserAction::holdBusy());
    }
    // Drops the first hold only; the one taken inside the scope keeps the button busy until the
    // list is cleared.
    work.erase(work.begin());
    EXPECT_TRUE(send->isBusy());
    work.clear();
    EXPECT_FALSE(send->isBusy());
    ASSERT_TRUE(run("tap @send").ok);
    EXPECT_EQ(taps, 2);
    work.clear();

    ASSERT_TRUE(run("tap @ask\nalert \"确定\"").ok);
    EXPECT_TRUE(ask->isBusy());
    // Holds belong to the control that was tapped, so the other button stays usable.
    EXPECT_FALSE(send->isBusy());
    EXPECT_FALSE(run("tap @ask\nalert \"确定\"").ok) << "a busy control asks nothing";
    // Let go of on another thread: ready again once the run loop turned
    std::thread([held = std::move(work)]() mutable { held.clear(); }).join();
    work.clear();
    // The join guarantees the hold is gone, but the control becomes ready only on a later turn of
    // the run loop, so this waits instead of checking at once.
    ASSERT_TRUE(RunLoop::runUntil([&] { return !ask->isBusy(); }, 10));
}

TEST_F(ControlsTest, AShadowFallsBesideTheViewOnTheSideOfItsOffset) {
    // A white list on a white page: only its shadow shows where it lies.
    auto page = std::make_shared<View>(Rect{0, 0, 120, 120});
    page->setBackgroundColor(Color::whiteColor());
    auto list = std::make_shared<View>(Rect{20, 20, 60, 60});
    list->setBackgroundColor(Color::whiteColor());
    page->addSubview(list);
    // The list covers 20 to 80 both ways, and an offset of 5, 3 pushes its shadow to about 85 and
    // 83. The right and lower strips begin at 81, just outside the list, and the left one ends at
    // 18, just before it.
    const Rect right{81, 30, 8, 40}, below{30, 81, 40, 6}, left{8, 30, 10, 40};
    const Image bare = page->snapshot();
    list->setShadow({.offset = {5, 3}, .opacity = 0.6});
    const Image shaded = page->snapshot();
    for (const Rect& strip : {right, below})
        EXPECT_NE(shaded.cropped(strip).pngData(), bare.cropped(strip).pngData());
    EXPECT_EQ(shaded.cropped(left).pngData(), bare.cropped(left).pngData())
        << "nothing on the side away from the offset";
    list->setShadow({});
    // An empty shadow removes the old one entirely: the picture is the same as before, byte for
    // byte.
    EXPECT_EQ(page->snapshot().pngData(), bare.pngData());
}

TEST(LabelTest, MeasuresWrappedText) {
    Label label;
    label.setFont(Font::systemFont(14));
    label.setText("岚川医科大学岚川医科大学岚川医科大学岚川医科大学");
    // A zero in the size asked for means no limit that way, so this is the natural size of the
    // text on one line.
    const Size one = label.sizeThatFits({0, 0});
    EXPECT_GT(one.width, 200);
    label.setNumberOfLines(0);
    const Size wrapped = label.sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    // Twenty-four characters of about 14 points each fit at most seven to a line of 100, which
    // needs four lines; three leaves some slack.
    EXPECT_GE(wrapped.height, 3 * one.height);
    label.setNumberOfLines(2);
    // The line limit caps the height at two lines; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(label.sizeThatFits({100, 0}).height, 2 * Font::systemFont(14).lineHeight(), 1);
    label.setText("");
    // Empty text takes no room at all, not the height of one blank line.
    EXPECT_EQ(label.sizeThatFits({100, 0}), (Size{0, 0}));
}

TEST(LabelTest, AHeightAskedForHoldsTheWholeLinesThatFit) {
    Label label;
    label.setFont(Font::systemFont(14));
    label.setNumberOfLines(0);
    std::string text;
    // Six characters 834 times make 5004, far more than any of the heights asked for below can
    // hold.
    for (int i = 0; i < 834; ++i)
        text += "岚川医科大学";
    label.setText(text);
    const double line = Font::systemFont(14).lineHeight();
    struct Case {
        double asked;
        double most; // the height answered is at most this
    };
    // The answer may fall short of the limit by less than a line, give or take 1, so no line that
    // fits is left out. Half a line holds no whole line, so its limit is 0 and the height must be
    // zero.
    for (const Case& c : {Case{1000, 1000}, Case{line * 3, line * 3 + 1}, Case{line / 2, 0}}) {
        SCOPED_TRACE(c.asked);
        const Size fits = label.sizeThatFits({300, c.asked});
        EXPECT_LE(fits.height, c.most);
        EXPECT_GT(fits.height, c.most - line - 1);
        EXPECT_LE(fits.width, 300);
    }
    // Zero lifts the limit on height, as it does for width.
    EXPECT_GT(label.sizeThatFits({300, 0}).height, 1000) << "no height asked: all of it";
}

TEST(TableViewCellTest, ATwoLabelRowKeepsItsTitleWhateverTheValue) {
    struct Case {
        const char* name;
        std::string value;
        int valueLines;
    };
    // Ten characters twelve times, 120 in all, much wider than the 320-point row, so title and
    // value really compete for room.
    std::string longValue;
    for (int i = 0; i < 12; ++i)
        longValue += "岚川医科大学附属医院";
    const Case cases[] = {
        {"short value", "岚川医科大学", 1},
        {"long value on one line", longValue, 1},
        {"long value of many lines", longValue, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto shared = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "cell");
        TableViewCell& cell = *shared;
        cell.setFrame({0, 0, 320, 80});
        cell.textLabel()->setText("工作单位");
        cell.detailTextLabel()->setNumberOfLines(c.valueLines);
        cell.detailTextLabel()->setText(c.value);
        // Asked for after the texts and the line count are set, since the split between the two
        // labels depends on them.
        cell.setNeedsLayout();
        const Rect title = cell.textLabel()->frame();
        const Rect value = cell.detailTextLabel()->frame();
        // The title gets at least its natural one-line width, so it is not cut short however long
        // the value is.
        EXPECT_GE(title.width, cell.textLabel()->sizeThatFits({0, 0}).width);
        EXPECT_LE(title.maxX(), value.x);
        EXPECT_LE(value.maxX(), cell.contentView()->bounds().width);
        // The value must keep some width too; giving the whole row to the title would satisfy the
        // checks above.
        EXPECT_GT(value.width, 0);
        // What the value shows fits its frame: it wraps there rather than running on.
        const Size needs = cell.detailTextLabel()->sizeThatFits({value.width, 0});
        EXPECT_LE(needs.width, value.width);
    }
}

} // namespace
