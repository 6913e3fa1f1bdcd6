/*
 * Draws a ring of fading spokes and turns it with a timer. Each tick advances m_step and asks for
 * a redraw; drawRect derives every spoke's opacity from its distance to that step. Starting and
 * stopping control the timer and the view's visibility together, and the style sets size and
 * colour in one go.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QTimer>

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr int kSpokes = 12;
}

// Holds the timer out of the header, which so needs no Qt include.
struct ActivityIndicatorView::Spinner {
    QTimer timer;
};

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style)
    : m_style(style), m_spinner(std::make_unique<Spinner>()) {
    // The wheel takes no touches itself.
    setUserInteractionEnabled(false);
    setActivityIndicatorViewStyle(style);
    // Begins hidden, in keeping with m_hidesWhenStopped being true and nothing running yet.
    setHidden(true);
    // Whole milliseconds: 1000 / 12 gives 83, so a full turn takes about one second.
    m_spinner->timer.setInterval(1000 / kSpokes);
    // Capturing this is sound because the timer belongs to this view and its connection ends with
    // it.
    QObject::connect(&m_spinner->timer, &QTimer::timeout, [this] {
        m_step = (m_step + 1) % kSpokes;
        setNeedsDisplay();
    });
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

// Keeps the origin but replaces both size and colour, so a colour of one's own has to be set after
// the style.
void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    m_style = style;
    const double size = style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    const Rect f = frame();
    setFrame({f.x, f.y, size, size});
    setColor(style == ActivityIndicatorViewStyle::Gray ? Color::grayColor() : Color::whiteColor());
}

void ActivityIndicatorView::setColor(const Color& color) {
    m_color = color;
    setNeedsDisplay();
}

// Takes effect at once: false reveals a stopped wheel, true hides it unless it is turning.
void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    m_hidesWhenStopped = hides;
    setHidden(hides && !m_animating);
}

void ActivityIndicatorView::startAnimating() {
    m_animating = true;
    setHidden(false);
    m_spinner->timer.start();
}

void ActivityIndicatorView::stopAnimating() {
    m_animating = false;
    m_spinner->timer.stop();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::drawRect(GraphicsContext& context, const Rect&) {
    QPainter* p = detail::GraphicsContextAccess::painter(context);
    const Rect b = bounds();
    const double radius = std::min(b.width, b.height) / 2;
    QPen pen;
    // All measures scale with the radius. At 20 points wide the radius is 10, the pen 2 wide and a
    // spoke runs from 5 to 9; its round cap adds 1 and just reaches the edge.
    pen.setWidthF(radius * 0.2);
    pen.setCapStyle(Qt::RoundCap);
    // Paired with the restore below, so the moved origin and the pen do not leak into later
    // drawing with this painter.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(b.width / 2, b.height / 2);
    for (int i = 0; i < kSpokes; ++i) {
        // The spoke at the step is the darkest; those behind it fade.
        const int age = (m_step - i + kSpokes) % kSpokes;
        QColor c = detail::toQColor(m_color);
        // Opacity falls evenly from full at age 0 to a fifth at age 11, on top of the colour's own
        // alpha. At step 2, spoke 2 has age 0, spoke 1 has age 1 and spoke 3, just ahead, has age
        // 11.
        c.setAlphaF(c.alphaF() * (1.0 - 0.8 * age / double(kSpokes - 1)));
        pen.setColor(c);
        p->setPen(pen);
        const double angle = 2 * std::numbers::pi * i / kSpokes;
        // Spoke 0 points up and the rest follow clockwise, as y grows downwards: spoke 3 gives (1,
        // 0), to the right.
        const QPointF dir(std::sin(angle), -std::cos(angle));
        p->drawLine(dir * radius * 0.5, dir * radius * 0.9);
    }
    p->restore();
}

} // namespace platform
