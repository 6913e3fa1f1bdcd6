/*
 * Shows the faces as fixed-width pages side by side and reports a tap by the face's name. The
 * constructor builds everything and makes the board the delegate of both the scroll view and the
 * pages. The position travels both ways: a settled scroll moves the dots, and a change of the dots
 * scrolls the pages. A tap comes up from a page as an index, which is looked up in the name table.
 */
#include "UI/IM/faces/EmojiBoard.h"

#include "platform/ui/PageControl.h"

using platform::Rect;

EmojiBoard::EmojiBoard(double width, Setup setup, Chosen chosen)
    : platform::View({0, 0, width, kHeight}), m_chosen(std::move(chosen)) {
    setName("facePanel");
    setAutoresizingMask(platform::FlexibleTopMargin);
    setBackgroundColor(platform::Color::fromRGB(236, 236, 236));
    setHidden(true);

    m_scrollView = std::make_shared<platform::ScrollView>(Rect{0, 0, width, kHeight});
    m_scrollView->setName("faceBoard");
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setContentSize({kPageWidth * kPages, kHeight});
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    for (int index = 0; index < kPages; ++index) {
        // With cells of 32 by 45 the last button ends at 8 * 32 + 30 = 286 across and 3 * 45 + 30
        // = 165 down, inside the 300 by 170 page.
        auto page =
            std::make_shared<FacialView>(Rect{kPageWidth * index + 12, 15, 300, 170}, setup.codes);
        page->setDelegate(this);
        page->setBackgroundColor(platform::Color::clearColor());
        page->loadFacialView(index, {32, 45});
        m_scrollView->addSubview(page);
    }
    addSubview(m_scrollView);

    m_pageControl = std::make_shared<platform::PageControl>(Rect{110, 190, 100, 20});
    m_pageControl->setName("facePageControl");
    m_pageControl->setNumberOfPages(kPages);
    m_pageControl->setPageIndicatorTintColor(platform::Color::lightGrayColor());
    m_pageControl->setCurrentPageIndicatorTintColor(platform::Color::darkGrayColor());
    m_pageControl->setHidden(!setup.showsPageControl);
    m_pageControl->addAction(platform::ControlEvent::ValueChanged, [this] {
        m_scrollView->setContentOffset({kPageWidth * m_pageControl->currentPage(), 0}, true);
    });
    addSubview(m_pageControl);
}

void EmojiBoard::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // Adding 0.5 before the cast rounds to the nearest page: an offset of 630 gives 2.47 and so
    // page 2, where truncation alone would give 1.
    m_pageControl->setCurrentPage(
        static_cast<int>(scrollView.contentOffset().x / kPageWidth + 0.5));
}

void EmojiBoard::selectedFacialView(const std::pair<std::string, platform::Image>&, int tag) {
    // Calling an empty std::function throws, so a board without a callback ignores taps.
    if (tag < 0 || tag >= CreateChatMsgView::kFaceCount || !m_chosen)
        return;
    m_chosen(CreateChatMsgView::faceNames()[static_cast<std::size_t>(tag)]);
}
