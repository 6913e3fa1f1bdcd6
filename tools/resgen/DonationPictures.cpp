// Pictures of the donation screens: the records button and the donor's picture.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kTeal(32, 150, 174);

const resgen::Registration registration("donation", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A list sheet with a chevron: "my donations".
    resgen::drawPicture(res, "ic_into", 22, 22, [](QPainter& p, double w, double h) {
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2, 2, w - 8, h - 4), 2.5, 2.5);
        for (double y : {7.0, 11.0, 15.0})
            p.drawLine(QPointF(6, y), QPointF(w - 10, y));
        QPainterPath chevron;
        chevron.moveTo(w - 4, h / 2 - 4);
        chevron.lineTo(w - 1, h / 2);
        chevron.lineTo(w - 4, h / 2 + 4);
        p.drawPath(chevron);
    });
    // A heart in a teal disc.
    resgen::drawPicture(res, "defaultHeader", 40, 40, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawEllipse(QRectF(0, 0, w, h));
        QPainterPath heart;
        const double cx = w / 2;
        heart.moveTo(cx, h * 0.76);
        heart.cubicTo(w * 0.12, h * 0.52, w * 0.22, h * 0.2, cx, h * 0.36);
        heart.cubicTo(w * 0.78, h * 0.2, w * 0.88, h * 0.52, cx, h * 0.76);
        p.setBrush(Qt::white);
        p.drawPath(heart);
    });
});

} // namespace
