/*
 * Keeps a picture centred in a scroll view that zooms it by pinch or double tap. The object is
 * both its own scroll delegate and the image view's delegate, so the end of a zoom and the end of
 * a picture fetch come back to it. setImage sets the zoom limit before it hands the picture on. A
 * spinner made on request turns until the fetch callback stops it.
 */
#include "PXLibrary/standalone/PXZoomScrollView.h"

namespace {
constexpr double kMaxZoom = 2.5;
constexpr double kTallest = 210;
constexpr double kWidest = 280;
} // namespace

PXZoomScrollView::PXZoomScrollView(const platform::Rect& frame)
    : platform::ScrollView(frame), m_imgview(std::make_shared<PXFadeImageView>(
                                       platform::Rect{0, 0, frame.width, frame.height})) {
    m_imgview->setName("imgview");
    m_imgview->setPxImgDelegate(this);
    m_imgview->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_imgview->setUserInteractionEnabled(true);
    setMinimumZoomScale(0.5);
    setMaximumZoomScale(kMaxZoom);
    addSubview(m_imgview);
    setDelegate(this);
    addTapHandler([this] { handleDoubleTap(); }, 2);
}

void PXZoomScrollView::awakeFromNib() {
    m_imgview->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
}

std::shared_ptr<platform::View>
PXZoomScrollView::viewForZoomingInScrollView(platform::ScrollView&) {
    return m_imgview;
}

void PXZoomScrollView::handleDoubleTap() {
    // A picture shrunk below 1 also goes to 2.5, not back to 1. The limit set by setImage is never
    // under 2.5, so this target stays in range.
    setZoomScale(zoomScale() > 1 ? 1.0 : kMaxZoom, true);
}

void PXZoomScrollView::scrollViewDidEndZooming(platform::ScrollView&, platform::View*, double) {
    // Each axis is settled separately. In a frame 320 wide, a picture 160 wide is placed at x 80,
    // while one 800 wide goes to x 0 with the offset at 240, which shows its middle.
    platform::View::animate(0.5, [this] {
        const platform::Size outer = frame().size();
        const platform::Rect inner = m_imgview->frame();
        platform::Point offset = contentOffset();
        double x = 0;
        double y = 0;
        if (outer.width > inner.width)
            x = (outer.width - inner.width) / 2;
        else
            offset.x = (inner.width - outer.width) / 2;
        if (outer.height > inner.height)
            y = (outer.height - inner.height) / 2;
        else
            offset.y = (inner.height - outer.height) / 2;
        setContentOffset(offset);
        m_imgview->setFrame({x, y, inner.width, inner.height});
    });
}

void PXZoomScrollView::setImage(const platform::Image& image) {
    if (!image.isNull()) {
        const platform::Size size = image.size();
        // Height is looked at first, and width counts only when the height is within 210. A
        // picture 420 high gets 420 / 210 * 2.5 = 5 as its largest zoom.
        if (size.height > kTallest)
            setMaximumZoomScale(size.height / kTallest * kMaxZoom);
        else if (size.width > kWidest)
            setMaximumZoomScale(size.width / kWidest * kMaxZoom);
    }
    const platform::Rect bounds = this->bounds();
    // The origin of the bounds is added in, so the centre is also right when the bounds do not
    // start at zero.
    m_imgview->setCenter({bounds.x + bounds.width / 2, bounds.y + bounds.height / 2});
    m_imgview->setImage(image, true);
}

void PXZoomScrollView::setShowLoadActivity(bool show) {
    if (!show)
        return;
    // A repeated call replaces the earlier spinner, so two never lie on top of each other.
    if (m_imgLoadActivity)
        m_imgLoadActivity->removeFromSuperview();
    m_imgLoadActivity = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::WhiteLarge);
    const platform::Rect f = frame();
    m_imgLoadActivity->setCenter({f.width / 2, f.height / 2});
    m_imgLoadActivity->setHidesWhenStopped(true);
    m_imgLoadActivity->startAnimating();
    addSubview(m_imgLoadActivity);
}

// The result is ignored: the spinner also stops after a failed fetch, and hidesWhenStopped then
// takes it out of sight. There is no spinner unless setShowLoadActivity(true) was called.
void PXZoomScrollView::fetchPXImageFinished(bool) {
    if (m_imgLoadActivity)
        m_imgLoadActivity->stopAnimating();
}

// Centres the image view at its present size, for example at x 80 for 160 in 320; the zoom scale
// and the content offset stay as they are.
void PXZoomScrollView::resetPostion() {
    const platform::Size outer = frame().size();
    const platform::Rect inner = m_imgview->frame();
    m_imgview->setFrame({(outer.width - inner.width) / 2, (outer.height - inner.height) / 2,
                         inner.width, inner.height});
}
