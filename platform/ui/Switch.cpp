/*
 * Draws and animates a two-state control whose logical state and drawn position are separate.
 * setOn changes m_on at once, while m_knob moves towards 0 or 1 and drives both the thumb's place
 * and the track's colour. A tap goes through touchEnded, which flips the state and then sends
 * ValueChanged.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

namespace platform {

// Only the position of the frame is used; the size is fixed.
Switch::Switch(const Rect& frame) : Control({frame.x, frame.y, 51, 31}) {}

void Switch::setOn(bool on, bool animated) {
    // An animated call outside an animation opens one and calls itself again inside it.
    // isAnimating must be true there, or the calls would not end.
    if (animated && !isAnimating()) {
        View::animate(0.2, [&] { setOn(on, true); });
        return;
    }
    m_on = on;
    // Starting from the drawn position avoids a jump when the switch is flipped midway: from 0.4,
    // turning off runs 0.4 to 0.
    const double from = m_knob, target = on ? 1 : 0;
    if (!addAnimationStep(KeyKnob, [this, from, target](double t) {
            m_knob = from + (target - from) * t;
            setNeedsDisplay();
        })) {
        // The step was not taken up, so a knob animation still under way is stopped before the
        // knob jumps; otherwise it could overwrite the new position.
        cancelAnimation(KeyKnob);
        m_knob = target;
        setNeedsDisplay();
    }
}

void Switch::setOnTintColor(const Color& color) {
    m_onTint = color;
    setNeedsDisplay();
}

void Switch::touchEnded(Point point) {
    const bool inside = isEnabled() && !isBusy() && bounds().contains(point);
    Control::touchEnded(point);
    if (!inside)
        return;
    // Flipped before the event goes out, so handlers already read the new state from isOn.
    setOn(!m_on, true);
    sendActions(ControlEvent::ValueChanged);
}

void Switch::drawRect(GraphicsContext& context, const Rect&) {
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    const Rect b = bounds();
    const double h = b.height;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QColor off(229, 229, 234);
    const QColor on = detail::toQColor(m_onTint);
    // Each channel is mixed by knob position: red between 229 and 76 at 0.5 gives 152.
    const QColor track(int(off.red() + (on.red() - off.red()) * m_knob),
                       int(off.green() + (on.green() - off.green()) * m_knob),
                       int(off.blue() + (on.blue() - off.blue()) * m_knob));
    p->setPen(Qt::NoPen);
    p->setBrush(track);
    p->drawRoundedRect(QRectF(0, 0, b.width, h), h / 2, h / 2);
    const double knob = h - 4;
    // Leaves 2 points free at either end: at 51 by 31 the knob is 27 wide and x runs from 2 to 22.
    const double x = 2 + (b.width - knob - 4) * m_knob;
    p->setBrush(Qt::white);
    p->setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p->drawEllipse(QRectF(x, 2, knob, knob));
    if (!isEnabled() || isBusy())
        p->fillRect(QRectF(0, 0, b.width, h), QColor(255, 255, 255, 110));
    p->restore();
}

} // namespace platform
