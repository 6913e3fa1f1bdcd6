/*
 * Checks the buttons CVUICreator makes by using them as a user would: they are put in a window,
 * tapped by a script, and drawn to compare pixels. The first test runs one set of checks over
 * seven factory calls, and the second looks at titles and at where the arrow lands.
 */
#include "tests/support/ScreenTest.h"

#include "app/ui/CVUICreator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <functional>

using namespace platform;

namespace {

class CVUICreatorTest : public ScreenTest {};

TEST_F(CVUICreatorTest, EveryButtonHasItsFrameAndActsOncePerTap) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<View>(CVUICreator::Action)> make;
        Size size;
    };
    // Bar items are not views, so their custom view is taken out and checked like a plain button.
    // The lambdas in the table hold this helper by reference, so it must outlive them.
    auto viewOf = [](const std::shared_ptr<BarButtonItem>& item) { return item->customView(); };
    const Case cases[] = {
        {"back button",
         [](auto a) { return CVUICreator::createBackButton(std::nullopt, a); },
         {20, 40}},
        {"back item",
         [&](auto a) { return viewOf(CVUICreator::createBackButtonItem("x", a)); },
         {20, 40}},
        {"title item",
         [&](auto a) { return viewOf(CVUICreator::createRightItemWithTitle("完成", a)); },
         {45, 44}},
        {"image item",
         [&](auto a) {
             return viewOf(
                 CVUICreator::createRightItemWithNormalImage("rightBtn_n", "rightBtn_p", a));
         },
         {45, 45}},
        {"back target", [](auto a) { return CVUICreator::createBackButtonTarget(a); }, {43, 30}},
        {"back target item",
         [&](auto a) { return viewOf(CVUICreator::createBackButtonItemTarget(a)); },
         {43, 30}},
        {"background item",
         [&](auto a) {
             return viewOf(CVUICreator::createRightItemWithImage("ic_into", "rightBtn_n", a));
         },
         {45, 45}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        // The action counts through a reference to this iteration's taps, so it must not be called
        // once the iteration ends.
        auto view = c.make([&] { ++taps; });
        ASSERT_TRUE(std::dynamic_pointer_cast<Button>(view));
        // The table gives sizes only; the origin is expected to be 0,0.
        EXPECT_EQ(view->frame(), (Rect{0, 0, c.size.width, c.size.height}));
        // The script finds its target by this name.
        view->setName("item");
        window->addSubview(view);
        ASSERT_TRUE(run("tap @item").ok);
        EXPECT_EQ(taps, 1);
        // Every row reuses the name "item". A view left in the window would make the next tap
        // ambiguous and could run an action whose counter is gone.
        view->removeFromSuperview();
    }
}

TEST_F(CVUICreatorTest, TitleItemIsWhiteBoldAndTheRightItemsArrowIsDrawnAfterItsTitle) {
    // The empty action is enough, since nothing is tapped in this test.
    auto item = CVUICreator::createRightItemWithTitle("保存", {});
    auto button = std::dynamic_pointer_cast<Button>(item->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "保存");
    EXPECT_EQ(button->currentTitleColor(), Color::whiteColor());
    EXPECT_EQ(button->titleFont(), Font::boldSystemFont(15));

    // The arrow is drawn inside the button, in the strip after the title, for short and long
    // titles alike.
    for (const char* title : {"2014.05", "2014.5.1", "二〇一四年五月一日"}) {
        SCOPED_TRACE(title);
        auto dated = CVUICreator::createRightButtonItem(title, "downArrow", {});
        auto shown = std::dynamic_pointer_cast<Button>(dated->customView());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->currentTitle(), title);
        // With the title transparent, only the arrow can make the strip differ from the blank
        // view.
        shown->setTitleColor(Color::clearColor());
        const Size arrow = Image::named("downArrow").size();
        // A zero width would leave an empty strip and nothing to compare.
        ASSERT_GT(arrow.width, 0);
        const Rect frame = shown->frame();
        // The strip is the last arrow-width of the button: with a frame 100 wide and an arrow 12
        // wide it starts at x = 88. An arrow drawn past the right edge would leave it blank and
        // fail.
        const Rect strip{frame.width - arrow.width, 0, arrow.width, frame.height};
        const auto blank = std::make_shared<View>(Rect{0, 0, frame.width, frame.height});
        EXPECT_NE(shown->snapshot().cropped(strip).pngData(),
                  blank->snapshot().cropped(strip).pngData());
    }
}

} // namespace
