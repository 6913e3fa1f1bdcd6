// Pictures of the campus-card module (flat, drawn at twice the point size), and the sample
// card photo of the card stand-in service.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kOrange(238, 64, 0);
const QColor kBlue(5, 94, 135);
const QColor kGrey(120, 128, 133);
const QColor kLight(244, 246, 248);

using resgen::drawPicture;

QFont font(double points, bool bold = false) {
    QFont f("WenQuanYi Micro Hei");
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void text(QPainter& p, const QRectF& rect, const QString& s, double size, const QColor& color) {
    p.setFont(font(size, true));
    p.setPen(color);
    p.drawText(rect, Qt::AlignCenter, s);
}

QPen pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A card outline: the base of several icons.
void card(QPainter& p, const QRectF& r, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 3, 3);
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3),
               QPointF(r.right(), r.top() + r.height() * 0.3));
}

void lock(QPainter& p, QPointF c, bool open, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(c.x() - 6, c.y() - 2, 12, 10), 2, 2);
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(c.x() - 4, c.y() - 2);
    shackle.arcTo(QRectF(c.x() - 4, c.y() - 10, 8, 10), 180, -180);
    if (!open)
        shackle.lineTo(c.x() + 4, c.y() - 2);
    p.drawPath(open ? shackle.translated(5, -2) : shackle);
}

void person(QPainter& p, QPointF c, double s, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.35), s * 0.28, s * 0.28);
    QPainterPath body;
    body.moveTo(c.x() - s * 0.55, c.y() + s * 0.6);
    body.cubicTo(c.x() - s * 0.55, c.y() - s * 0.05, c.x() + s * 0.55, c.y() - s * 0.05,
                 c.x() + s * 0.55, c.y() + s * 0.6);
    body.closeSubpath();
    p.drawPath(body);
}

// The tile icons: white glyphs on the tiles' light blue, 43 x 40 points.
void tileIcons(const std::filesystem::path& res) {
    const int w = 43, h = 40;
    const QRectF cardRect(6, 8, 31, 22);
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
    drawPicture(res, "ico_3.png", w, h, [&](QPainter& p, double, double) { // 电子账户
        p.setPen(pen(kWhite, 2));
        p.drawRoundedRect(QRectF(6, 10, 31, 22), 4, 4);
        p.drawRoundedRect(QRectF(24, 16, 13, 10), 3, 3);
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(29, 21), 1.5, 1.5);
    });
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
        p.drawLine(QPointF(31.5, 29.5), QPointF(37, 35));
    });
    drawPicture(res, "ico_9.png", w, h, [&](QPainter& p, double, double) { // 补助流水
        p.setPen(pen(kWhite, 2.5));
        for (int i = 0; i < 4; ++i) {
            p.drawPoint(QPointF(9, 10 + 7 * i));
            p.drawLine(QPointF(14, 10 + 7 * i), QPointF(34, 10 + 7 * i));
        }
    });
    drawPicture(res, "ico_water.png", w, h, [&](QPainter& p, double, double) { // 交水费
        QPainterPath drop;
        drop.moveTo(21.5, 5);
        drop.cubicTo(30, 17, 33, 22, 33, 26);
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
            p.drawArc(QRectF(21.5 - r, 32 - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
        }
        p.setBrush(kWhite);
        p.drawEllipse(QPointF(21.5, 32), 2, 2);
    });
}

void shell(const std::filesystem::path& res) {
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
        for (double y = 4; y < h; y += 8)
            p.drawLine(QPointF(0, y), QPointF(w, y));
    });
    drawPicture(res, "faildImage", 100, 100, [](QPainter& p, double w, double h) {
        p.setPen(pen(kGrey, 5));
        p.drawArc(QRectF(22, 18, w - 44, h - 44), 60 * 16, 290 * 16);
        QPolygonF head({{64, 14}, {74, 28}, {58, 30}});
        p.setPen(Qt::NoPen);
        p.setBrush(kGrey);
        p.drawPolygon(head);
        p.setFont(font(9));
        p.setPen(kGrey);
        p.drawText(QRectF(0, h - 22, w, 20), Qt::AlignCenter, "点击重试");
    });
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
    drawPicture(res, "jbxx_photo_normalbj", 156, 156, [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(210, 214, 218), 1));
        p.setBrush(kWhite);
        p.drawRoundedRect(QRectF(20.5, 8.5, w - 41, h - 17), 4, 4);
    });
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
    drawPicture(res, "jdk_line", 5, 30, [](QPainter& p, double, double h) {
        p.fillRect(QRectF(2, 0, 1, h), QColor(210, 214, 218));
    });
    drawPicture(res, "jdk_ico_adress", 12, 12, [](QPainter& p, double, double) {
        QPainterPath pin;
        pin.moveTo(6, 12);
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

// The card photo that the card stand-in service sends.
void samplePhoto(const std::filesystem::path& root) {
    QImage image(200, 250, QImage::Format_RGB32);
    image.fill(QColor(176, 206, 232));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    person(p, QPointF(100, 150), 110, QColor(60, 72, 88));
    p.end();
    auto folder = root / "tools/standin/data/card";
    std::filesystem::create_directories(folder);
    image.save(QString::fromStdString((folder / "photo.png").string()));
}

const resgen::Registration registration("card", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    tileIcons(res);
    shell(res);
    cardDetails(res);
    foundCards(res);
    samplePhoto(root);
});

} // namespace
