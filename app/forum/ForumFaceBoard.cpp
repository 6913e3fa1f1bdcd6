/*
 * Lays out pages of faces side by side in a paging scroll view and reports a chosen face by its
 * name. Each page is a FacialView with this board as its delegate, so a choice arrives in
 * selectedFacialView, which turns the tag into a name for the m_chosen callback. Both the board
 * and its page control start hidden, and place() shows the board alone.
 */
#include "app/forum/ForumFaceBoard.h"

#include "UI/IM/faces/CreateChatMsgView.h"
#include "platform/Preferences.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

using platform::Rect;

namespace {

// The content size, the page positions and the scroll offset all count in this unit, so page 2
// begins at 640.
constexpr double kPageWidth = 320;

} // namespace

ForumFaceBoard::ForumFaceBoard(platform::View& host, Chosen chosen) : m_chosen(std::move(chosen)) {
    const double width = host.bounds().width;
    m_board = std::make_shared<platform::ScrollView>(Rect{0, 0, width, kHeight});
    m_board->setName("faceBoard");
    m_board->setAutoresizingMask(platform::FlexibleTopMargin);
    m_board->setBackgroundColor(platform::Color::fromRGB(236, 236, 236));
    m_board->setPagingEnabled(true);
    m_board->setContentSize({kPageWidth * kPages, kHeight});
    m_board->setShowsHorizontalScrollIndicator(false);
    m_board->setShowsVerticalScrollIndicator(false);
    auto& store = platform::Preferences::standard();
    for (int page = 0; page < kPages; ++page) {
        // The forum tag is in the shared preferences before each page is built and loaded, and it
        // stays set after the loop.
        store.setString(FacialView::kFaceTagKey, FacialView::kForumTag);
        store.synchronize();
        // Page 0 starts at 12 and page 1 at 332. With a width of 300, each page leaves 8 points
        // free on its right.
        auto facial = std::make_shared<FacialView>(Rect{kPageWidth * page + 12, 15, 300, 170});
        facial->setDelegate(this);
        facial->setBackgroundColor(platform::Color::clearColor());
        facial->loadFacialView(page, {32, 45});
        m_board->addSubview(facial);
    }
    m_board->setHidden(true);
    host.addSubview(m_board);

    m_pageControl = std::make_shared<platform::PageControl>(Rect{85, 0, 150, 30});
    m_pageControl->setName("pageControl");
    m_pageControl->setNumberOfPages(kPages);
    m_pageControl->setHidden(true);
    m_pageControl->addAction(platform::ControlEvent::ValueChanged, [this] {
        m_board->setContentOffset({kPageWidth * m_pageControl->currentPage(), 0}, true);
    });
    host.addSubview(m_pageControl);
}

void ForumFaceBoard::place(double top, bool shown) {
    // Only the vertical position changes, as the width from the constructor is kept.
    m_board->setFrame({0, top, m_board->frame().width, kHeight});
    m_board->setHidden(!shown);
}

void ForumFaceBoard::selectedFacialView(const std::pair<std::string, platform::Image>&, int tag) {
    // The tag becomes an index into faceNames(), so it must lie from 0 to kFaceCount - 1. The
    // negative test comes before the cast, which would turn -1 into a huge index. Without a
    // callback the choice is dropped.
    if (tag < 0 || tag >= CreateChatMsgView::kFaceCount || !m_chosen)
        return;
    m_chosen(CreateChatMsgView::faceNames()[static_cast<std::size_t>(tag)]);
}
