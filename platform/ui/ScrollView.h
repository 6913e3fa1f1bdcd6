#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class ScrollView;

class ScrollViewDelegate : public DelegateAnchor {
public:
    virtual void scrollViewDidScroll(ScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(ScrollView& /*scrollView*/) {}
    // willDecelerate: the content moves on by itself (a bounce back or a page snap).
    virtual void scrollViewDidEndDragging(ScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& /*scrollView*/) {}
    // The subview that zooms; none: the scroll view does not zoom.
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& /*scrollView*/) {
        return nullptr;
    }
    virtual void scrollViewDidZoom(ScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndZooming(ScrollView& /*scrollView*/, View* /*withView*/,
                                         double /*atScale*/) {}
};

// Shows a part of its content, moved by dragging or the mouse wheel. Subview frames are in
// content coordinates; bounds().origin is the content offset. Past either end the content
// follows the finger one to one and bounces back on release. Zooming resizes the zoomed view's
// frame: its size at scale 1 times the zoom scale.
class ScrollView : public View {
public:
    explicit ScrollView(const Rect& frame = {});
    ~ScrollView() override;

    Rect bounds() const override;

    Size contentSize() const { return m_contentSize; }
    // Outside a drag or a bounce, an offset past the new size moves back in.
    void setContentSize(const Size& size);
    // Called whenever the content size is set (the table's layout), for views kept at its end.
    void addContentSizeObserver(std::function<void()> observer);
    Point contentOffset() const { return m_offset; }
    // Animated: over 0.3 s, telling did-scroll on the way and did-end-scrolling-animation at the
    // end. Inside View::animate it follows that animation.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return m_inset; }
    // Outside a drag, an offset the new inset leaves out of range moves back in (animated
    // inside View::animate).
    void setContentInset(const EdgeInsets& inset);
    // The offset moved into the range the content size and insets allow.
    Point clampedOffset(Point offset) const;
    // Scrolls as little as needed to show rect (content coordinates).
    void scrollRectToVisible(const Rect& rect, bool animated);

    ScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(ScrollViewDelegate* delegate) { m_delegate = delegate; }

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    // Dragging (and bouncing) along an axis even when the content fits.
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool always) { m_alwaysBounceVertical = always; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool always) { m_alwaysBounceHorizontal = always; }
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }

    double minimumZoomScale() const { return m_minZoom; }
    void setMinimumZoomScale(double scale) { m_minZoom = scale; }
    double maximumZoomScale() const { return m_maxZoom; }
    void setMaximumZoomScale(double scale) { m_maxZoom = scale; }
    double zoomScale() const { return m_zoom; }
    // Clamped to the minimum and maximum; keeps the middle of what is shown in the middle.
    // Tells did-zoom, then did-end-zooming (after the animation when animated).
    void setZoomScale(double scale, bool animated = false);

    // A drag as the finger makes it, in steps: from start (the view's own coordinates; the
    // middle when omitted) by translation, then released. For tests and the demo.
    void dragBy(Point translation);
    void dragBy(Point start, Point translation);

protected:
    Point containerOrigin() const override { return {-m_offset.x, -m_offset.y}; }
    bool touchBegan(Point point) override;
    void touchMoved(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override;
    // The offset moved (before the delegate hears of it).
    virtual void contentOffsetDidChange() {}
    // A touch that ended without dragging, at a point in content coordinates.
    virtual void contentTapped(Point /*point*/) {}

private:
    struct Impl;
    friend struct Impl;
    enum AnimationKey { KeyOffset = 100 };

    Point minimumOffset() const;
    Point maximumOffset() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;
    Point pagedOffset() const;
    void applyOffset(Point offset);
    void applyZoom(double scale);
    void settle(bool afterDrag);
    bool wheel(Point delta, bool zoom);
    std::shared_ptr<View> zoomView();

    std::unique_ptr<Impl> m_impl;
    DelegateRef<ScrollViewDelegate> m_delegate;
    Size m_contentSize;
    std::vector<std::function<void()>> m_contentSizeObservers;
    Point m_offset;
    EdgeInsets m_inset;
    bool m_scrollEnabled = true;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_paging = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_decelerating = false;
    Point m_touchStart;
    Point m_dragStartOffset;
    double m_minZoom = 1;
    double m_maxZoom = 1;
    double m_zoom = 1;
};

} // namespace platform
