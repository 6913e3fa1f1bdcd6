// Pictures of the forum: the topic list's new-topic button and the topic head's reply mark.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kHeadGrey(112, 112, 112); // the topic head's grey texts

QPen pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

const resgen::Registration registration("forum", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A sheet with a pencil across its corner, white on the navigation bar: "write a topic".
    resgen::drawPicture(res, "addPost", 22, 22, [](QPainter& p, double w, double h) {
        p.setPen(pen(Qt::white, 1.8));
        p.setBrush(Qt::NoBrush);
        QPainterPath sheet;
        sheet.moveTo(w - 6, h / 2 + 1);
        sheet.lineTo(w - 6, h - 2);
        sheet.lineTo(2, h - 2);
        sheet.lineTo(2, 6);
        sheet.lineTo(w / 2 - 1, 6);
        p.drawPath(sheet);
        QPainterPath pencil;
        pencil.moveTo(8, 15);
        pencil.lineTo(9, 11);
        pencil.lineTo(17.5, 2.5);
        pencil.lineTo(20.5, 5.5);
        pencil.lineTo(12, 14);
        pencil.closeSubpath();
        p.drawPath(pencil);
        p.drawLine(QPointF(15.5, 4.5), QPointF(18.5, 7.5));
    });
    // A speech bubble before the reply count.
    resgen::drawPicture(res, "talk", 16, 16, [](QPainter& p, double w, double h) {
        p.setPen(pen(kHeadGrey, 1.3));
        p.setBrush(Qt::NoBrush);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2, w - 3, h - 6.5), 3, 3);
        QPainterPath tail;
        tail.moveTo(4.5, h - 5);
        tail.lineTo(4, h - 1.5);
        tail.lineTo(8, h - 5);
        tail.closeSubpath();
        p.drawPath(bubble.united(tail));
        p.setPen(Qt::NoPen);
        p.setBrush(kHeadGrey);
        for (double x : {5.0, 8.0, 11.0})
            p.drawEllipse(QPointF(x, 6.75), 0.9, 0.9);
    });
});

} // namespace
