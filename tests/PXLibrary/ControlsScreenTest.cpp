/*
 * Drives small controls and a text-measuring helper through the real screen machinery and checks
 * what a user would see. The fixture puts an empty view controller into the window; a test adds
 * its control to that controller's view, then acts on it by direct calls, by driver taps or by
 * script commands such as tap and type. Results are read back from frames, colours, pictures and,
 * for the arc, pixels of a snapshot. Asynchronous work plays little part, apart from the redraw
 * that has to settle before the snapshot is taken.
 */
#include "tests/support/ScreenTest.h"

#include "PXLibrary/UIPlaceHolderTextView.h"
#include "PXLibrary/standalone/CircleView.h"
#include "PXLibrary/standalone/CountManager.h"
#include "PXLibrary/standalone/CustomSegment.h"
#include "PXLibrary/standalone/GrayPageControl.h"
#include "PXLibrary/standalone/HtmlFunctionView.h"

#include <QColor>
#include <QImage>

#include <cmath>
#include <numbers>
#include <vector>

using namespace platform;

namespace {

// Keeps the reported indexes in order, duplicates included, so a test can tell a missing report
// from a repeated one.
class Selections final : public CustomSegmentDelegate {
public:
    void didSelectedSegmentAtIndex(std::int32_t index) override { chosen.push_back(index); }
    std::vector<std::int32_t> chosen;
};

class ControlsScreenTest : public ScreenTest {
protected:
    // The base set-up goes first, because the window used two lines further on belongs to the base
    // class.
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<ViewController>();
        window->setRootViewController(screen);
    }
    std::shared_ptr<ViewController> screen;
};

TEST_F(ControlsScreenTest, CustomSegmentSlidesItsSelectionToTheTappedTitle) {
    auto segment = std::make_shared<CustomSegment>(Rect{10, 100, 300, 40});
    auto selections = std::make_shared<Selections>();
    segment->setCustomSegmentItems({"全部", "未读", "已读"});
    segment->setSelectedImage(Image::named("icon_default_blue"));
    segment->setDelegate(selections);
    screen->view()->addSubview(segment);
    segment->show();

    ASSERT_EQ(segment->buttons().size(), 3u);
    // Tags start at 1 while indexes start at 0. The three titles share the width evenly: 300 / 3 =
    // 100 for a button.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(segment->buttons()[i]->tag(), i + 1);
        EXPECT_EQ(segment->buttons()[i]->frame(), (Rect{100.0 * i, 0, 100, 40}));
    }
    // The highlight sits inside its button with a margin of 2 at the sides and 3 above and below:
    // 100 - 4 = 96 wide and 40 - 6 = 34 high.
    EXPECT_EQ(segment->selectedImageView()->frame(), (Rect{2, 3, 96, 34}));
    EXPECT_TRUE(segment->selectedImageView()->image().isResizable());
    EXPECT_EQ(segment->selectedIndex(), 0);
    // The chosen button is white and takes no touches, so tapping it cannot choose it a second
    // time; the others stay grey and open to taps.
    auto expectSelected = [&](int index) {
        for (int i = 0; i < 3; ++i) {
            const auto& button = segment->buttons()[i];
            EXPECT_EQ(button->currentTitleColor(),
                      i == index ? Color::whiteColor() : Color::darkGrayColor())
                << i;
            EXPECT_EQ(button->isUserInteractionEnabled(), i != index) << i;
        }
    };
    expectSelected(0);

    // The third title has index 2, so the highlight moves to x = 2 * 100 + 2 = 202 and keeps its
    // size.
    EXPECT_TRUE(run("tap \"已读\"").ok);
    EXPECT_EQ(selections->chosen, std::vector<std::int32_t>{2});
    EXPECT_EQ(segment->selectedIndex(), 2);
    EXPECT_EQ(segment->selectedImageView()->frame(), (Rect{202, 3, 96, 34}));
    expectSelected(2);

    // An index past the last button is dropped without a report, so the list grows by the 1 of the
    // next call alone. That call also shows that choosing from code tells the delegate, just as a
    // tap does.
    segment->setSelectedIndex(7); // no such button
    segment->setSelectedIndex(1);
    EXPECT_EQ(selections->chosen, (std::vector<std::int32_t>{2, 1}));
    expectSelected(1);

    segment->forbidUserInteraction();
    // The refused tap leaves no trace: after touches are allowed again the list gains a single 0.
    EXPECT_FALSE(run("tap \"全部\"").ok);
    segment->enableUserInteraction();
    EXPECT_TRUE(run("tap \"全部\"").ok);
    EXPECT_EQ(selections->chosen, (std::vector<std::int32_t>{2, 1, 0}));
}

TEST_F(ControlsScreenTest, CustomSegmentWithoutTitlesShowsNoButtons) {
    auto segment = std::make_shared<CustomSegment>(Rect{0, 0, 300, 40});
    screen->view()->addSubview(segment);
    segment->show();
    EXPECT_TRUE(segment->buttons().empty());
    // With no buttons there is nothing to select, and the index stays at 0.
    segment->setSelectedIndex(0);
    EXPECT_EQ(segment->selectedIndex(), 0);
}

TEST_F(ControlsScreenTest, GrayPageControlPaintsTheCurrentDotWithItsPicture) {
    auto control = std::make_shared<GrayPageControl>(Rect{0, 200, 320, 20});
    control->setName("pages");
    screen->view()->addSubview(control);
    EXPECT_FALSE(control->activeImage().isNull());
    EXPECT_FALSE(control->inactiveImage().isNull());
    control->setNumberOfPages(4);
    // A dot carries its picture as the pattern of its background colour, so the pattern's data is
    // compared with that of the active or inactive picture. The ASSERT leaves just this lambda on
    // a wrong count, which keeps the loop from reading past the end of the dots.
    auto expectCurrent = [&](int current) {
        const auto& dots = control->subviews();
        ASSERT_EQ(dots.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const Image& expected =
                i == current ? control->activeImage() : control->inactiveImage();
            EXPECT_EQ(dots[i]->backgroundColor().pattern().data(), expected.data()) << i;
        }
    };
    // Checked before a page is chosen, so setting the number of pages has to paint the dots by
    // itself.
    expectCurrent(control->currentPage());
    control->setCurrentPage(2);
    expectCurrent(2);
    // A tap right of the middle turns a page; the dots follow.
    ASSERT_TRUE(driver->tap(*control));
    // Pages count from 0, so 3 is the last of the four.
    EXPECT_EQ(control->currentPage(), 3);
    expectCurrent(3);
}

TEST_F(ControlsScreenTest, PlaceholderShowsWhileTheTextIsEmpty) {
    auto text = std::make_shared<UIPlaceHolderTextView>(Rect{10, 80, 300, 120});
    text->setName("feedback");
    screen->view()->addSubview(text);
    EXPECT_FALSE(text->placeHolderLabel()) << "no placeholder, no label";
    text->setPlaceholder("请输入您的意见");
    ASSERT_TRUE(text->placeHolderLabel());
    const auto& label = text->placeHolderLabel();
    EXPECT_EQ(label->tag(), UIPlaceHolderTextView::kPlaceholderTag);
    EXPECT_EQ(label->textColor(), Color::lightGrayColor());
    EXPECT_EQ(label->frame().origin(), (Point{8, 8}));
    EXPECT_EQ(text->subviews().front(), label) << "behind the text";
    EXPECT_EQ(label->alpha(), 1);

    EXPECT_TRUE(run("type @feedback \"很好用\"").ok);
    // Typing hides the label by its alpha and does not remove it, which is why the same label can
    // be checked again once the text is gone.
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_TRUE(run("type @feedback \"\"").ok);
    EXPECT_EQ(label->alpha(), 1) << "deleting all text shows the placeholder again";

    // Another text view's change leaves this one's placeholder as it is.
    auto other = std::make_shared<TextView>(Rect{10, 300, 300, 60});
    other->setName("other");
    screen->view()->addSubview(other);
    EXPECT_TRUE(run("type @other \"别处\"").ok);
    EXPECT_EQ(label->alpha(), 1);

    // The label exists already, so the new colour has to reach it and not just a label made later.
    text->setPlaceholderColor(Color::redColor());
    EXPECT_EQ(label->textColor(), Color::redColor());
}

TEST_F(ControlsScreenTest, CountManagerMeasuresWidthOnOneLineAndHeightAtAWidth) {
    CountManager& counter = CountManager::sharedInstance();
    EXPECT_EQ(&counter, &CountManager::sharedInstance());
    EXPECT_TRUE(counter.countWidthLabel()->isHidden());
    const Font font = Font::systemFont(15);
    const std::string text = "岚川医科大学校园应用";
    // An ordinary label fitted to the same text and font gives the expected one-line width, so no
    // number that depends on the installed fonts is written here.
    Label label;
    label.setFont(font);
    label.setText(text);
    label.sizeToFit();
    EXPECT_EQ(counter.countWidthForText(text, font), label.frame().width);
    // The same text needs more lines at 60 than at 300 and so comes out higher; the line break
    // below adds height without a change of width.
    const double narrow = counter.countHeightForText(text, 60, font);
    const double wide = counter.countHeightForText(text, 300, font);
    EXPECT_GT(narrow, wide);
    EXPECT_GT(counter.countHeightForText(text + "\n" + text, 300, font), wide);
}

TEST_F(ControlsScreenTest, CircleArcLeavesA30DegreeGapAtFullProgress) {
    auto circle = std::make_shared<CircleView>(Rect{0, 0, 100, 100});
    screen->view()->addSubview(circle);
    circle->setProgress(1);
    EXPECT_EQ(circle->progress(), 1);
    circle->setNeedsDisplay();
    // The snapshot must come after the pending redraw, or it could show the circle without its
    // arc.
    UIDriver::settle();
    const std::string png = circle->snapshot().pngData();
    QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()));
    ASSERT_FALSE(image.isNull());
    // Snapshot pixels for one point of the view: an image 200 pixels wide gives 2.
    const double scale = image.width() / 100.0;
    // Samples a point 3 inside the edge of the circle, at radius 47. Since y grows downwards,
    // angles run clockwise from the right: 90 degrees is (50, 97), at the bottom. The colour
    // limits accept a red that is not quite pure.
    auto redAt = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180;
        const double r = 50 - 3;
        const QColor c = image.pixelColor(static_cast<int>((50 + r * std::cos(a)) * scale),
                                          static_cast<int>((50 + r * std::sin(a)) * scale));
        return c.red() > 200 && c.green() < 80 && c.alpha() > 200;
    };
    // 260 degrees is the same direction as -100, just before the gap, and -50 lies just behind it;
    // -75 below is its middle.
    for (double degrees : {-50.0, 0.0, 90.0, 180.0, 260.0})
        EXPECT_TRUE(redAt(degrees)) << degrees;
    EXPECT_FALSE(redAt(-75)) << "the gap between -90 and -60 degrees";

    auto plain = std::make_shared<HtmlFunctionView>(Rect{0, 0, 10, 10});
    EXPECT_TRUE(plain->subviews().empty());
}

} // namespace
