// The emoji board of the chat and the forum: its three pages with the face set it was given, a
// tapped face handed on by its name, and the page control and the pages kept in step.
#include "UI/IM/faces/EmojiBoard.h"

#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Codes = CreateChatMsgView::Codes;

// Collects the face pages in subview order, which the test below takes as page order; subviews of
// another type are skipped. The board still owns the views, so the pointers must not outlive it.
std::vector<const FacialView*> pages(const EmojiBoard& board) {
    std::vector<const FacialView*> found;
    for (const auto& view : board.scrollView()->subviews())
        if (const auto* page = dynamic_cast<const FacialView*>(view.get()))
            found.push_back(page);
    return found;
}

// The index is the face's place in the whole table, not on the page: with 36, 36 and 29 buttons
// the last page holds 72 to 100. Null when this page has no button of that name.
platform::Button* faceButton(const FacialView& page, int index) {
    for (const auto& view : page.subviews())
        if (view->name() == "face" + std::to_string(index))
            return dynamic_cast<platform::Button*>(view.get());
    return nullptr;
}

} // namespace

TEST(EmojiBoardTest, PagesCarryTheFaceSetAndATapHandsOnTheFaceName) {
    struct Case {
        const char* name;
        EmojiBoard::Setup setup;
        const char* code23;
    };
    const Case cases[] = {
        {"chat", {.codes = Codes::Chat, .showsPageControl = true}, "<img src='023'>"},
        {"forum", {.codes = Codes::Forum, .showsPageControl = false}, "[023]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> chosen;
        // The callback captures the vector by reference, so the vector is declared before the
        // board and outlives it.
        EmojiBoard board(320, c.setup, [&](const std::string& name) { chosen.push_back(name); });
        EXPECT_TRUE(board.isHidden());
        EXPECT_EQ(board.frame(), (platform::Rect{0, 0, 320, 216}));
        EXPECT_EQ(board.pageControl()->isHidden(), !c.setup.showsPageControl);
        EXPECT_EQ(board.scrollView()->contentSize().width, 960);

        const auto found = pages(board);
        ASSERT_EQ(found.size(), 3u);
        // Together 101 buttons, one for each table index from 0 to 100.
        const std::size_t buttons[] = {36, 36, 29};
        for (std::size_t p = 0; p < found.size(); ++p) {
            EXPECT_EQ(found[p]->frame(), (platform::Rect{320.0 * p + 12, 15, 300, 170}));
            EXPECT_EQ(found[p]->subviews().size(), buttons[p]);
            // Face 23 has its button on the first page, yet each page is asked for it: every page
            // holds the whole table and shows only its share.
            EXPECT_EQ(found[p]->faces()[23].first, c.code23);
        }

        // A face on the first page and the last face of the last page
        faceButton(*found[0], 23)->sendActions(platform::ControlEvent::TouchUpInside);
        faceButton(*found[2], 100)->sendActions(platform::ControlEvent::TouchUpInside);
        // The names keep their closing space and are the same for chat and forum, although the
        // codes differ.
        EXPECT_EQ(chosen, (std::vector<std::string>{"/微笑 ", "/帅 "}));
    }
}

TEST(EmojiBoardTest, PageControlAndPagesMoveTogether) {
    EmojiBoard board(320, {}, {});
    auto& scroll = *board.scrollView();
    auto& control = *board.pageControl();
    EXPECT_EQ(control.numberOfPages(), 3);

    control.setCurrentPage(2);
    control.sendActions(platform::ControlEvent::ValueChanged);
    // Page 2 starts at 2 * 320 = 640. The offset is polled, so a move that takes some time passes
    // too.
    EXPECT_TRUE(platform::RunLoop::runUntil([&] { return scroll.contentOffset().x == 640; }, 10));

    scroll.setContentOffset({320, 0});
    // Setting the offset from code is not a finished drag, so the test makes the delegate call
    // itself; 320 / 320 gives page 1.
    board.scrollViewDidEndDecelerating(scroll);
    EXPECT_EQ(control.currentPage(), 1);
}
