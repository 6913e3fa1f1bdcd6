// Pictures of the alumni hub, associations and profiles: the add button, the section arrows,
// the default association and classmate pictures and the profile's action bar.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kBlue(68, 119, 204);

// A head and shoulders centred at cx, top at y, size s tall.
void bust(QPainter& p, double cx, double y, double s, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(cx, y + s * 0.25), s * 0.22, s * 0.22);
    p.drawChord(QRectF(cx - s * 0.42, y + s * 0.52, s * 0.84, s * 0.9), 0, 180 * 16);
}

void arrow(QPainter& p, QPointF a, QPointF tip, QPointF b) {
    p.setPen(QPen(QColor(120, 124, 132), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(tip);
    path.lineTo(b);
    p.drawPath(path);
}

const resgen::Registration registration("alumni-hub", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A person with a plus: the hub's add menu.
    resgen::drawPicture(res, "person+", 26, 26, [](QPainter& p, double, double h) {
        bust(p, 10, 3, h - 6, Qt::white);
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, 5), QPointF(21, 13));
        p.drawLine(QPointF(17, 9), QPointF(25, 9));
    });
    // An open section points down, a closed one to the right.
    resgen::drawPicture(res, "DownAccessory", 14, 10, [](QPainter& p, double w, double h) {
        arrow(p, {2, 2}, {w / 2, h - 2}, {w - 2, 2});
    });
    resgen::drawPicture(res, "UpAccessory", 10, 14, [](QPainter& p, double w, double h) {
        arrow(p, {2, 2}, {w - 2, h / 2}, {2, h - 2});
    });
    resgen::drawPicture(res, "alumnusHeader", 50, 50, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(222, 232, 248));
        p.drawRect(QRectF(0, 0, w, h));
        bust(p, w / 2 - 11, 12, 26, QColor(140, 170, 220));
        bust(p, w / 2 + 11, 12, 26, QColor(140, 170, 220));
        bust(p, w / 2, 8, 32, kBlue);
    });
    resgen::drawPicture(res, "classmateHeader", 55, 55, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 230, 236));
        p.drawRect(QRectF(0, 0, w, h));
        bust(p, w / 2, 10, 42, QColor(150, 160, 175));
    });
    // The action bar's ground: light grey with a hairline on top.
    resgen::drawPicture(res, "bus_Unselected", 20, 44, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(247, 247, 249));
        p.fillRect(QRectF(0, 0, w, 0.5), QColor(205, 208, 214));
    });
});

} // namespace
