// Pictures of the campus screens: the news tabs and badges, the telephone buttons, the menu and
// drop-down marks, and the plans of the two campuses.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kBlue(32, 122, 190);
const QColor kInk(52, 63, 84);

// The plans fill this by position, so the order of the fields matters. The name is a bare pointer
// that is not owned; the plans pass string literals.
struct Building {
    double x, y, w, h;
    const char* name;
    QColor colour;
};

// A campus plan: lawn, roads, a lake and labelled buildings, in points.
void plan(QPainter& p, double w, double h, const std::vector<Building>& buildings,
          const QRectF& lake, const char* title) {
    // Painted from back to front: lawn, roads, lake, buildings, title. Later shapes cover earlier
    // ones, so a building may stand on a road, as the one at x 380 does in the first plan.
    p.fillRect(QRectF(0, 0, w, h), QColor(214, 232, 200));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    // Roads repeat at a fixed step until the edge. A width of 665 gets them at 120, 380 and 640,
    // and a width of 1020 adds one at 900.
    for (double x = 120; x < w; x += 260)
        p.drawRect(QRectF(x, 0, 22, h));
    for (double y = 150; y < h; y += 240)
        p.drawRect(QRectF(0, y, w, 22));
    p.setBrush(QColor(150, 200, 235));
    p.drawEllipse(lake);
    QFont font;
    font.setPixelSize(15);
    font.setBold(true);
    for (const auto& b : buildings) {
        // darker(130) divides the brightness by 1.3, which gives each building an outline in its
        // own hue.
        p.setPen(QPen(b.colour.darker(130), 1.5));
        p.setBrush(b.colour);
        p.drawRoundedRect(QRectF(b.x, b.y, b.w, b.h), 4, 4);
        // Text takes its colour from the pen, so the outline's pen has to be replaced before the
        // name is drawn.
        p.setPen(Qt::white);
        p.setFont(font);
        p.drawText(QRectF(b.x, b.y, b.w, b.h), Qt::AlignCenter | Qt::TextWordWrap, b.name);
    }
    // The same font grows for the title and stays bold. The painter holds its own copy, so it must
    // be set again after the change.
    font.setPixelSize(28);
    p.setFont(font);
    p.setPen(kInk);
    // The title occupies y 14 to 54, and the buildings of both plans start at 60 or below to leave
    // it free.
    p.drawText(QRectF(20, 14, w - 40, 40), Qt::AlignLeft | Qt::AlignVCenter, title);
}

// Constructing this object hands over the name and the function; the pictures are drawn only when
// that function is called with the root folder.
const resgen::Registration registration("campus", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // Three bars: the menu of the navigation bar.
    resgen::drawPicture(res, "sandwich", 22, 18, [](QPainter& p, double w, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The bars start 6 apart and the last ends at 16.6 of 18. A radius of half their height
        // rounds the ends fully.
        for (double y : {2.0, 8.0, 14.0})
            p.drawRoundedRect(QRectF(1, y, w - 2, 2.6), 1.3, 1.3);
    });
    // The selected category tab: a blue line under a light ground.
    resgen::drawPicture(res, "type_p", 76, 40, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(226, 234, 244));
        // The line runs from x 8 to 68 and sits flush with the bottom edge, over the ground
        // painted before it.
        p.fillRect(QRectF(8, h - 3, w - 16, 3), kBlue);
    });
    // A chevron to the right: the tab strip scrolls.
    resgen::drawPicture(res, "fangxiang", 12, 20, [](QPainter& p, double w, double h) {
        QPainterPath chevron;
        chevron.moveTo(2, 3);
        // With 12 x 20 points the tip is at (9, 10) and both arms go 7 across and 7 down or up, a
        // right angle.
        chevron.lineTo(w - 3, h / 2);
        chevron.lineTo(2, h - 3);
        p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(chevron);
    });
    // The category badge.
    resgen::drawPicture(res, "yellow", 64, 18, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 214, 92));
        p.drawRoundedRect(QRectF(0, 0, w, h), 4, 4);
    });
    // A notice board: the placeholder of a notice without a picture.
    resgen::drawPicture(res, "gonggao", 40, 36, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(233, 96, 72));
        p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 4, 4);
        p.setBrush(Qt::white);
        // Three lines of writing, 22 wide and 3 high, inside the board that spans y 2 to 34.
        for (double y : {9.0, 16.0, 23.0})
            p.drawRect(QRectF(9, y, w - 18, 3));
    });
    // The telephone button's ground, normal and pressed (stretched by its caps).
    for (const auto& [name, fill] :
         {std::pair{"telBG_n", QColor(246, 248, 251)}, std::pair{"telBG_P", QColor(214, 228, 244)}})
        resgen::drawPicture(res, name, 30, 28, [fill](QPainter& p, double w, double h) {
            p.setPen(QPen(QColor(190, 200, 214), 1));
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
        });
    // A handset.
    resgen::drawPicture(res, "tel", 20, 20, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(46, 160, 87));
        p.drawEllipse(QRectF(0, 0, w, h));
        QPainterPath handset;
        // The outline follows the outer curve from (6, 5) to (15, 15), turns in at one end piece,
        // returns along the inner curve and closes at the other end piece.
        handset.moveTo(6, 5);
        handset.cubicTo(5, 10, 9, 15, 15, 15);
        handset.lineTo(15, 12.5);
        handset.lineTo(12.5, 11.5);
        handset.lineTo(11, 13);
        handset.cubicTo(9, 12, 8, 11, 7, 9);
        handset.lineTo(8.5, 7.5);
        handset.lineTo(7.5, 5);
        handset.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(handset);
    });
    // A small triangle pointing down: the campus button opens a menu.
    resgen::drawPicture(res, "card_mgr_image_down", 12, 10, [](QPainter& p, double w, double h) {
        QPainterPath triangle;
        triangle.moveTo(1, 2);
        triangle.lineTo(w - 1, 2);
        // On 12 x 10 points the corners are (1, 2), (11, 2) and (6, 9).
        triangle.lineTo(w / 2, h - 1);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(triangle);
    });
    resgen::drawPicture(res, "qingTong", 665, 1010, [](QPainter& p, double w, double h) {
        // Coordinates are points within 665 x 1010. The buildings reach x 610 and y 960 at most,
        // and a change to the picture's size moves none of them.
        plan(p, w, h,
             {{160, 70, 180, 70, "行政楼", QColor(120, 144, 156)},
              {380, 70, 200, 70, "图书分馆", QColor(121, 85, 72)},
              {160, 190, 150, 130, "第一教学楼", kBlue},
              {380, 190, 150, 130, "第二教学楼", kBlue},
              {160, 420, 180, 110, "实验楼", QColor(0, 137, 123)},
              {160, 640, 120, 150, "学生公寓一区", QColor(230, 126, 34)},
              {300, 640, 120, 150, "学生公寓二区", QColor(230, 126, 34)},
              {460, 650, 150, 90, "食堂", QColor(192, 57, 43)},
              {160, 860, 260, 100, "体育场", QColor(39, 174, 96)},
              {460, 870, 150, 80, "医务室", QColor(142, 68, 173)}},
             QRectF(420, 410, 200, 150), "青桐校区");
    });
    resgen::drawPicture(res, "yunShan", 1020, 504, [](QPainter& p, double w, double h) {
        // The same painter serves a wide plan: the furthest building ends at x 980 of 1020, and
        // the lake reaches lowest, to y 470 of 504.
        plan(p, w, h,
             {{150, 60, 200, 70, "综合楼", QColor(120, 144, 156)},
              {410, 60, 180, 70, "实验教学中心", QColor(0, 137, 123)},
              {660, 60, 150, 70, "图书馆", QColor(121, 85, 72)},
              {150, 190, 160, 120, "教学楼A", kBlue},
              {410, 190, 160, 120, "教学楼B", kBlue},
              {150, 350, 160, 110, "学生公寓", QColor(230, 126, 34)},
              {410, 360, 160, 90, "食堂", QColor(192, 57, 43)},
              {660, 200, 280, 120, "体育馆", QColor(39, 174, 96)},
              {860, 60, 120, 70, "保卫科", QColor(142, 68, 173)}},
             QRectF(660, 350, 260, 120), "云杉校区");
    });
});

} // namespace
