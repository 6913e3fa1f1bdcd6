/*
 * Puts a paged, zoomable copy of a list of image views over the key window. show builds the viewer
 * and its pages, and showFrom only turns the tapped view into an index for it. The sources are
 * kept in page order, which lets dismiss turn the scroll position back into the source view that
 * the delegate is told about.
 */
#include "app/home/PictureViewer.h"

#include "app/home/PictureViewerDelegate.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

// Sets up only the black backdrop and an empty pager; show adds the pages, the sources and the
// delegate.
PictureViewer::PictureViewer(const platform::Rect& frame) : platform::View(frame) {
    setName("pictureViewer");
    setBackgroundColor(platform::Color::blackColor());
    m_pages = std::make_shared<platform::ScrollView>(bounds());
    m_pages->setPagingEnabled(true);
    m_pages->setShowsHorizontalScrollIndicator(false);
    addSubview(m_pages);
}

// Returns null without a key window or with no views; the clamp of index below relies on the list
// not being empty.
std::shared_ptr<PictureViewer>
PictureViewer::show(const std::vector<std::shared_ptr<platform::ImageView>>& views,
                    std::size_t index, std::weak_ptr<PictureViewerDelegate> delegate) {
    auto* window = platform::Window::keyWindow();
    if (!window || views.empty())
        return nullptr;
    auto viewer = std::make_shared<PictureViewer>(window->bounds());
    // Shared ownership keeps the source views alive until the viewer goes, so dismiss can still
    // name one.
    viewer->m_sources = views;
    viewer->m_delegate = std::move(delegate);
    const platform::Rect page = viewer->bounds();
    for (std::size_t i = 0; i < views.size(); ++i) {
        // Pages lie side by side: at a width of 320, the page of i = 2 starts at x 640.
        auto zoom = std::make_shared<platform::ScrollView>(
            platform::Rect{page.width * double(i), 0, page.width, page.height});
        zoom->setMaximumZoomScale(3);
        // Passed as a raw pointer, so the viewer has to outlive the zoom views' use of it.
        zoom->setDelegate(viewer.get());
        auto picture = std::make_shared<platform::ImageView>(page);
        picture->setName("picture" + std::to_string(i));
        // A null source still gets a page, a blank one, so page numbers and source indexes stay
        // equal.
        picture->setImage(views[i] ? views[i]->image() : platform::Image());
        picture->setContentMode(platform::ContentMode::ScaleAspectFit);
        picture->setUserInteractionEnabled(true);
        // A strong pointer here would form a cycle, as the viewer holds the pages, these hold the
        // picture and the picture holds the handler.
        std::weak_ptr<PictureViewer> weak = viewer;
        picture->addTapHandler([weak] {
            if (auto self = weak.lock())
                self->dismiss();
        });
        zoom->addSubview(picture);
        viewer->m_pages->addSubview(zoom);
    }
    viewer->m_pages->setContentSize({page.width * double(views.size()), page.height});
    // An index past the end opens the last page: 9 with three views becomes 2.
    viewer->m_pages->setContentOffset({page.width * double(std::min(index, views.size() - 1)), 0});
    window->addOverlay(viewer);
    return viewer;
}

std::shared_ptr<PictureViewer>
PictureViewer::showFrom(const std::vector<std::shared_ptr<platform::ImageView>>& views,
                        const platform::View& tapped,
                        std::weak_ptr<PictureViewerDelegate> delegate) {
    // Matches by address, so another view with the same image does not count.
    const auto it = std::find_if(views.begin(), views.end(),
                                 [&](const auto& view) { return view.get() == &tapped; });
    if (it == views.end())
        return nullptr;
    return show(views, static_cast<std::size_t>(it - views.begin()), std::move(delegate));
}

// Rounds down to a page: offset 500 at width 320 gives 1. Pulling left of the first page gives 0,
// and going past the end gives the last index.
std::size_t PictureViewer::currentIndex() const {
    const double width = bounds().width;
    if (width <= 0 || m_sources.empty())
        return 0;
    const auto index = static_cast<std::size_t>(std::max(0.0, m_pages->contentOffset().x / width));
    return std::min(index, m_sources.size() - 1);
}

void PictureViewer::dismiss() {
    // The delegate is told first, while the viewer is still in place and its page can be read. The
    // view passed is null if that source was null.
    if (auto delegate = m_delegate.lock()) {
        platform::View* selected = m_sources.empty() ? nullptr : m_sources[currentIndex()].get();
        delegate->willDismissWithSelectedView(*this, selected);
    }
    // Cleared so that a second dismiss does not notify again.
    m_delegate.reset();
    removeFromSuperview();
}

// Null for the pager, so only single pages zoom; for a page it is the picture that show added
// first.
std::shared_ptr<platform::View>
PictureViewer::viewForZoomingInScrollView(platform::ScrollView& scrollView) {
    if (&scrollView == m_pages.get() || scrollView.subviews().empty())
        return nullptr;
    return scrollView.subviews().front();
}
