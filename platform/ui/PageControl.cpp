/*
 * Shows one dot per page and turns pages on taps. A subview's index is its page number, so
 * updateDots and layoutSubviews treat each subview as a dot. Changing the page count rebuilds the
 * dots; changing the page or a colour only repaints them.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kDot = 7;
constexpr double kSpacing = 9;
} // namespace

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    m_pages = std::max(0, pages);
    // Iterates over a copy because removing a dot changes the list of subviews.
    for (auto& dot : std::vector<std::shared_ptr<View>>(subviews()))
        dot->removeFromSuperview();
    for (int i = 0; i < m_pages; ++i) {
        auto dot = std::make_shared<View>(Rect{0, 0, kDot, kDot});
        dot->setCornerRadius(kDot / 2);
        // Lets a tap on a dot reach the control.
        dot->setUserInteractionEnabled(false);
        addSubview(dot);
    }
    // Fewer pages pull the current page back to the last one; with no pages it is 0.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    layoutSubviews();
    updateDots();
}

void PageControl::setCurrentPage(int page) {
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    updateDots();
}

void PageControl::setHidesForSinglePage(bool hides) {
    m_hidesForSinglePage = hides;
    updateDots();
}

void PageControl::setPageIndicatorTintColor(const Color& color) {
    m_tint = color;
    updateDots();
}

void PageControl::setCurrentPageIndicatorTintColor(const Color& color) {
    m_currentTint = color;
    updateDots();
}

void PageControl::updateDots() {
    const auto& dots = subviews();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        dots[i]->setBackgroundColor(int(i) == m_current ? m_currentTint : m_tint);
        dots[i]->setHidden(m_hidesForSinglePage && m_pages <= 1);
    }
}

void PageControl::layoutSubviews() {
    const Rect b = bounds();
    const auto& dots = subviews();
    const double count = double(dots.size());
    // Five dots need 5 * 7 + 4 * 9 = 71 points. In a control 100 wide the row starts at 14.5; in
    // one 35.5 wide the scale is 0.5 and it starts at 0.
    const double natural = count * kDot + std::max(count - 1, 0.0) * kSpacing;
    // A row wider than the control shrinks, dots and gaps alike, to fit inside it.
    const double scale = b.width > 0 && natural > b.width ? b.width / natural : 1.0;
    const double size = kDot * scale;
    double x = (b.width - natural * scale) / 2;
    for (const auto& dot : dots) {
        dot->setFrame({x, (b.height - size) / 2, size, size});
        dot->setCornerRadius(size / 2);
        x += size + kSpacing * scale;
    }
}

void PageControl::touchEnded(Point point) {
    // Taken before the base handles the touch, so the answer does not depend on what that changes.
    const bool inside = isEnabled() && bounds().contains(point);
    Control::touchEnded(point);
    if (!inside || m_pages == 0)
        return;
    const int page = point.x < bounds().width / 2 ? m_current - 1 : m_current + 1;
    // A tap past the first or last page sends nothing.
    if (page < 0 || page >= m_pages)
        return;
    // A ValueChanged handler may drop the last outside reference to this control, so one is held
    // until the call returns.
    auto keep = weak_from_this().lock();
    setCurrentPage(page);
    sendActions(ControlEvent::ValueChanged);
}

} // namespace platform
