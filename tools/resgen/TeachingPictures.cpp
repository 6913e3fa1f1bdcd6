// Pictures of the teaching screens: the choice-list button, the date button's arrow, the
// building of the free classrooms, the place pin of a lesson and the call button of the rota.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kTeal(32, 150, 174);

const resgen::Registration registration("teaching", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A teaching building: a roof over a block with windows.
    resgen::drawPicture(res, "freeRoom", 28, 27, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        QPainterPath roof;
        roof.moveTo(w / 2, 1);
        roof.lineTo(w - 1, 9);
        roof.lineTo(1, 9);
        roof.closeSubpath();
        p.drawPath(roof);
        p.drawRect(QRectF(4, 10, w - 8, h - 11));
        p.setBrush(Qt::white);
        for (double x : {7.0, 12.5, 18.0})
            for (double y : {13.0, 19.0})
                p.drawRect(QRectF(x, y, 3.5, 3.5));
    });
    // A map pin.
    resgen::drawPicture(res, "addressImg", 16, 16, [](QPainter& p, double w, double h) {
        QPainterPath pin;
        pin.moveTo(w / 2, h - 1);
        pin.cubicTo(2, 9, 2, 1, w / 2, 1);
        pin.cubicTo(w - 2, 1, w - 2, 9, w / 2, h - 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 90, 60));
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(w / 2, 6), 2.2, 2.2);
    });
    // A handset in a green disc.
    resgen::drawPicture(res, "callPhone", 28, 28, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 160, 90));
        p.drawEllipse(QRectF(1, 1, w - 2, h - 2));
        QPainterPath handset;
        handset.moveTo(9, 7);
        handset.lineTo(12, 7);
        handset.lineTo(13, 11);
        handset.lineTo(11, 12.5);
        handset.cubicTo(12, 15, 13, 16, 15.5, 17);
        handset.lineTo(17, 15);
        handset.lineTo(21, 16);
        handset.lineTo(21, 19);
        handset.cubicTo(14, 21, 7, 14, 9, 7);
        handset.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(handset);
    });
});

} // namespace
