// Pictures of the campus-card module (flat, drawn at twice the point size), and the sample
// card photo of the card stand-in service.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <tuple>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kOrange(238, 64, 0);
const QColor kBlue(5, 94, 135);
const QColor kGrey(120, 128, 133);
const QColor kLight(244, 246, 248);

using resgen::drawPicture;

// The size may be fractional, such as the 6.5 points of the subsidy stamps, hence setPointSizeF.
// Qt silently substitutes another family when this one is not installed, so the captions then come
// out in different shapes on that machine.
QFont font(double points, bool bold = false) {
    QFont f("WenQuanYi Micro Hei");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Captions drawn here are bold and centred both ways in the rectangle. Callers that need regular
// weight or left alignment, such as the back button and the loading row, set the font and pen
// themselves. The pen stays set to the text colour afterwards.
void text(QPainter& p, const QRectF& rect, const QString& s, double size, const QColor& color) {
    p.setFont(font(size, true));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, s);
}

// Round caps matter beyond looks: a drawPoint with such a pen leaves a round dot as wide as the
// pen, which the list icon uses for its bullets.
QPen pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A card outline: the base of several icons.
void card(QPainter& p, const QRectF& r, const QColor& color) {
    // Only the outline is painted and the brush is left empty, so a shape drawn next stays hollow
    // unless its code sets a brush. The 2-point stroke is centred on the rectangle and reaches 1
    // point beyond it on each side.
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
    // The stripe sits at 30 percent of the height, so it scales with the card: for a top of 8 and
    // a height of 22 it lies at 14.6.
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3),
               QPointF(r.right(), r.top() + r.height() * 0.3));
}

// The point c is the middle of the shackle's opening, 2 points below the body's top edge, and not
// the lock's centre: the body reaches from 2 above c to 8 below it, the shackle to 10 above. The
// lock at (32, 28) thus has its body at y 26 to 36 and its shackle's top at 18.
void lock(QPainter& p, QPointF c, bool open, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 2, 12, 10), 2, 2);
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(c.x() - 4, c.y() - 2);
    // QPainterPath angles are in whole degrees, counter-clockwise from three o'clock, so 180 with
    // a sweep of -180 runs from the left over the top to the right. The arc begins at c.y - 5, and
    // arcTo first joins the current point to it with a line, which makes the left leg.
    shackle.arcTo(QRectF(c.x() - 4, c.y() - 10, 8, 10), 180, -180);
    if (!open)
        shackle.lineTo(c.x() + 4, c.y() - 2);
    // The open shackle lacks its right leg and moves 5 points right and 2 up, so it stands clear
    // of the body on one side. With c.x at 32 its right edge lies at 41, still inside the 43-point
    // tile.
    p.drawPath(open ? shackle.translated(5, -2) : shackle);
}

// All measures are fractions of s, so one figure serves sizes from 8 to 110. The head's centre is
// 0.35 s above c and the flat foot 0.6 s below it, which makes c roughly the middle. With s = 56
// the head has a radius of about 15.7 and the foot lies 33.6 below c.
void person(QPainter& p, QPointF c, double s, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.35), s * 0.28, s * 0.28);
    QPainterPath body;
    body.moveTo(c.x() - s * 0.55, c.y() + s * 0.6);
    // Both control points lie at the same height, so the shoulders are symmetric. The curve does
    // not reach them: its top is about 0.11 s below c, which leaves a gap of about 0.18 s under
    // the head.
    body.cubicTo(c.x() - s * 0.55, c.y() - s * 0.05, c.x() + s * 0.55, c.y() - s * 0.05,
                 c.x() + s * 0.55, c.y() + s * 0.6);
    body.closeSubpath();
    p.drawPath(body);
}

// The tile icons: white glyphs on the tiles' light blue, 43 x 40 points.
void tileIcons(const std::filesystem::path& res) {
    const int w = 43, h = 40;
    const QRectF cardRect(6, 8, 31, 22);
    // The lambdas of this function capture by reference, and this one uses the local cardRect, so
    // drawPicture has to run them before it returns.
    drawPicture(res, "ico_1.png", w, h, [&](QPainter& p, double, double) { // 基本信息
        card(p, cardRect, kWhite);
        person(p, QPointF(15, 23), 8, kWhite);
        p.drawLine(QPointF(22, 21), QPointF(33, 21));
        p.drawLine(QPointF(22, 26), QPointF(30, 26));
    });
    drawPicture(res, "ico_2.png", w, h, [&](QPainter& p, double, double) { // 转账充值
        p.setPen(pen(kWhite, 2.5));
        p.drawLine(QPointF(8, 14), QPointF(34, 14));
        p.drawLine(QPointF(28, 8), QPointF(34, 14));
        p.drawLine(QPointF(35, 26), QPointF(9, 26));
        p.drawLine(QPointF(15, 32), QPointF(9, 26));
    });
    // No brush is set before the two outlines, so they are hollow only because the painter arrives
    // without one. The brush is set last, for the clasp's dot; moved up, it would fill the wallet
    // and its flap with white.
    drawPicture(res, "ico_3.png", w, h, [&](QPainter& p, double, double) { // 电子账户
        p.setPen(pen(kWhite, 2));
        p.drawRoundedRect(QRectF(6, 10, 31, 22), 4, 4);
        p.drawRoundedRect(QRectF(24, 16, 13, 10), 3, 3);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(29, 21), 1.5, 1.5);
    });
    // The card is smaller and further left than on the first icon, leaving the lower right corner
    // to the lock. The lock is painted after it and covers that corner; the next icon differs only
    // in the open shackle.
    drawPicture(res, "ico_4.png", w, h, [&](QPainter& p, double, double) { // 挂失
        card(p, QRectF(4, 8, 27, 19), kWhite);
        lock(p, QPointF(32, 28), false, kWhite);
    });
    drawPicture(res, "ico_5.png", w, h, [&](QPainter& p, double, double) { // 解挂
        card(p, QRectF(4, 8, 27, 19), kWhite);
        lock(p, QPointF(32, 28), true, kWhite);
    });
    drawPicture(res, "ico_6.png", w, h, [&](QPainter& p, double, double) { // 修改查询密码
        p.setPen(pen(kWhite, 2.5));
        p.drawEllipse(QPointF(14, 20), 7, 7);
        p.drawLine(QPointF(21, 20), QPointF(36, 20));
        p.drawLine(QPointF(31, 20), QPointF(31, 26));
        p.drawLine(QPointF(35, 20), QPointF(35, 25));
    });
    drawPicture(res, "ico_8.png", w, h, [&](QPainter& p, double, double) { // 拾卡信息
        card(p, QRectF(4, 6, 25, 18), kWhite);
        p.setPen(pen(kWhite, 2.5));
        p.drawEllipse(QPointF(27, 25), 6, 6);
        // The handle starts close to the rim at 45 degrees: 27 + 6 * 0.707 is about 31.2, so the
        // round cap at 31.5 joins the ring without entering the glass.
        p.drawLine(QPointF(31.5, 29.5), QPointF(37, 35));
    });
    drawPicture(res, "ico_9.png", w, h, [&](QPainter& p, double, double) { // 补助流水
        p.setPen(pen(kWhite, 2.5));
        for (int i = 0; i < 4; ++i) {
            // The four rows lie at y = 10, 17, 24 and 31. The bullet is a single point, visible as
            // a dot because the pen is 2.5 wide with round caps.
            p.drawPoint(QPointF(9, 10 + 7 * i));
            p.drawLine(QPointF(14, 10 + 7 * i), QPointF(34, 10 + 7 * i));
        }
    });
    drawPicture(res, "ico_water.png", w, h, [&](QPainter& p, double, double) { // 交水费
        QPainterPath drop;
        drop.moveTo(21.5, 5);
        drop.cubicTo(30, 17, 33, 22, 33, 26);
        // The box's centre is (21.5, 26), so the half circle starts exactly where the first curve
        // ended, at (33, 26), passes the bottom at y = 37 and ends at (10, 26), where the last
        // curve takes over. Moving the box without the curve ends would add straight joining lines
        // to the outline.
        drop.arcTo(QRectF(10, 15, 23, 22), 0, -180);
        drop.cubicTo(10, 22, 13, 17, 21.5, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPath(drop);
    });
    drawPicture(res, "ico_7.png", w, h, [&](QPainter& p, double, double) { // 交电费
        QPolygonF bolt({{25, 4}, {11, 22}, {20, 22}, {17, 36}, {32, 16}, {23, 16}, {25, 4}});
        p.setPen(Qt::NoPen);
        p.setBrush(kWhite);
        p.drawPolygon(bolt);
    });
    drawPicture(res, "ico_net2.png", w, h, [&](QPainter& p, double, double) { // 交网费
        p.setPen(pen(kWhite, 2.5));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 3; ++i) {
            double r = 6 + 6 * i;
            // drawArc counts in sixteenths of a degree, unlike arcTo, hence the factor 16. The
            // arcs span 45 to 135 degrees around the shared centre (21.5, 32) with radii 6, 12 and
            // 18, so the outermost peaks at y = 14.
            p.drawArc(QRectF(21.5 - r, 32 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(21.5, 32), 2, 2);
    });
}

void shell(const std::filesystem::path& res) {
    // The name holds a folder, so this picture lands in a subfolder of the resources. The last
    // point of the height is a darker line that closes the bar at its foot.
    drawPicture(res, "osc.bundle/topbar", 320, 66, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), kOrange);
        p.fillRect(QRectF(0, h - 1, w, 1), kOrange.darker(130));
    });
    drawPicture(res, "back_navibar.png", 75, 44, [](QPainter& p, double, double h) {
        p.setPen(pen(kWhite, 2.5));
        p.drawLine(QPointF(16, h / 2 - 8), QPointF(8, h / 2));
        p.drawLine(QPointF(8, h / 2), QPointF(16, h / 2 + 8));
        p.setFont(font(11));
        p.drawText(QRectF(20, 0, 50, h), Qt::AlignVCenter | Qt::AlignLeft, "返回");
    });
    drawPicture(res, "bgrepeat", 320, 568, [](QPainter& p, double w, double h) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(250, 251, 252));
        g.setColorAt(1, QColor(232, 236, 240));
        p.fillRect(QRectF(0, 0, w, h), g);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1));
        // Starting at 4 with a step of 8 keeps the translucent lines half a step away from the top
        // edge. At a height of 568 the last one falls at y = 564.
        for (double y = 4; y < h; y += 8)
            p.drawLine(QPointF(0, y), QPointF(w, y));
    });
    drawPicture(res, "faildImage", 100, 100, [](QPainter& p, double w, double h) {
        p.setPen(pen(kGrey, 5));
        // The circle has its centre at (50, 46) and a radius of 28. The arc starts at 60 degrees
        // and sweeps 290 counter-clockwise, which leaves a gap of 70 degrees at the upper right.
        // The arrow head below sits on the starting end, near (64, 22), so a changed start angle
        // means new head coordinates.
        p.drawArc(QRectF(22, 18, w - 44, h - 44), 60 * 16, 290 * 16);
        QPolygonF head({{64, 14}, {74, 28}, {58, 30}});
        p.setPen(Qt::NoPen);
        p.setBrush(kGrey);
        p.drawPolygon(head);
        p.setFont(font(9));
        p.setPen(kGrey);
        p.drawText(QRectF(0, h - 22, w, 20), Qt::AlignCenter, "点击重试");
    });
    // The pairs must have the same type for the braces to form a list; deduction turns both
    // literals into const char*, whatever their length, and both colours into QColor.
    for (const auto& [name, color] : {std::pair{"Btn_Back_Off.png", kWhite},
                                      std::pair{"Btn_Back_On.png", QColor(255, 210, 190)}}) {
        QColor c = color;
        drawPicture(res, name, 50, 32, [c](QPainter& p, double w, double h) {
            p.setPen(pen(c, 1.5));
            p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 6, 6);
            text(p, QRectF(0, 0, w, h), "返回", 10, c);
        });
    }
}

void cardDetails(const std::filesystem::path& res) {
    drawPicture(res, "topbartext_jbxx", 104, 31, [](QPainter& p, double w, double h) {
        text(p, QRectF(0, 0, w, h), "基本信息", 15, kWhite);
    });
    // The half-point offsets put the 1-point border on whole points: an edge at 20.5 covers 20 to
    // 21. The frame is 115 by 139 points, and the margin around it is left unpainted.
    drawPicture(res, "jbxx_photo_normalbj", 156, 156, [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(210, 214, 218), 1));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(20.5, 8.5, w - 41, h - 17), 4, 4);
    });
    // The proportion of 4 to 5 is the same as that of the sample photo, 200 by 250. The figure is
    // moved 8 points down from the middle, because the head and shoulders reach higher above their
    // reference point than below it.
    drawPicture(res, "jbxx_photo_nophoto", 100, 125, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), kLight);
        person(p, QPointF(w / 2, h / 2 + 8), 56, QColor(200, 205, 210));
    });
    for (const auto& [name, color] : {std::pair{"jbxx_card_zhuangtai_1", QColor(76, 175, 80)},
                                      std::pair{"jbxx_card_zhuangtai_2", QColor(229, 57, 53)}}) {
        QColor c = color;
        drawPicture(res, name, 60, 30, [c](QPainter& p, double w, double h) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // A radius of half the height turns the ends into half circles, so the shape stays a
            // pill if the size changes, as long as it is wider than high.
            p.drawRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);
        });
    }
}

void foundCards(const std::filesystem::path& res) {
    drawPicture(res, "jdk_list_bj", 320, 114, [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(220, 224, 228), 1));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(8.5, 4.5, w - 17, h - 9), 8, 8);
        p.fillRect(QRectF(9, 5, 8, h - 10), QColor(153, 201, 252));
    });
    drawPicture(res, "jdk_list_right_bj", 111, 35, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(232, 242, 252));
        p.drawRoundedRect(QRectF(0, 0, w, h), 4, 4);
    });
    // The line takes one point in the middle of a 5-point picture, so the unpainted 2 points on
    // each side act as its spacing.
    drawPicture(res, "jdk_line", 5, 30, [](QPainter& p, double, double h) {
        p.fillRect(QRectF(2, 0, 1, h), QColor(210, 214, 218));
    });
    drawPicture(res, "jdk_ico_adress", 12, 12, [](QPainter& p, double, double) {
        QPainterPath pin;
        pin.moveTo(6, 12);
        // The two curves mirror each other about x = 6 and meet at the top, so the pin's point is
        // at (6, 12), the middle of the bottom edge. The white hole comes last, since the body
        // would cover it.
        pin.cubicTo(1, 6, 1, 1, 6, 1);
        pin.cubicTo(11, 1, 11, 6, 6, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        p.drawPath(pin);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(6, 5), 1.8, 1.8);
    });
    // Caption icons: name, card number, student number, address, finder, mail, telephone.
    const QColor colors[] = {kBlue, kBlue, kBlue, kOrange, kOrange, kGrey, kGrey};
    // The index ties together the file name, the colour and the mark. Another icon needs an entry
    // in both arrays and a higher loop bound; a bound raised alone would read past their ends.
    for (int i = 0; i < 7; ++i) {
        QColor c = colors[i];
        drawPicture(res, "SeizedCell_" + std::to_string(i), 12, 12,
                    [c, i](QPainter& p, double, double) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(c);
                        p.drawEllipse(QRectF(0, 0, 12, 12));
                        const char* marks[] = {"名", "卡", "学", "址", "拾", "@", "☎"};
                        text(p, QRectF(0, 0, 12, 12), QString::fromUtf8(marks[i]), 5, kWhite);
                    });
    }
}

// A rounded box of the given fill and border colours, inset by half the border.
void box(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border, double radius) {
    p.setPen(QPen(border, 1));
    p.setBrush(fill);
    // With the inset the 1-point stroke stays wholly inside r. For a box 267 wide starting at 0,
    // the outline runs at 0.5 and 266.5 and covers 0 to 1 and 266 to 267; without it, half the
    // border would be cut off at the picture's edge.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// A flat button face with a lighter top half.
void button(QPainter& p, double w, double h, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
    // The highlight is white at 36 of 255, about 14 percent, laid over the face, so it suits any
    // button colour. At a height of 40 it reaches from 1 to 20, exactly the middle.
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h / 2 - 1), 4, 4);
}

// The forms of loss, its cancelling, the query password, the transfer and the period.
void cardForms(const std::filesystem::path& res) {
    const QColor border(200, 205, 210);
    const QColor red(214, 48, 39);
    const QColor amber(245, 130, 32);
    for (const auto& [name, label] :
         {std::pair{"topbartext_xykgs", "校园卡挂失"}, std::pair{"topbartext_mmxg", "密码修改"},
          std::pair{"topbartext_lscx", "流水查询"}}) {
        drawPicture(res, name, 104, 31, [label](QPainter& p, double w, double h) {
            text(p, QRectF(0, 0, w, h), QString::fromUtf8(label), 15, kWhite);
        });
    }
    // The period form carries its own title label over the bar: its picture is a plain rule.
    drawPicture(res, "topbartext_mxg", 104, 31, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(22, h - 3, w - 44, 1), QColor(255, 255, 255, 90));
    });
    drawPicture(res, "input", 267, 39, [border](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kWhite, border, 4);
    });
    // The focused field has the same size as the plain one, so the two can be exchanged without
    // moving the text. Its border is 1.5 wide, hence the inset of 0.75 instead of the half point
    // that box uses.
    drawPicture(res, "inputhover", 267, 39, [](QPainter& p, double w, double h) {
        p.setPen(QPen(kOrange, 1.5));
        p.setBrush(QColor(255, 250, 246));
        p.drawRoundedRect(QRectF(0.75, 0.75, w - 1.5, h - 1.5), 4, 4);
    });
    drawPicture(res, "form_ico_ps", 30, 30,
                [](QPainter& p, double, double) { lock(p, QPointF(15, 15), false, kGrey); });
    drawPicture(res, "form_ico_money", 30, 30, [](QPainter& p, double, double) {
        p.setPen(pen(kGrey, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(15, 15), 9, 9);
        text(p, QRectF(0, 0, 30, 30), "¥", 9, kGrey);
    });
    drawPicture(res, "redbtn_1", 259, 40,
                [red](QPainter& p, double w, double h) { button(p, w, h, red); });
    drawPicture(res, "orangebtn_1", 280, 35,
                [amber](QPainter& p, double w, double h) { button(p, w, h, amber); });
    // The pressed face is derived from the same amber, so changing that one colour changes both
    // states.
    drawPicture(res, "orangebtn_2", 280, 35,
                [amber](QPainter& p, double w, double h) { button(p, w, h, amber.darker(125)); });
    drawPicture(res, "loginform_bj", 300, 290, [border](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kWhite, border, 8);
    });
    // The loss form's panel in three pieces: a header, a middle that stretches, a foot.
    drawPicture(res, "formbj_top", 292, 44, [border](QPainter& p, double w, double h) {
        QPainterPath top;
        top.moveTo(0.5, h);
        top.lineTo(0.5, 8);
        // The angles run from 180 to 90, clockwise from the left side to the top, and the arc's
        // ends at (0.5, 8) and (8, 0.5) meet the straight edges. The right corner mirrors it, from
        // 90 down to 0.
        top.arcTo(QRectF(0.5, 0.5, 15, 15), 180, -90);
        top.lineTo(w - 8, 0.5);
        top.arcTo(QRectF(w - 15.5, 0.5, 15, 15), 90, -90);
        top.lineTo(w - 0.5, h);
        p.setPen(QPen(border, 1));
        p.setBrush(kLight);
        // The path is left open at the bottom: the fill closes it on its own, but no border is
        // stroked there. The rule painted next provides the header's lower edge instead.
        p.drawPath(top);
        p.fillRect(QRectF(1, h - 1, w - 2, 1), border);
        p.fillRect(QRectF(1, 8, 4, h - 12), kOrange);
    });
    // The rows of this picture are all alike, so it can be stretched or repeated in height without
    // a visible seam. Its side borders fill the first and last point of the width, the same
    // columns as the header's stroke at 0.5, and need to stay there for the pieces to line up.
    drawPicture(res, "formbj_repeaty", 292, 157, [border](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), kWhite);
        p.fillRect(QRectF(0, 0, 1, h), border);
        p.fillRect(QRectF(w - 1, 0, 1, h), border);
    });
    // The panel clips its pieces: the foot's closing line is at its top, a shadow below it.
    drawPicture(res, "formbj_bottom", 292, 7, [border](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, 1.5), border);
        // The gradient starts where the closing line ends, at 1.5, and fades from 40 of 255 to
        // nothing at the lower edge, so the shadow does not end in a hard line. It is 2 points
        // narrower on each side.
        QLinearGradient shadow(0, 1.5, 0, h);
        shadow.setColorAt(0, QColor(0, 0, 0, 40));
        shadow.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRectF(2, 1.5, w - 4, h - 1.5), shadow);
    });
    // The payment form row's ground: the panel's middle with a faint rule at its foot.
    drawPicture(res, "dl_formbj_repeat", 292, 44, [border](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), kWhite);
        p.fillRect(QRectF(0, 0, 1, h), border);
        p.fillRect(QRectF(w - 1, 0, 1, h), border);
        p.fillRect(QRectF(12, h - 1, w - 24, 1), kLight.darker(106));
    });
    drawPicture(res, "cellImage3", 300, 44, [border](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kWhite, border, 6);
    });
}

// The transaction lists: the query menu's icons, the date strip, the type drop-down and the
// load-more row.
void cardLists(const std::filesystem::path& res) {
    const QColor border(200, 205, 210);
    // Today, the last week, a chosen period.
    const char* const marks[] = {"今", "7", "史"};
    for (int i = 0; i < 3; ++i) {
        drawPicture(res, "time_" + std::to_string(i), 30, 30,
                    [mark = marks[i]](QPainter& p, double w, double h) {
                        p.setPen(Qt::NoPen);
                        p.setBrush(kOrange);
                        p.drawRoundedRect(QRectF(2, 4, w - 4, h - 6), 4, 4);
                        p.setBrush(kWhite);
                        // The white page covers the inside of the orange body and leaves a 2-point
                        // rim and a 6-point header. The rings are painted after it in the header's
                        // own orange, so they show only where they stand above the body, from y =
                        // 1 to 4.
                        p.drawRect(QRectF(4, 10, w - 8, h - 14));
                        p.setBrush(kOrange);
                        p.drawRect(QRectF(8, 1, 2.5, 6));
                        p.drawRect(QRectF(w - 10.5, 1, 2.5, 6));
                        text(p, QRectF(4, 10, w - 8, h - 14), QString::fromUtf8(mark), 8, kOrange);
                    });
    }
    drawPicture(res, "dateform_bj", 300, 27, [border](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kWhite, border, 4);
    });
    drawPicture(res, "date_ico", 24, 24, [](QPainter& p, double, double) {
        p.setPen(pen(kOrange, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 5, 18, 16), 2, 2);
        p.drawLine(QPointF(3, 10), QPointF(21, 10));
        p.drawLine(QPointF(8, 3), QPointF(8, 7));
        p.drawLine(QPointF(16, 3), QPointF(16, 7));
        // The pen has to go before the small squares: they are 2.5 wide with gaps of 2, and a
        // 1.5-point stroke would nearly close the gaps. The squares span 6.5 to 18 across and 12.5
        // to 19 down, inside the frame and under its header line.
        p.setPen(Qt::NoPen);
        p.setBrush(kOrange);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(6.5 + col * 4.5, 12.5 + row * 4, 2.5, 2.5));
    });
    // The type button: a caption and a down arrow, filled when pressed.
    for (const auto& [name, pressed] :
         {std::pair{"kind_active", false}, std::pair{"kind_link", true}}) {
        drawPicture(res, name, 58, 27, [pressed](QPainter& p, double w, double h) {
            const QColor ink = pressed ? kWhite : kOrange;
            QPainterPath face;
            // Only the right corners are round, with a radius of 4; the left side stays square and
            // gets a separator line, so the button fits flush against what is to its left.
            face.moveTo(0, 0);
            face.lineTo(w - 4, 0);
            face.arcTo(QRectF(w - 8, 0, 8, 8), 90, -90);
            face.lineTo(w, h - 4);
            face.arcTo(QRectF(w - 8, h - 8, 8, 8), 0, -90);
            face.lineTo(0, h);
            face.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(pressed ? kOrange : QColor(255, 238, 228));
            p.drawPath(face);
            p.fillRect(QRectF(0, 0, 1, h), pressed ? kOrange.darker(120) : QColor(240, 200, 180));
            p.setFont(font(9, true));
            p.setPen(ink);
            // The caption is centred in x 4 to 38 rather than in the whole width, to keep clear of
            // the arrow, which takes 41 to 51.
            p.drawText(QRectF(4, 0, 34, h), Qt::AlignCenter, "类型");
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({{41, 11}, {51, 11}, {46, 17}}));
        });
    }
    // The drop-down: a white list with a pointer up to the type button.
    drawPicture(res, "droplist_bj", 165, 200, [border](QPainter& p, double w, double h) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0.5, 8.5, w - 1, h - 9), 6, 6);
        QPainterPath pointer;
        pointer.moveTo(w - 36, 9);
        pointer.lineTo(w - 28, 0.5);
        pointer.lineTo(w - 20, 9);
        pointer.closeSubpath();
        p.setPen(QPen(border, 1));
        p.setBrush(kWhite);
        // The pointer's base at 9 overlaps the body's top edge at 8.5, so the two shapes merge
        // into one outline. Drawn separately, the border would run across the foot of the pointer.
        // The tip is 28 points from the right edge, at x = 137.
        p.drawPath(shape.united(pointer));
    });
    // The load-more row; the row's spinner turns left of the "loading" text.
    drawPicture(res, "list_loadMore", 290, 44, [](QPainter& p, double w, double h) {
        p.setFont(font(11));
        p.setPen(kGrey);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, "点击加载更多");
    });
    drawPicture(res, "loading", 290, 44, [](QPainter& p, double w, double h) {
        p.setFont(font(11));
        p.setPen(kGrey);
        // The text starts at 110 instead of being centred, leaving the left part free for the
        // spinner. Both rows have the same size, so one can replace the other.
        p.drawText(QRectF(110, 0, w - 110, h), Qt::AlignVCenter | Qt::AlignLeft, "正在加载...");
    });
}

// The subsidy rows: a ticket whose left stub and border say whether the subsidy was paid out.
void subsidyRows(const std::filesystem::path& res) {
    const QColor paid(120, 160, 190);
    const QColor open(238, 120, 60);
    // The ticket's ground and its stub take their tints from one base colour, so they stay
    // matched. The name is built from a std::string because two plain character pointers cannot be
    // added.
    for (const auto& [suffix, color] : {std::pair{"", open}, std::pair{"_normal", paid}}) {
        QColor c = color;
        drawPicture(res, std::string("bz_form_cenerrepeat") + suffix, 300, 95,
                    [c](QPainter& p, double w, double h) {
                        box(p, QRectF(0, 0, w, h), kWhite, c.lighter(140), 6);
                    });
        drawPicture(res, std::string("bz_form_left") + suffix, 47, 95,
                    [c](QPainter& p, double w, double h) {
                        QPainterPath stub;
                        stub.moveTo(w, 0);
                        stub.lineTo(6, 0);
                        // The corner radius of 6 equals that of the ticket's box, so the stub's
                        // outer corners follow the ticket's shape. A sweep of +90 runs
                        // counter-clockwise, from the top at (6, 0) to the left side at (0, 6).
                        stub.arcTo(QRectF(0, 0, 12, 12), 90, 90);
                        stub.lineTo(0, h - 6);
                        stub.arcTo(QRectF(0, h - 12, 12, 12), 180, 90);
                        stub.lineTo(w, h);
                        stub.closeSubpath();
                        p.setPen(Qt::NoPen);
                        p.setBrush(c.lighter(175));
                        p.drawPath(stub);
                        p.setBrush(kWhite);
                        // The holes are centred on the right edge, so only their left halves fall
                        // inside the picture and look like a perforation. They lie at y = 5, 14
                        // and so on to 86, ten in all; the next would be at 95, which the loop
                        // condition excludes.
                        for (double y = 5; y < h; y += 9)
                            p.drawEllipse(QPointF(w, y), 2, 2);
                    });
    }
    drawPicture(res, "listli_date", 36, 12, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);
    });
    drawPicture(res, "listli_dottedlineRepeat", 245, 1, [](QPainter& p, double w, double) {
        // Dashes of 2 points alternate with gaps of 2. At a width of 245 the last dash starts at
        // 244 and is cut to 1 point by the picture's edge.
        for (double x = 0; x < w; x += 4)
            p.fillRect(QRectF(x, 0, 2, 1), QColor(190, 195, 200));
    });
    drawPicture(res, "bz_formline", 4, 46, [](QPainter& p, double, double h) {
        for (double y = 0; y < h; y += 4)
            p.fillRect(QRectF(1.5, y, 1, 2), QColor(190, 195, 200));
    });
    // The stamps: received, not yet received.
    for (const auto& [name, label, color] : {std::tuple{"bz_yl", "已领", QColor(67, 160, 71)},
                                             std::tuple{"bz_wl", "未领", QColor(229, 57, 53)}}) {
        QColor c = color;
        const char* caption = label;
        drawPicture(res, name, 39, 14, [c, caption](QPainter& p, double w, double h) {
            p.setPen(QPen(c, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 3, 3);
            text(p, QRectF(0, 0, w, h), QString::fromUtf8(caption), 6.5, c);
        });
    }
}

// The fee forms' field icons and drop-down arrow, the notices' rows and tabs, and the module
// settings' row icons and new-version badge.
void feesNoticesSettings(const std::filesystem::path& res) {
    drawPicture(res, "form_ico_room", 30, 30, [](QPainter& p, double, double) {
        p.setPen(pen(kGrey, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(9, 6, 12, 18));
        p.setBrush(kGrey);
        p.drawEllipse(QPointF(18, 15.5), 1.2, 1.2);
    });
    drawPicture(res, "form_ico_floor", 30, 30, [](QPainter& p, double, double) {
        p.setPen(pen(kGrey, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(8, 6, 14, 18));
        // The windows cover 11 to 13.5 and 16.5 to 19 across, so they are balanced about the
        // middle of the building at x = 15.
        for (double y : {10.0, 15.0})
            for (double x : {11.0, 16.5})
                p.fillRect(QRectF(x, y, 2.5, 2.5), kGrey);
    });
    drawPicture(res, "form_ico_id", 30, 30,
                [](QPainter& p, double, double) { card(p, QRectF(5, 8, 20, 14), kGrey); });
    // Both states use the same triangle, centred on (15, 15), so that only the colour changes and
    // the arrow does not jump.
    for (const auto& [name, color] :
         {std::pair{"drop_arr_active", kGrey}, std::pair{"drop_arr_hover", kBlue}}) {
        const QColor c = color;
        drawPicture(res, name, 30, 30, [c](QPainter& p, double, double) {
            QPainterPath arrow;
            arrow.moveTo(10, 12);
            arrow.lineTo(20, 12);
            arrow.lineTo(15, 18);
            arrow.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawPath(arrow);
        });
    }
    drawPicture(res, "listli_repeat", 290, 77, [](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kWhite, QColor(214, 220, 226), 6);
    });
    for (const auto& [name, color] :
         {std::pair{"listli_hover", kOrange}, std::pair{"listliLink", QColor(200, 205, 210)}}) {
        const QColor c = color;
        drawPicture(res, name, 8, 77, [c](QPainter& p, double w, double h) {
            // The bar fills the left half of the picture, 4 points, and runs from 8 to 69. The
            // picture is as high as the row's ground, 77, so the bar stops 8 points short of the
            // row at both ends.
            p.fillRect(QRectF(0, 8, w / 2, h - 16), c);
        });
    }
    drawPicture(res, "listli_datebj", 48, 53, [](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kLight, QColor(214, 220, 226), 5);
    });
    drawPicture(res, "listli_userico", 14, 14,
                [](QPainter& p, double, double) { person(p, QPointF(7, 7), 11, kGrey); });
    drawPicture(res, "tab_bj", 300, 26, [](QPainter& p, double w, double h) {
        box(p, QRectF(0, 0, w, h), kLight, QColor(214, 220, 226), h / 2);
    });
    // Two spellings of the name get the same picture, so a change to the tab has to reach both;
    // the loop sees to that. A tab is a third as wide as the strip and equally high, with the same
    // end radius of 13.
    for (const char* name : {"tabli_hover", "tabliHover"}) {
        drawPicture(res, name, 100, 26, [](QPainter& p, double w, double h) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawRoundedRect(QRectF(0, 0, w, h), h / 2, h / 2);
        });
    }
    drawPicture(res, "setting_new", 66, 38, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(229, 57, 53));
        // The badge is 42 by 20 points inside a larger unpainted margin, and its radius of 10 is
        // half its height, which makes it a pill.
        p.drawRoundedRect(QRectF(12, 9, w - 24, h - 18), 10, 10);
        text(p, QRectF(0, 0, w, h), "NEW", 8, kWhite);
    });
    for (const auto& [name, glyph] :
         {std::pair{"setup_about", "i"}, std::pair{"setup_Switch", "⇄"},
          std::pair{"set_question", "?"}, std::pair{"setup_replace", "↻"}}) {
        // The glyphs lie outside Latin-1 in part, so they are decoded explicitly as UTF-8 before
        // the lambda copies the result.
        const QString g = QString::fromUtf8(glyph);
        drawPicture(res, name, 30, 30, [g](QPainter& p, double w, double h) {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QPointF(w / 2, h / 2), 11, 11);
            text(p, QRectF(0, 0, w, h), g, 10, kWhite);
        });
    }
}

// The card photo that the card stand-in service sends.
void samplePhoto(const std::filesystem::path& root) {
    QImage image(200, 250, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill must come before any painting; the figure
    // covers only part of the area.
    image.fill(QColor(176, 206, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    person(p, QPointF(100, 150), 110, QColor(60, 72, 88));
    // The painter is ended before the image is saved, so that all drawing is complete and the
    // image is no longer being painted on.
    p.end();
    auto folder = root / "tools/standin/data/card";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / "photo.png").string()));
}

// Defined last, so the colour constants above are initialised before this object's constructor
// runs. The painting functions write different file names and share no changing state, so their
// order is free. samplePhoto gets the root, since its target lies outside the resources folder.
const resgen::Registration registration("card", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    tileIcons(res);
    shell(res);
    cardDetails(res);
    foundCards(res);
    cardForms(res);
    cardLists(res);
    subsidyRows(res);
    feesNoticesSettings(res);
    samplePhoto(root);
});

} // namespace
