// Pictures of the paged lists: the arrows of the pull-to-refresh and load-more bands.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

// An arrow along the picture's height: a shaft and a head at the bottom, or at the top.
void arrow(QPainter& p, double w, double h, const QColor& color, bool up) {
    // With no pen the outline adds no width, so the arrow keeps exactly the size of its path.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const double cx = w / 2;
    const double shaft = 5;
    // Length of the head, which also sets its width: 14 / 2 + 3 = 10 to each side of the centre,
    // so x runs from 5 to 25 in a 30-point picture.
    const double head = 14;
    const double top = 6;
    const double bottom = h - 6;
    QPainterPath path;
    // Starts at the tip and goes round the outline: right side of the head, down the shaft, and
    // back up the left.
    if (up) {
        path.moveTo(cx, top);
        path.lineTo(cx + head / 2 + 3, top + head);
        path.lineTo(cx + shaft / 2, top + head);
        path.lineTo(cx + shaft / 2, bottom);
        path.lineTo(cx - shaft / 2, bottom);
        path.lineTo(cx - shaft / 2, top + head);
        path.lineTo(cx - head / 2 - 3, top + head);
    } else {
        // The same outline mirrored top to bottom: at a height of 55 the tip is at 49 and the head
        // starts at 35.
        path.moveTo(cx, bottom);
        path.lineTo(cx + head / 2 + 3, bottom - head);
        path.lineTo(cx + shaft / 2, bottom - head);
        path.lineTo(cx + shaft / 2, top);
        path.lineTo(cx - shaft / 2, top);
        path.lineTo(cx - shaft / 2, bottom - head);
        path.lineTo(cx - head / 2 - 3, bottom - head);
    }
    path.closeSubpath();
    p.drawPath(path);
}

const resgen::Registration registration("lists", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    const QColor blue(87, 108, 137);
    const QColor grey(85, 85, 85);
    resgen::drawPicture(res, "blueArrow", 30, 55,
                        [&](QPainter& p, double w, double h) { arrow(p, w, h, blue, false); });
    resgen::drawPicture(res, "blackArrow", 30, 55,
                        [&](QPainter& p, double w, double h) { arrow(p, w, h, grey, false); });
    resgen::drawPicture(res, "blackArrowUp", 30, 55,
                        [&](QPainter& p, double w, double h) { arrow(p, w, h, grey, true); });
});

} // namespace
