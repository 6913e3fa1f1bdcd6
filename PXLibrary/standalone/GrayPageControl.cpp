/*
 * Draws the page dots as pictures. A new page count, a new current page and a layout pass first go
 * to the base class and then to updateDots, which works on the subviews the base class leaves. The
 * image setters only store a picture, so it appears at the next updateDots.
 */
#include "PXLibrary/standalone/GrayPageControl.h"

#include "platform/ui/ImageView.h"

GrayPageControl::GrayPageControl(const platform::Rect& frame)
    : platform::PageControl(frame),
      // The pictures go in this pairing on purpose: the current page shows the "inactive" one.
      m_activeImage(platform::Image::named("inactive_page_image")),
      m_inactiveImage(platform::Image::named("active_page_image")) {
    // updateDots counts pages from 0, so 1 stands for the second dot.
    setCurrentPage(1);
}

void GrayPageControl::setNumberOfPages(int pages) {
    platform::PageControl::setNumberOfPages(pages);
    updateDots();
}

void GrayPageControl::setCurrentPage(int page) {
    platform::PageControl::setCurrentPage(page);
    updateDots();
}

void GrayPageControl::layoutSubviews() {
    platform::PageControl::layoutSubviews();
    updateDots();
}

void GrayPageControl::updateDots() {
    const auto& dots = subviews();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // With four dots and current page 2, index 2 gets m_activeImage and 0, 1 and 3 get
        // m_inactiveImage.
        const platform::Image& picture =
            static_cast<int>(i) == currentPage() ? m_activeImage : m_inactiveImage;
        if (auto* view = dynamic_cast<platform::ImageView*>(dots[i].get()))
            view->setImage(picture);
        else
            dots[i]->setBackgroundColor(platform::Color::patternImage(picture));
    }
}
