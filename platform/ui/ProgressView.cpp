/*
 * Draws a track and, over it, either the filled part or a sweeping one. setProgress() stores the
 * new value in m_progress at once, while m_shown, which is what gets drawn, follows it step by
 * step when animated. For the sweep, the timer merely asks for redraws; the position comes from
 * the clock in sweepPhase(), so late or lost ticks do not slow it down.
 */
#include "platform/ui/ProgressView.h"

#include "platform/RunLoop.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Milliseconds between redraws, 25 a second.
constexpr int kSweepFrameMs = 40;
}

struct ProgressView::Sweep {
    QTimer timer;
    QElapsedTimer clock;
};

ProgressView::ProgressView(ProgressViewStyle style)
    : View(Rect{0, 0, 150, 2}), m_style(style),
      m_track(style == ProgressViewStyle::Bar ? Color::clearColor()
                                              : Color::fromRGB(183, 183, 183)),
      m_sweep(std::make_unique<Sweep>()) {
    setUserInteractionEnabled(false);
    m_sweep->timer.setInterval(kSweepFrameMs);
    // The lambda holds a bare this, which works because the timer belongs to the view and goes
    // with it.
    QObject::connect(&m_sweep->timer, &QTimer::timeout, [this] {
        if (!isHidden())
            setNeedsDisplay();
    });
}

ProgressView::~ProgressView() = default;

void ProgressView::setIndeterminate(bool indeterminate) {
    m_indeterminate = indeterminate;
    if (indeterminate) {
        // Restarts the sweep at the left edge, also when it was already running.
        m_sweep->clock.start();
        m_sweep->timer.start();
    } else {
        m_sweep->timer.stop();
    }
    setNeedsDisplay();
}

void ProgressView::setAnimationDuration(double seconds) {
    // Zero, negative and non-finite values are ignored and the former duration stays.
    if (std::isfinite(seconds) && seconds > 0)
        m_sweepSeconds = seconds;
}

double ProgressView::sweepPhase() const {
    if (!m_indeterminate)
        return 0;
    const double period = RunLoop::scaledSeconds(m_sweepSeconds);
    const double elapsed = double(m_sweep->clock.elapsed()) / 1000;
    // With a period of 2 s, 5 s after the start the rest is 1 s and the phase 0.5.
    return period > 0 ? std::fmod(elapsed, period) / period : 0;
}

void ProgressView::setProgress(double progress, bool animated) {
    if (!std::isfinite(progress))
        progress = 0;
    progress = std::clamp(progress, 0.0, 1.0);
    if (animated && !isAnimating()) {
        // Calls itself again inside View::animate(), where isAnimating() holds, so the second pass
        // goes on to add the step below.
        View::animate(0.25, [&] { setProgress(progress, true); });
        return;
    }
    m_progress = progress;
    const double from = m_shown;
    if (!addAnimationStep(KeyProgress, [this, from, progress](double t) {
            m_shown = from + (progress - from) * t;
            setNeedsDisplay();
        })) {
        // No step was taken, so the change is immediate; an animation still running must be
        // stopped or it would overwrite m_shown.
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
    if (!m_indeterminate) {
        context.fillRect({0, 0, b.width * m_shown, b.height}, m_tint);
        return;
    }
    // The part enters at the left edge and leaves at the right.
    const double part = b.width / 3;
    // For a width of 150 the part is 50 and x runs from -50 to 150. At phase 0.1 x is -30, so the
    // 20 points from the left edge are filled.
    const double x = sweepPhase() * (b.width + part) - part;
    const double left = std::max(0.0, x);
    context.fillRect({left, 0, std::min(b.width, x + part) - left, b.height}, m_tint);
}

} // namespace platform
