#include "platform/ui/ProgressView.h"

#include <algorithm>
#include <cmath>

namespace platform {

ProgressView::ProgressView(ProgressViewStyle style)
    : View(Rect{0, 0, 150, 2}), m_style(style),
      m_track(style == ProgressViewStyle::Bar ? Color::clearColor()
                                              : Color::fromRGB(183, 183, 183)) {
    setUserInteractionEnabled(false);
}

void ProgressView::setProgress(double progress, bool animated) {
    if (!std::isfinite(progress))
        progress = 0;
    progress = std::clamp(progress, 0.0, 1.0);
    if (animated && !isAnimating()) {
        View::animate(0.25, [&] { setProgress(progress, true); });
        return;
    }
    m_progress = progress;
    const double from = m_shown;
    if (!addAnimationStep(KeyProgress, [this, from, progress](double t) {
            m_shown = from + (progress - from) * t;
            setNeedsDisplay();
        })) {
        cancelAnimation(KeyProgress);
        m_shown = progress;
        setNeedsDisplay();
    }
}

void ProgressView::setProgressTintColor(const Color& color) {
    m_tint = color;
    setNeedsDisplay();
}

void ProgressView::setTrackTintColor(const Color& color) {
    m_track = color;
    setNeedsDisplay();
}

void ProgressView::drawRect(GraphicsContext& context, const Rect&) {
    const Rect b = bounds();
    context.fillRect(b, m_track);
    context.fillRect({0, 0, b.width * m_shown, b.height}, m_tint);
}

} // namespace platform
