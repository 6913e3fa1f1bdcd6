/*
 * Paints one picture into a view and, when there are several frames, flips through them with a
 * single-shot timer. setImage and startAnimating fill m_frames and m_durations, then showFrame
 * picks a frame, asks for a redraw and starts the timer for that frame's duration; the timeout
 * calls showFrame again with the next index. drawRect paints only m_shown, while m_image keeps the
 * picture that was set, so a finished animation can go back to it.
 */
#include "platform/ui/ImageView.h"

#include "platform/RunLoop.h"
#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QTimer>

#include <algorithm>

namespace platform {

struct ImageView::Player {
    QTimer timer;
};

Rect imageRectForContentMode(ContentMode mode, const Size& s, const Rect& b) {
    // A picture without area takes the whole bounds, which also keeps the divisions below from
    // dividing by zero.
    if (s.width <= 0 || s.height <= 0)
        return b;
    switch (mode) {
    case ContentMode::ScaleToFill:
        return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 200x100 picture in 100x100 bounds gives fx 0.5 and fy 1. Fit takes 0.5 and yields
        // 100x50 placed at y 25; fill takes 1 and yields 200x100 placed at x -50, so it overhangs
        // both sides.
        const double fx = b.width / s.width, fy = b.height / s.height;
        const double f = mode == ContentMode::ScaleAspectFit ? std::min(fx, fy) : std::max(fx, fy);
        const double w = s.width * f, h = s.height * f;
        return {b.x + (b.width - w) / 2, b.y + (b.height - h) / 2, w, h};
    }
    case ContentMode::Center:
        return {b.x + (b.width - s.width) / 2, b.y + (b.height - s.height) / 2, s.width, s.height};
    case ContentMode::Top:
        return {b.x + (b.width - s.width) / 2, b.y, s.width, s.height};
    case ContentMode::Bottom:
        return {b.x + (b.width - s.width) / 2, b.maxY() - s.height, s.width, s.height};
    case ContentMode::Left:
        return {b.x, b.y + (b.height - s.height) / 2, s.width, s.height};
    case ContentMode::Right:
        return {b.maxX() - s.width, b.y + (b.height - s.height) / 2, s.width, s.height};
    }
    return b;
}

ImageView::ImageView(const Rect& frame) : View(frame), m_player(std::make_unique<Player>()) {
    setUserInteractionEnabled(false);
    m_player->timer.setSingleShot(true);
    // The index may run past the last frame here; showFrame wraps it, which makes the loop.
    QObject::connect(&m_player->timer, &QTimer::timeout, [this] { showFrame(m_frameIndex + 1); });
}

ImageView::ImageView(const Image& image)
    : ImageView(Rect{0, 0, image.size().width, image.size().height}) {
    setImage(image);
}

// Defined here because the unique_ptr needs the complete Player to delete it.
ImageView::~ImageView() = default;

void ImageView::setImage(const Image& image) {
    ++m_imageSerial;
    m_image = image;
    m_shown = image;
    m_frames.clear();
    m_durations.clear();
    if (image.frameDurations().size() > 1) {
        m_frames = image.frames();
        m_durations = image.frameDurations();
        startAnimating();
    } else if (m_animationImages.empty()) {
        m_player->timer.stop();
    }
    setNeedsDisplay();
}

void ImageView::setContentMode(ContentMode mode) {
    m_mode = mode;
    setNeedsDisplay();
}

void ImageView::setAnimationImages(std::vector<Image> images) {
    m_animationImages = std::move(images);
}

void ImageView::startAnimating() {
    // Frames of an animated picture come first: the list is used only while m_frames is empty.
    // Without a duration the list runs at 30 pictures a second; 15 pictures over 3 seconds get 0.2
    // each.
    if (!m_animationImages.empty() && m_frames.empty()) {
        m_frames = m_animationImages;
        const double each =
            (m_animationDuration > 0 ? m_animationDuration : double(m_frames.size()) / 30) /
            double(m_frames.size());
        m_durations.assign(m_frames.size(), each);
    }
    if (m_frames.size() < 2)
        return;
    showFrame(0);
}

void ImageView::stopAnimating() {
    m_player->timer.stop();
    // With a list, the frames go and the set picture returns. An animated picture keeps its frames
    // and stays on the current one.
    if (!m_animationImages.empty()) {
        m_frames.clear();
        m_shown = m_image;
        setNeedsDisplay();
    }
}

bool ImageView::isAnimating() const {
    return m_player->timer.isActive();
}

void ImageView::showFrame(std::size_t index) {
    if (m_frames.empty())
        return;
    m_frameIndex = index % m_frames.size();
    m_shown = m_frames[m_frameIndex];
    setNeedsDisplay();
    // The two lower limits, 0.02 seconds before scaling and 1 ms after, keep a zero duration from
    // firing the timer without pause.
    const double seconds = RunLoop::scaledSeconds(std::max(0.02, m_durations[m_frameIndex]));
    m_player->timer.start(std::max(1, int(seconds * 1000)));
}

void ImageView::didMoveToWindow() {
    // Pictures off screen do not animate.
    if (!window())
        m_player->timer.stop();
    else if (m_frames.size() > 1 && !m_player->timer.isActive())
        showFrame(m_frameIndex);
}

void ImageView::drawRect(GraphicsContext& context, const Rect&) {
    if (m_shown.isNull())
        return;
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    const Rect b = bounds();
    p->save();
    // Aspect fill and the unscaled modes can give a rectangle larger than the bounds, so the clip
    // keeps the picture inside the view.
    p->setClipRect(detail::toQRectF(b));
    detail::drawImage(*p, m_shown,
                      detail::toQRectF(imageRectForContentMode(m_mode, m_shown.size(), b)));
    p->restore();
}

} // namespace platform
