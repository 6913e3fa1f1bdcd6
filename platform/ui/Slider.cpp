/*
 * Turns touches into a value and the value into a drawn track and thumb. Each touch phase goes to
 * Control first and then to follow, which maps the horizontal position to the range and stores it
 * through setValue. All changes pass through setValue, which keeps the value in range and asks for
 * a redraw. This class sends ValueChanged on release, not for each move.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <algorithm>
#include <cmath>

namespace platform {

Slider::Slider(const Rect& frame) : Control(frame) {}

void Slider::setValue(double value) {
    // NaN compares false with both limits, so clamp would let it through and it would reach the
    // drawing.
    if (std::isnan(value))
        value = m_minimum;
    // clamp needs a lower limit not above the upper one; with minimum 5 and maximum 1 the value
    // becomes 5.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    setNeedsDisplay();
}

void Slider::setMinimumValue(double value) {
    m_minimum = value;
    // Setting the value again pulls it inside the new limits; widening them later does not bring
    // the earlier value back.
    setValue(m_value);
}

void Slider::setMaximumValue(double value) {
    m_maximum = value;
    setValue(m_value);
}

bool Slider::touchBegan(Point point) {
    if (!Control::touchBegan(point))
        return false;
    follow(point);
    return true;
}

void Slider::touchMoved(Point point) {
    Control::touchMoved(point);
    follow(point);
}

void Slider::touchEnded(Point point) {
    // Read before the base class handles the release, so the decision rests on the state the touch
    // ended in.
    const bool enabled = isEnabled();
    Control::touchEnded(point);
    if (!enabled)
        return;
    follow(point);
    sendActions(ControlEvent::ValueChanged);
}

void Slider::follow(Point point) {
    const double track = bounds().width - kThumb;
    if (!isEnabled() || track <= 0)
        return;
    // The thumb's centre travels from half a thumb inside one edge to half a thumb inside the
    // other. At width 118 the track is 100, so x = 34 gives (34 - 9) / 100 = 0.25.
    const double fraction = std::clamp((point.x - kThumb / 2) / track, 0.0, 1.0);
    setValue(m_minimum + fraction * (m_maximum - m_minimum));
}

void Slider::drawRect(GraphicsContext& context, const Rect&) {
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    const Rect b = bounds();
    const double span = m_maximum - m_minimum;
    const double fraction = span > 0 ? (m_value - m_minimum) / span : 0;
    // Left edge of the thumb, the reverse of the mapping in follow: width 118 and fraction 0.25
    // give 25. The blue bar starts at 9 and is 25 long, so it ends at 34, under the thumb's
    // centre.
    const double x = (b.width - kThumb) * fraction;
    const double middle = b.height / 2;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(255, 255, 255, 90));
    p->drawRoundedRect(QRectF(kThumb / 2, middle - 1.5, b.width - kThumb, 3), 1.5, 1.5);
    p->setBrush(QColor(0, 122, 255));
    p->drawRoundedRect(QRectF(kThumb / 2, middle - 1.5, x, 3), 1.5, 1.5);
    p->setBrush(isEnabled() ? QColor(Qt::white) : QColor(200, 200, 200));
    p->setPen(QPen(QColor(0, 0, 0, 50), 0.5));
    p->drawEllipse(QRectF(x, middle - kThumb / 2, kThumb, kThumb));
    p->restore();
}

} // namespace platform
