/*
 * Draws a box with an indicator and a label, and controls when it appears. show() makes the view
 * visible, starts the spin timer and fades in; hide() fades out and ends in done(), which hides
 * the view and tells the delegate. m_showing changes at the start of either call, not at the end
 * of the animation, and so decides whether a fade-out that has finished still counts. The box is
 * not stored: boxFrame() measures it from mode, label, margin and custom view whenever it is
 * needed, which is why the setters for these lay out and redraw.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/RunLoop.h"
#include "platform/ui/InputCover.h"

#include <algorithm>
#include <numbers>

namespace platform {
namespace {
// The key under which the box's scale runs as an animation step.
constexpr int kBoxScaleKey = 100;
constexpr double kBoxRadius = 10;
constexpr double kLabelGap = 4;
constexpr int kSpokes = 12;
// With Animation::Zoom the box starts at one and a half times its size and shrinks to 1.
constexpr double kZoomFrom = 1.5;
} // namespace

ProgressHUD::ProgressHUD(const Rect& frame) : View(frame) {
    setAlpha(0);
    setHidden(true);
    setAutoresizingMask(FlexibleWidth | FlexibleHeight);
}

ProgressHUD::~ProgressHUD() {
    InputCover::remove(*this);
    // Destroying a std::thread that is still joinable ends the program, so the destructor waits
    // until the running work returns.
    if (m_worker.joinable())
        m_worker.join();
}

std::shared_ptr<ProgressHUD> ProgressHUD::forView(const View& host) {
    return std::make_shared<ProgressHUD>(host.bounds());
}

void ProgressHUD::setMode(Mode mode) {
    m_mode = mode;
    if (m_customView)
        m_customView->setHidden(mode != Mode::CustomView);
    // The mode decides the content's size and so the place of the custom view.
    layoutSubviews();
    setNeedsDisplay();
}

void ProgressHUD::setLabelText(const std::string& text) {
    m_labelText = text;
    layoutSubviews();
    setNeedsDisplay();
}

void ProgressHUD::setMargin(double margin) {
    m_margin = margin;
    layoutSubviews();
    setNeedsDisplay();
}

void ProgressHUD::setYOffset(double offset) {
    m_yOffset = offset;
    layoutSubviews();
    setNeedsDisplay();
}

void ProgressHUD::setProgress(double progress) {
    m_progress = std::clamp(progress, 0.0, 1.0);
    setNeedsDisplay();
}

// The view becomes a subview in every mode and is merely hidden outside Mode::CustomView, so a
// later setMode() has just to unhide it.
void ProgressHUD::setCustomView(std::shared_ptr<View> view) {
    if (m_customView)
        m_customView->removeFromSuperview();
    m_customView = std::move(view);
    if (m_customView) {
        addSubview(m_customView);
        m_customView->setHidden(m_mode != Mode::CustomView);
    }
    layoutSubviews();
    setNeedsDisplay();
}

Size ProgressHUD::labelSize() const {
    if (m_labelText.empty())
        return {};
    // Leaves a margin inside and outside the box on both sides: a host 320 wide with margin 20
    // gives the text 240 and the box at most 280 for it. The lower limit of 1 keeps the width
    // positive in a narrow host.
    const double maxWidth = std::max(1.0, frame().width - 4 * m_margin);
    return m_labelFont.sizeOfText(m_labelText, maxWidth);
}

Size ProgressHUD::contentSize() const {
    Size indicator;
    switch (m_mode) {
    case Mode::Indeterminate:
    case Mode::Determinate:
    case Mode::AnnularDeterminate:
        indicator = {kIndicatorSize, kIndicatorSize};
        break;
    case Mode::CustomView:
        if (m_customView)
            indicator = m_customView->frame().size();
        break;
    case Mode::Text:
        break;
    }
    const Size label = labelSize();
    // The gap counts when there is something on both sides of it. The 37-point indicator over a
    // label of 80 by 20 makes 80 by 37 + 4 + 20 = 61.
    const double gap = (indicator.height > 0 && label.height > 0) ? kLabelGap : 0;
    return {std::max(indicator.width, label.width), indicator.height + gap + label.height};
}

Rect ProgressHUD::boxFrame() const {
    const Size content = contentSize();
    // Content of 80 by 61 with margin 20 makes a box of 120 by 101; in a host of 320 by 480 it
    // lies at x = 100, y = 189.5 plus the offset.
    const double width = content.width + 2 * m_margin;
    const double height = content.height + 2 * m_margin;
    const Rect b = bounds();
    return {(b.width - width) / 2, (b.height - height) / 2 + m_yOffset, width, height};
}

void ProgressHUD::layoutSubviews() {
    if (!m_customView)
        return;
    const Rect box = boxFrame();
    // The custom view keeps its own size, which contentSize() has measured; this moves it to the
    // top of the content, centred across the box.
    const Size size = m_customView->frame().size();
    m_customView->setFrame(
        {box.x + (box.width - size.width) / 2, box.y + m_margin, size.width, size.height});
}

void ProgressHUD::setBoxScale(double scale) {
    m_boxScale = scale;
    setNeedsDisplay();
}

void ProgressHUD::startSpinning() {
    if (m_spinTimer)
        return;
    // Cosmetic, so in real time whatever the run loop's time scale.
    m_spinTimer = Timer::scheduled(0.08 / RunLoop::timeScale(), true, [this] {
        // The phase runs from 0 to 11 and goes on in every mode, but a redraw is asked for just
        // when the spinner is what is drawn.
        m_spinPhase = (m_spinPhase + 1) % kSpokes;
        if (m_mode == Mode::Indeterminate)
            setNeedsDisplay();
    });
}

void ProgressHUD::show(bool animated) {
    // A delayed hide left from an earlier showing would otherwise take this one away.
    m_hideTimer.reset();
    m_showing = true;
    setHidden(false);
    if (m_mode != Mode::Text) // a toast covers nothing
        InputCover::add(*this);
    startSpinning();
    if (!animated) {
        setAlpha(1);
        setBoxScale(1);
        return;
    }
    const double from = m_animation == Animation::Zoom ? kZoomFrom : 1.0;
    // For a fade the start is 1, so every step below yields 1 and the content is drawn from the
    // beginning. For a zoom, halfway is 1.5 - 0.5 * 0.5 = 1.25.
    setBoxScale(from);
    animate(kAnimationDuration, [this, from] {
        setAlpha(1);
        addAnimationStep(kBoxScaleKey,
                         [this, from](double t) { setBoxScale(from + (1 - from) * t); });
    });
}

void ProgressHUD::hide(bool animated) {
    m_hideTimer.reset();
    if (!m_showing)
        return;
    m_showing = false;
    // The input cover goes at once and does not wait for the fade.
    InputCover::remove(*this);
    if (!animated) {
        // Drops a fade-in or zoom still under way before the final alpha is set.
        removeAllAnimations();
        setAlpha(0);
        done();
        return;
    }
    std::weak_ptr<View> weak = weak_from_this();
    animate(
        kAnimationDuration, [this] { setAlpha(0); },
        [weak](bool) {
            auto self = std::static_pointer_cast<ProgressHUD>(weak.lock());
            // A show() during the fade-out has set m_showing again, and then the indicator must
            // stay.
            if (self && !self->m_showing)
                self->done();
        });
}

void ProgressHUD::hide(bool animated, double delay) {
    // A later call replaces the timer of an earlier one, so the last delay given is the one that
    // counts.
    m_hideTimer = Timer::scheduled(delay, false, [this, animated] { hide(animated); });
}

void ProgressHUD::showWhileExecuting(std::function<void()> work, bool animated) {
    // Assigning to a thread that is still joinable ends the program, so a second call blocks its
    // caller until the earlier work has returned.
    if (m_worker.joinable())
        m_worker.join();
    show(animated);
    std::weak_ptr<View> weak = weak_from_this();
    m_worker = std::thread([work = std::move(work), weak, animated] {
        if (work)
            work();
        // The views are changed on the run loop, not on the worker. The weak pointer lets the
        // posted step do nothing when the indicator is gone by then.
        RunLoop::post([weak, animated] {
            if (auto self = std::static_pointer_cast<ProgressHUD>(weak.lock())) {
                if (self->m_worker.joinable())
                    self->m_worker.join();
                self->hide(animated);
            }
        });
    });
}

void ProgressHUD::done() {
    if (m_showing)
        return;
    // removeFromSuperview() may drop the last reference before the delegate is called. The
    // delegate comes last and so finds the indicator already hidden and, if asked for, removed.
    auto keep = shared_from_this();
    m_spinTimer.reset();
    setHidden(true);
    if (m_removeOnHide)
        removeFromSuperview();
    if (auto* delegate = m_delegate.get())
        delegate->hudWasHidden(*this);
}

bool ProgressHUD::touchBegan(Point) {
    return true;
}

std::optional<std::string> ProgressHUD::displayedText() const {
    // The text counts as gone as soon as hide() is called, while it is still fading.
    if (!m_showing || m_labelText.empty())
        return std::nullopt;
    return m_labelText;
}

void ProgressHUD::drawIndicator(GraphicsContext& context, const Rect& area) const {
    const Point c = area.center();
    const double r = kIndicatorSize / 2;
    const Color white = Color::whiteColor();
    const double pi = std::numbers::pi;
    switch (m_mode) {
    case Mode::Indeterminate:
        for (int i = 0; i < kSpokes; ++i) {
            const double angle = 2 * pi * i / kSpokes;
            // Steps since the phase was at this spoke: at phase 2, spoke 2 has age 0 and full
            // alpha, spoke 1 has 1 and 12/13, spoke 3 has 11 and 2/13. Adding kSpokes keeps the
            // left side of the remainder from being negative.
            const int age = (m_spinPhase - i + kSpokes) % kSpokes;
            context.strokeArc(c, r - 6, angle, angle + pi / 18, white.withAlpha(1.0 - age / 13.0),
                              5, true);
        }
        break;
    case Mode::Determinate:
        context.strokeArc(c, r - 1, 0, 2 * pi, white, 2, false);
        // A stroke as wide as twice its radius fills a pie: with r = 18.5 the radius is 7.25 and
        // the width 14.5, which covers everything from the centre out to 14.5, inside the ring.
        context.strokeArc(c, (r - 4) / 2, -pi / 2, -pi / 2 + 2 * pi * m_progress, white, r - 4,
                          false);
        break;
    case Mode::AnnularDeterminate:
        context.strokeArc(c, r - 2, 0, 2 * pi, white.withAlpha(0.1), 3, false);
        context.strokeArc(c, r - 2, -pi / 2, -pi / 2 + 2 * pi * m_progress, white, 3, true);
        break;
    case Mode::CustomView:
    case Mode::Text:
        break;
    }
}

void ProgressHUD::drawRect(GraphicsContext& context, const Rect&) {
    const Rect box = boxFrame();
    const Point c = box.center();
    const Rect shown{c.x - box.width * m_boxScale / 2, c.y - box.height * m_boxScale / 2,
                     box.width * m_boxScale, box.height * m_boxScale};
    context.fillRoundedRect(shown, kBoxRadius, Color::blackColor().withAlpha(0.8));
    // While the box is zooming it is drawn empty. The last step gives 1.5 - 0.5 = 1 exactly, so
    // the comparison holds and the content appears.
    if (m_boxScale != 1)
        return;
    const Size content = contentSize();
    const Size label = labelSize();
    const double top = box.y + m_margin;
    // This still contains the gap when there is a label, 61 - 20 = 41 for the 37-point indicator,
    // hence the limit to kIndicatorSize below.
    const double indicatorHeight = content.height - label.height;
    drawIndicator(context, {box.x + (box.width - kIndicatorSize) / 2, top, kIndicatorSize,
                            std::min(indicatorHeight, kIndicatorSize)});
    if (label.height > 0)
        context.drawText(m_labelText,
                         {box.x + m_margin, box.maxY() - m_margin - label.height,
                          box.width - 2 * m_margin, label.height},
                         m_labelFont, Color::whiteColor(), TextAlignment::Center);
}

} // namespace platform
