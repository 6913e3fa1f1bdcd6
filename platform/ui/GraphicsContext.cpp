/*
 * Draws rectangles, images, text and arcs with the QPainter that the context holds as an untyped
 * pointer, converting points, colours and fonts to Qt's types on the way. Methods that set a pen,
 * brush, font or render hint here do so between save and restore, so that nothing carries over to
 * the next call on the same painter. Short texts drawn piece by piece take their layout from a
 * cache shared by the whole process.
 */
#include "platform/ui/GraphicsContext.h"

#include "platform/ui/internal/QtBridge.h"

#include <QCache>
#include <QFontMetricsF>
#include <QStaticText>

#include <cmath>
#include <mutex>
#include <numbers>

namespace platform {
namespace {
QPainter& painterOf(void* p) {
    return *static_cast<QPainter*>(p);
}

int qtAlignment(TextAlignment a) {
    switch (a) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Shapes of short texts by font and text, laid out once.
class TextShapes final {
public:
    static TextShapes& shared() {
        static TextShapes shapes;
        return shapes;
    }

    QStaticText shape(const QString& fontKey, const QString& text) {
        // The separator keeps the end of the font key and the start of the text from running
        // together.
        const QString key = fontKey + QChar(0x1f) + text;
        std::lock_guard lock(m_mutex);
        if (const QStaticText* found = m_shapes.object(key))
            return *found;
        QStaticText shape(text);
        // Left to itself QStaticText guesses the format, and a text that looks like HTML would be
        // laid out as markup.
        shape.setTextFormat(Qt::PlainText);
        // The cache owns this copy and may delete it on a later insert, so callers get the shape
        // by value and never a pointer into the cache. Each entry has the default cost of 1, which
        // makes kShapes a number of texts.
        m_shapes.insert(key, new QStaticText(shape));
        return shape;
    }

private:
    static constexpr int kShapes = 4096;
    std::mutex m_mutex;
    QCache<QString, QStaticText> m_shapes{kShapes};
};
} // namespace

void GraphicsContext::fillRect(const Rect& rect, const Color& color) {
    detail::fill(painterOf(m_painter), detail::toQRectF(rect), color);
}

void GraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth) {
    QPainter& p = painterOf(m_painter);
    p.save();
    QPen pen(detail::toQColor(color));
    pen.setWidthF(lineWidth);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(detail::toQRectF(rect));
    p.restore();
}

void GraphicsContext::fillRoundedRect(const Rect& rect, double radius, const Color& color) {
    QPainter& p = painterOf(m_painter);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(detail::toQColor(color));
    p.drawRoundedRect(detail::toQRectF(rect), radius, radius);
    p.restore();
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    detail::drawImage(painterOf(m_painter), image, detail::toQRectF(rect));
}

void GraphicsContext::drawText(const std::string& text, const Rect& rect, const Font& font,
                               const Color& color, TextAlignment alignment) {
    QPainter& p = painterOf(m_painter);
    p.save();
    p.setFont(detail::toQFont(font));
    p.setPen(detail::toQColor(color));
    p.drawText(detail::toQRectF(rect), qtAlignment(alignment) | Qt::AlignVCenter | Qt::TextWordWrap,
               detail::qs(text));
    p.restore();
}

void GraphicsContext::drawTextPieces(const std::vector<TextPiece>& pieces, const Font& font,
                                     const Color& color) {
    QPainter& p = painterOf(m_painter);
    p.save();
    const QFont qfont = detail::toQFont(font);
    p.setFont(qfont);
    p.setPen(detail::toQColor(color));
    // Font key and line height are the same for all pieces, so they are taken once, before the
    // loop.
    const QString fontKey = qfont.key();
    const double lineHeight = QFontMetricsF(qfont).height();
    for (const TextPiece& piece : pieces) {
        if (piece.text.empty())
            continue;
        const QStaticText shape = TextShapes::shared().shape(fontKey, detail::qs(piece.text));
        p.drawStaticText(
            QPointF(piece.frame.x, piece.frame.y + (piece.frame.height - lineHeight) / 2), shape);
    }
    p.restore();
}

void GraphicsContext::strokeArc(Point center, double radius, double startAngle, double endAngle,
                                const Color& color, double lineWidth, bool roundCaps) {
    QPainter& p = painterOf(m_painter);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(detail::toQColor(color));
    pen.setWidthF(lineWidth);
    pen.setCapStyle(roundCaps ? Qt::RoundCap : Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Qt counts angles counter-clockwise in 1/16 degree; the screen's y axis points down.
    const double toSixteenth = 180.0 / std::numbers::pi * 16;
    const QRectF box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
    // The last argument is a span, not an end angle. Both values are negated to turn clockwise on
    // screen: from 0 to π/2 gives start 0 and span -1440, a quarter from three o'clock down to
    // six.
    p.drawArc(box, int(std::lround(-startAngle * toSixteenth)),
              int(std::lround(-(endAngle - startAngle) * toSixteenth)));
    p.restore();
}

} // namespace platform
