#pragma once

// Conversions between the platform's value types and Qt's; used inside platform/ui only.

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <string>
#include <vector>

namespace platform::detail {

struct ImageData {
    QImage image;               // first frame
    std::vector<QImage> frames; // every frame (one for a still picture)
    std::vector<double> durations;
    double scale = 1;
    EdgeInsets caps;
    bool resizable = false;
};

inline QString qs(const std::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}
inline std::string ss(const QString& s) {
    return s.toUtf8().toStdString();
}

QRect toQRect(const Rect& r);
inline QRectF toQRectF(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}
inline Rect fromQRectF(const QRectF& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}
QColor toQColor(const Color& c);
QFont toQFont(const Font& f);

// Fills with a colour or its tiled pattern.
void fill(QPainter& p, const QRectF& target, const Color& color);
// Draws a picture into target, stretching the middle of a resizable picture.
void drawImage(QPainter& p, const Image& image, const QRectF& target);

Image makeImage(QImage image, double scale);

} // namespace platform::detail
