/*
 * Scrolls by changing one offset, which is the origin of bounds(). Touches, wheel turns and
 * setContentOffset() all lead to applyOffset(), which moves the subviews and then tells the
 * delegate. A touch goes through tracking, then dragging once it has moved far enough, then
 * settle(), which animates to a page or back inside the limits. m_tracking, m_dragging and
 * m_decelerating record this stage, and changes of content size or insets leave the offset alone
 * while it is in motion. Many methods hold a strong reference to the view, because a delegate may
 * release it during a call.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/internal/ViewWidget.h"

#include <QEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Distance in points a touch must travel before it is a drag; below it, the touch is a tap.
constexpr double kDragThreshold = 5;
constexpr double kSettleDuration = 0.3;
constexpr double kPageFlip = 50; // a drag this long turns the page
constexpr int kDragSteps = 10;
} // namespace

// The mouse wheel scrolls; with Ctrl it zooms.
struct ScrollView::Impl final : QObject {
    ScrollView& owner;

    explicit Impl(ScrollView& view) : owner(view) { view.widget()->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel)
            return false;
        const auto* e = static_cast<QWheelEvent*>(event);
        Point delta;
        // Pixel deltas are used as they are when the device sends them. Otherwise the usual wheel
        // notch of 120 units becomes 40 points. The sign is turned because a positive delta means
        // up or left, where the offset shrinks.
        if (!e->pixelDelta().isNull())
            delta = {-double(e->pixelDelta().x()), -double(e->pixelDelta().y())};
        else
            delta = {-e->angleDelta().x() / 3.0, -e->angleDelta().y() / 3.0};
        auto keep = owner.weak_from_this().lock();
        // True ends the event here; false lets it go on as if there were no filter.
        return owner.wheel(delta, e->modifiers() & Qt::ControlModifier);
    }
};

ScrollView::ScrollView(const Rect& frame) : View(frame), m_impl(std::make_unique<Impl>(*this)) {
    setClipsToBounds(true);
}

ScrollView::~ScrollView() = default;

Rect ScrollView::bounds() const {
    const Rect f = frame();
    return {m_offset.x, m_offset.y, f.width, f.height};
}

void ScrollView::setContentSize(const Size& size) {
    m_contentSize = size;
    // Goes through a copy, since an observer may add another one and so move the list's storage.
    for (const auto& observer : std::vector(m_contentSizeObservers))
        observer();
    // Clamping now would pull the content from under the finger or break the deceleration;
    // settle() brings it back inside the limits after a drag.
    if (m_tracking || m_decelerating)
        return;
    if (const Point clamped = clampedOffset(m_offset); clamped != m_offset)
        setContentOffset(clamped);
}

void ScrollView::addContentSizeObserver(std::function<void()> observer) {
    m_contentSizeObservers.push_back(std::move(observer));
}

void ScrollView::applyOffset(Point offset) {
    if (offset == m_offset)
        return;
    auto keep = weak_from_this().lock();
    // The offset and the widgets are changed before anyone is told, so the delegate finds the new
    // position already in place. An unchanged offset is not reported.
    m_offset = offset;
    placeSubviewWidgets();
    contentOffsetDidChange();
    if (auto* d = m_delegate.get())
        d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated && !isAnimating()) {
        std::weak_ptr<View> weak = weak_from_this();
        // The call inside the block runs while isAnimating() holds and so reaches the step below,
        // which turns it into a movement over time.
        View::animate(
            kSettleDuration, [&] { setContentOffset(offset, false); },
            [weak](bool finished) {
                auto self = std::static_pointer_cast<ScrollView>(weak.lock());
                if (self && finished)
                    if (auto* d = self->m_delegate.get())
                        d->scrollViewDidEndScrollingAnimation(*self);
            });
        return;
    }
    const Point from = m_offset;
    // From 0 to 200, t = 0.25 gives 50. When no step is taken the offset jumps, after a running
    // animation is cancelled that would move it again.
    if (!addAnimationStep(KeyOffset, [this, from, offset](double t) {
            applyOffset({from.x + (offset.x - from.x) * t, from.y + (offset.y - from.y) * t});
        })) {
        cancelAnimation(KeyOffset);
        applyOffset(offset);
    }
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
    m_inset = inset;
    if (m_dragging)
        return;
    if (const Point clamped = clampedOffset(m_offset); clamped != m_offset)
        setContentOffset(clamped);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    const Rect b = bounds();
    Point offset = m_offset;
    // The far edge is handled first and the near edge last, so a rect too large for the view shows
    // its beginning. In a view 100 wide at offset 0, x = 50 with width 80 gives 30; with width 200
    // it gives 150 first and then 50.
    if (rect.maxX() > b.maxX())
        offset.x = rect.maxX() - b.width;
    if (rect.x < offset.x)
        offset.x = rect.x;
    if (rect.maxY() > b.maxY())
        offset.y = rect.maxY() - b.height;
    if (rect.y < offset.y)
        offset.y = rect.y;
    setContentOffset(clampedOffset(offset), animated);
}

Point ScrollView::minimumOffset() const {
    return {-m_inset.left, -m_inset.top};
}

Point ScrollView::maximumOffset() const {
    const Point min = minimumOffset();
    const Rect f = frame();
    // Content of 1000 in a frame of 400 without insets can go to 600. Content smaller than the
    // frame makes both limits equal, which also keeps the order std::clamp() needs.
    return {std::max(min.x, m_contentSize.width + m_inset.right - f.width),
            std::max(min.y, m_contentSize.height + m_inset.bottom - f.height)};
}

Point ScrollView::clampedOffset(Point offset) const {
    const Point min = minimumOffset(), max = maximumOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const {
    return m_alwaysBounceHorizontal ||
           m_contentSize.width + m_inset.left + m_inset.right > frame().width;
}

bool ScrollView::canScrollVertically() const {
    return m_alwaysBounceVertical ||
           m_contentSize.height + m_inset.top + m_inset.bottom > frame().height;
}

Point ScrollView::pagedOffset() const {
    const Rect f = frame();
    auto page = [](double offset, double start, double pageSize, double contentSize) {
        if (pageSize <= 0)
            return offset;
        // Index of the last page, counting a part as a page: 700 points in pages of 320 make three
        // pages, so 2.
        const double last = std::max(0.0, std::ceil(contentSize / pageSize) - 1);
        const double from = std::round(start / pageSize);
        double to = std::round(offset / pageSize);
        const double moved = offset - start;
        // A drag too short to round to the next page still turns it from 50 points on. With pages
        // of 320 and a start at 320, offset 380 rounds to page 1 but has moved 60, so it goes to
        // 640; offset 350 goes back to 320.
        if (to == from && std::abs(moved) >= kPageFlip)
            to += moved > 0 ? 1 : -1;
        return std::clamp(to, 0.0, last) * pageSize;
    };
    // The last page ends at the end of the content when the content is no whole number of pages.
    return clampedOffset({page(m_offset.x, m_dragStartOffset.x, f.width, m_contentSize.width),
                          page(m_offset.y, m_dragStartOffset.y, f.height, m_contentSize.height)});
}

bool ScrollView::touchBegan(Point point) {
    if (!m_scrollEnabled)
        return false;
    // A finger put down stops the movement under way, and the drag starts from where the content
    // is then.
    cancelAnimation(KeyOffset);
    m_decelerating = false;
    m_tracking = true;
    m_touchStart = point;
    m_dragStartOffset = m_offset;
    return true;
}

void ScrollView::touchMoved(Point point) {
    if (!m_tracking)
        return;
    const Point delta{point.x - m_touchStart.x, point.y - m_touchStart.y};
    if (!m_dragging) {
        if (std::hypot(delta.x, delta.y) < kDragThreshold)
            return;
        m_dragging = true;
        if (auto* d = m_delegate.get())
            d->scrollViewWillBeginDragging(*this);
    }
    // Counts from the offset at the start of the touch and not from the last one, so a finger that
    // returns to its start brings the content back too. The first points below the threshold are
    // included.
    Point next = m_dragStartOffset;
    if (canScrollHorizontally())
        next.x -= delta.x;
    if (canScrollVertically())
        next.y -= delta.y;
    // With bouncing the content may pass its limits; settle() brings it back.
    applyOffset(m_bounces ? next : clampedOffset(next));
}

void ScrollView::touchEnded(Point point) {
    if (!m_tracking)
        return;
    auto keep = weak_from_this().lock();
    // Takes in the last point first, which may be what turns the touch into a drag.
    touchMoved(point);
    m_tracking = false;
    if (m_dragging)
        settle(true);
    else
        contentTapped({point.x + m_offset.x, point.y + m_offset.y});
}

void ScrollView::touchCancelled() {
    // Ends a drag like a lifted finger, but a cancelled touch is no tap.
    m_tracking = false;
    if (m_dragging)
        settle(true);
}

void ScrollView::settle(bool afterDrag) {
    auto target = [this] { return m_paging ? pagedOffset() : clampedOffset(m_offset); };
    if (afterDrag) {
        // The delegate may change the insets here (a pull view keeps its band open).
        if (auto* d = m_delegate.get())
            d->scrollViewDidEndDragging(*this, target() != m_offset);
        // Cleared after the delegate's call, so that setContentInset() does not move the content
        // from within it. The target is then worked out again with the insets the delegate left.
        m_dragging = false;
    }
    const Point to = target();
    // Already in place: no deceleration is announced.
    if (to == m_offset)
        return;
    m_decelerating = true;
    if (auto* d = m_delegate.get())
        d->scrollViewWillBeginDecelerating(*this);
    std::weak_ptr<View> weak = weak_from_this();
    AnimationOptions options;
    options.curve = AnimationCurve::EaseOut;
    View::animate(
        kSettleDuration, [&] { setContentOffset(to); },
        [weak](bool finished) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (!self)
                return;
            // Cleared also when the animation was cut short, since otherwise later size changes
            // would no longer clamp the offset. The delegate hears just of a complete one.
            self->m_decelerating = false;
            if (finished)
                if (auto* d = self->m_delegate.get())
                    d->scrollViewDidEndDecelerating(*self);
        },
        options);
}

// Answers whether the turn was used. During a touch it is refused, because the drag works from its
// own start offset.
bool ScrollView::wheel(Point delta, bool zoom) {
    if (!m_scrollEnabled || m_tracking)
        return false;
    if (zoom) {
        if (!zoomView() || m_maxZoom <= m_minZoom || delta.y == 0)
            return false;
        // Each turn multiplies or divides by 1.1, so one turn forth and one back cancel out up to
        // rounding, unless a limit was met.
        setZoomScale(m_zoom * (delta.y < 0 ? 1.1 : 1 / 1.1));
        return true;
    }
    if (!canScrollHorizontally())
        delta.x = 0;
    if (!canScrollVertically())
        delta.y = 0;
    if (m_paging) {
        // One page a wheel turn, in its direction.
        if (delta.x == 0 && delta.y == 0)
            return false;
        // Moves just far enough for pagedOffset() to turn the page: from 320 to 370, which settles
        // at 640. m_dragStartOffset has to be set first, as the page is judged against it.
        auto step = [](double d) { return d == 0 ? 0.0 : (d > 0 ? kPageFlip : -kPageFlip); };
        m_dragStartOffset = m_offset;
        applyOffset(clampedOffset({m_offset.x + step(delta.x), m_offset.y + step(delta.y)}));
        settle(false);
        return true;
    }
    const Point next = clampedOffset({m_offset.x + delta.x, m_offset.y + delta.y});
    // At the end of the range the turn is left unused.
    if (next == m_offset)
        return false;
    cancelAnimation(KeyOffset);
    applyOffset(next);
    return true;
}

std::shared_ptr<View> ScrollView::zoomView() {
    auto* d = m_delegate.get();
    return d ? d->viewForZoomingInScrollView(*this) : nullptr;
}

void ScrollView::applyZoom(double scale) {
    auto view = zoomView();
    // The frame is divided by the old scale below, so a scale of zero is replaced by 1.
    const double old = m_zoom > 0 ? m_zoom : 1;
    m_zoom = scale;
    if (!view)
        return;
    const Rect f = view->frame();
    const Rect b = bounds();
    // The point of the view (at scale 1) in the middle of what is shown stays there.
    const Point middle{(b.x + b.width / 2 - f.x) / old, (b.y + b.height / 2 - f.y) / old};
    const Size size{f.width / old * scale, f.height / old * scale};
    view->setFrame({0, 0, size.width, size.height});
    // Must come before the offset, whose limits depend on the content size.
    setContentSize(size);
    setContentOffset(
        clampedOffset({middle.x * scale - b.width / 2, middle.y * scale - b.height / 2}));
    if (auto* d = m_delegate.get())
        d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale, bool animated) {
    // Sorting the two limits keeps std::clamp() valid when the minimum is set above the maximum.
    scale = std::clamp(scale, std::min(m_minZoom, m_maxZoom), std::max(m_minZoom, m_maxZoom));
    auto keep = weak_from_this().lock();
    auto endZooming = [weak = std::weak_ptr<View>(keep)] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self)
            return;
        auto view = self->zoomView();
        if (auto* d = self->m_delegate.get())
            d->scrollViewDidEndZooming(*self, view.get(), self->m_zoom);
    };
    if (animated && !isAnimating()) {
        // applyZoom() runs inside the animation, so the frame and offset it sets can move over
        // time. The end is reported whether or not the animation finished.
        View::animate(
            kSettleDuration, [&] { applyZoom(scale); }, [endZooming](bool) { endZooming(); });
        return;
    }
    applyZoom(scale);
    endZooming();
}

void ScrollView::dragBy(Point translation) {
    const Rect f = frame();
    // Starts in the middle of the view.
    dragBy({f.width / 2, f.height / 2}, translation);
}

void ScrollView::dragBy(Point start, Point translation) {
    auto keep = weak_from_this().lock();
    if (!touchBegan(start))
        return;
    // Sends the first nine tenths of the way as moves; touchEnded() brings the last. A translation
    // shorter than the drag threshold therefore ends as a tap, and nothing happens while scrolling
    // is disabled.
    for (int i = 1; i < kDragSteps; ++i) {
        const double t = double(i) / kDragSteps;
        touchMoved({start.x + translation.x * t, start.y + translation.y * t});
    }
    touchEnded({start.x + translation.x, start.y + translation.y});
}

} // namespace platform
