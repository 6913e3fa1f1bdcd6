// Pictures of the anniversary screens: the loading placeholder, the selected type tab, the strip's
// arrow, the month button's arrow and the player's buttons.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kInk(52, 63, 84);

// Draws with the pen and brush the painter has at that moment. With a brush set, Qt would also
// fill the area between the open ends, so callers want a pen and no brush.
void chevron(QPainter& p, QPointF a, QPointF b, QPointF c) {
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    p.drawPath(path);
}

const resgen::Registration registration("anniversary", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A grey card with a small picture sign.
    resgen::drawPicture(res, "image_loading", 90, 90, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(232, 235, 240));
        p.setPen(QPen(QColor(170, 176, 188), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(w * 0.3, h * 0.32, w * 0.4, h * 0.36), 3, 3);
        // A peak inside the frame: on 90 points it runs from (30.6, 55.8) up to (41.4, 43.2) and
        // down to (50.4, 54).
        chevron(p, {w * 0.34, h * 0.62}, {w * 0.46, h * 0.48}, {w * 0.56, h * 0.6});
        p.drawEllipse(QPointF(w * 0.6, h * 0.42), 3, 3);
    });
    resgen::drawPicture(res, "downArrow", 14, 10, [](QPainter& p, double w, double h) {
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The ends stay 2 points from the border, leaving room for the round caps of the 2 point
        // line.
        chevron(p, {2, 2}, {w / 2, h - 2}, {w - 2, 2});
    });
    // The player's buttons: white signs on a dark round plate.
    const auto plate = [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 120));
        // A radius of half the height gives a pill at 44 x 30 and a full circle at 40 x 40.
        p.drawRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);
        // Leaves a white brush and no pen behind, so a filled sign can be drawn right after the
        // call.
        p.setBrush(Qt::white);
    };
    resgen::drawPicture(res, "video_play", 44, 30, [plate](QPainter& p, double w, double h) {
        plate(p, w, h);
        QPainterPath triangle;
        // The triangle spans x 17 to 30. Its centroid, near 21.3, lies close to the middle at 22,
        // though its box sits to the right.
        triangle.moveTo(w / 2 - 5, h / 2 - 8);
        triangle.lineTo(w / 2 + 8, h / 2);
        triangle.lineTo(w / 2 - 5, h / 2 + 8);
        triangle.closeSubpath();
        p.drawPath(triangle);
    });
    resgen::drawPicture(res, "video_pause", 44, 30, [plate](QPainter& p, double w, double h) {
        plate(p, w, h);
        // The bars cover 15 to 20 and 24 to 29, evenly about the middle at 22.
        p.drawRect(QRectF(w / 2 - 7, h / 2 - 8, 5, 16));
        p.drawRect(QRectF(w / 2 + 2, h / 2 - 8, 5, 16));
    });
    resgen::drawPicture(res, "video_back", 40, 40, [plate](QPainter& p, double w, double h) {
        plate(p, w, h);
        // The plate left no pen and a white brush; both are turned round here because this sign is
        // a line.
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        chevron(p, {w / 2 + 4, h / 2 - 9}, {w / 2 - 5, h / 2}, {w / 2 + 4, h / 2 + 9});
    });
});

} // namespace
