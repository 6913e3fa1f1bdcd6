/*
 * Builds colours from components clamped to 0..1 and paints rectangles with them. The byte and
 * grey constructors go through the clamping constructor, while a pattern travels as an Image
 * beside the components. fill paints nothing, a tiled picture or a plain colour, and leaves the
 * painter's settings as it found them.
 */
#include "platform/ui/Color.h"

#include "platform/ui/internal/QtBridge.h"

#include <QBrush>
#include <QTransform>

#include <algorithm>

namespace platform {

Color::Color(double red, double green, double blue, double alpha)
    : m_red(std::clamp(red, 0.0, 1.0)), m_green(std::clamp(green, 0.0, 1.0)),
      m_blue(std::clamp(blue, 0.0, 1.0)), m_alpha(std::clamp(alpha, 0.0, 1.0)) {}

// The int division is made in double: 51 becomes 0.2, and 300 becomes about 1.18, which the
// constructor clamps to 1.
Color Color::fromRGB(int red, int green, int blue, double alpha) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
}

Color Color::withWhite(double white, double alpha) {
    return {white, white, white, alpha};
}

Color Color::patternImage(const Image& image) {
    Color c(0, 0, 0, 1);
    c.m_pattern = image;
    return c;
}

Color Color::withAlpha(double alpha) const {
    Color c = *this;
    c.m_alpha = std::clamp(alpha, 0.0, 1.0);
    return c;
}

// Patterns compare by the identity of their data, not pixel by pixel.
bool Color::operator==(const Color& o) const {
    return m_red == o.m_red && m_green == o.m_green && m_blue == o.m_blue && m_alpha == o.m_alpha &&
           m_pattern.data() == o.m_pattern.data();
}

namespace detail {

QColor toQColor(const Color& c) {
    return QColor::fromRgbF(float(c.red()), float(c.green()), float(c.blue()), float(c.alpha()));
}

void fill(QPainter& p, const QRectF& target, const Color& color) {
    if (color.isClear())
        return;
    if (const ImageData* d = color.pattern().data(); d && !d->image.isNull()) {
        QBrush brush(d->image);
        // A tile pixel covers 1 / scale units, so a 20 pixel picture at scale 2 repeats every 10
        // units.
        brush.setTransform(QTransform::fromScale(1 / d->scale, 1 / d->scale));
        p.save();
        p.setOpacity(p.opacity() * color.alpha());
        p.fillRect(target, brush);
        p.restore();
        return;
    }
    // A rectangle of whole device pixels needs no antialiasing, and fills much faster without
    const QTransform& device = p.deviceTransform();
    const QRectF pixels = device.mapRect(target);
    // Rotated or sheared painters keep antialiasing, as do edges between pixels: an edge at 10.5
    // is whole at device scale 2 (21) but not at 1.
    const bool aligned = device.type() <= QTransform::TxScale &&
                         pixels == QRectF(pixels.toAlignedRect()) &&
                         p.testRenderHint(QPainter::Antialiasing);
    if (aligned)
        p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(target, toQColor(color));
    if (aligned)
        p.setRenderHint(QPainter::Antialiasing, true);
}

} // namespace detail
} // namespace platform
