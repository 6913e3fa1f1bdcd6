// Pictures of the chat: the bubbles, the avatar frame and placeholders, the members button, the
// input bar's buttons and the recent list's badge and icons.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

// Paints the chat's pictures and hands them to the generator under the name "chat". Helpers with
// parameters draw the families that differ in side, colour or pressed state: bubbles, square
// icons, round input buttons and segment halves. Single pictures are painted by lambdas inside the
// registration. For icons and input buttons the helper paints the ground and prepares a pen, then
// calls a mark function that adds only the strokes. The sample photo bypasses drawPicture and is
// saved from its own QImage.
const QColor kGreen(160, 231, 90);
const QColor kGrey(153, 153, 153);

// The two bubbles mirror each other: the body is 32 points wide in both, at 1 to 33 for the own
// side and 7 to 39 for the other, and the spare 6 points hold the tail. The tail sits at a fixed
// height, y 14 to 24, near the top.
void bubble(const std::filesystem::path& res, const char* name, bool own) {
    resgen::drawPicture(res, name, 40, 50, [own](QPainter& p, double w, double h) {
        QPainterPath path;
        const double left = own ? 1 : 7;
        const double right = own ? w - 7 : w - 1;
        path.addRoundedRect(QRectF(left, 1, right - left, h - 2), 7, 7);
        QPainterPath tail;
        if (own) {
            tail.moveTo(right - 1, 14);
            tail.lineTo(w - 1, 19);
            tail.lineTo(right - 1, 24);
        } else {
            tail.moveTo(left + 1, 14);
            tail.lineTo(1, 19);
            tail.lineTo(left + 1, 24);
        }
        tail.closeSubpath();
        p.setPen(QPen(own ? kGreen.darker(120) : QColor(210, 210, 214), 1));
        p.setBrush(own ? kGreen : QColor(Qt::white));
        // The tail's base lies 1 point inside the body, so the union is one shape with a single
        // outline. Without the overlap the border could show between body and tail.
        p.drawPath(path.united(tail));
    });
}

// Only the brush is set, so the caller has to switch the pen off first or the figure gets an
// outline. The shoulders are the upper half of an ellipse, cut flat at top + 0.8 * size: with top
// 9 and size 36, the head spans 9 to 23.4 and the shoulders 25.2 to 37.8.
void person(QPainter& p, double cx, double top, double size, const QColor& color) {
    p.setBrush(color);
    p.drawEllipse(QRectF(cx - size * 0.2, top, size * 0.4, size * 0.4));
    p.drawChord(QRectF(cx - size * 0.38, top + size * 0.45, size * 0.76, size * 0.7), 0, 180 * 16);
}

// The mark receives the side length and places its strokes as fractions of it, and the corner
// radius and pen width scale too: the pen is 5 points at a side of 70 and about 3.6 at 50. The
// lambda holds references to the arguments, so drawPicture must call it before returning.
void icon(const std::filesystem::path& res, const char* name, int side, const QColor& ground,
          const std::function<void(QPainter&, double)>& mark) {
    resgen::drawPicture(res, name, side, side, [&](QPainter& p, double w, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(ground);
        p.drawRoundedRect(QRectF(0, 0, w, w), w / 6, w / 6);
        p.setPen(QPen(Qt::white, w / 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p, w);
    });
}

// A round button of the input bar with a grey mark.
void inputButton(const std::filesystem::path& res, const char* name, bool pressed,
                 const std::function<void(QPainter&)>& mark) {
    resgen::drawPicture(res, name, 30, 30, [&](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(120, 124, 130), 1.2));
        p.setBrush(pressed ? QColor(214, 216, 220) : QColor(Qt::white));
        p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
        // The rim needs its thinner pen before this one is set. The brush is cleared as well, so
        // that closed shapes in a mark stay outlines on the button's ground.
        p.setPen(QPen(QColor(90, 94, 100), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        mark(p);
    });
}

// A named function rather than a lambda, because the keyboard button in both states and the
// forum's button share it. It relies on the round-capped pen from inputButton, which turns the
// points into keys.
void keyboardMark(QPainter& p) {
    p.drawRoundedRect(QRectF(7, 10, 16, 10), 2, 2);
    for (double x : {10.0, 13.5, 17.0, 20.0})
        p.drawPoint(QPointF(x, 13));
    p.drawLine(QPointF(11, 17), QPointF(19, 17));
}

void segment(const std::filesystem::path& res, const char* name, bool leftSide, bool on) {
    resgen::drawPicture(res, name, 30, 30, [=](QPainter& p, double w, double h) {
        QPainterPath path;
        // The rounded rectangle is made 8 points too long on the inner side and then clipped, so
        // only the outer corners stay round. The left half runs from 0.5 to 38 and is cut at 30;
        // the right half runs from -8 to 29.5 and is cut at 0.
        path.addRoundedRect(QRectF(leftSide ? 0.5 : -8, 0.5, w + 7.5, h - 1), 6, 6);
        QPainterPath clip;
        clip.addRect(QRectF(0, 0, w, h));
        p.setPen(QPen(QColor(60, 130, 220), 1));
        p.setBrush(on ? QColor(60, 130, 220) : QColor(Qt::white));
        // The cut edge belongs to the clipped outline and is stroked too, with half of its 1-point
        // line inside the picture. Two halves side by side thus show one full dividing line.
        p.drawPath(path.intersected(clip));
    });
}

// The sample photo the media stand-in serves in the demo's conversation: a lake at dusk.
void samplePhoto(const std::filesystem::path& file) {
    QImage image(400, 400, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(70, 90, 160));
    sky.setColorAt(1, QColor(250, 170, 110));
    p.fillRect(QRectF(0, 0, 400, 240), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 220, 140));
    p.drawEllipse(QPointF(280, 200), 34, 34);
    p.setBrush(QColor(60, 90, 70));
    // The hills come after the sun and hide part of it. They also reach down to 245 for a reason:
    // the sky ends at 240 and the water starts at 242, and without the hills the rows between
    // would keep the new image's undefined pixels.
    p.drawPolygon(
        QPolygonF({QPointF(0, 240), QPointF(90, 170), QPointF(170, 225), QPointF(260, 160),
                   QPointF(400, 235), QPointF(400, 245), QPointF(0, 245)}));
    QLinearGradient water(0, 240, 0, 400);
    water.setColorAt(0, QColor(120, 110, 150));
    water.setColorAt(1, QColor(40, 60, 100));
    p.fillRect(QRectF(0, 242, 400, 158), water);
    p.setPen(QPen(QColor(255, 220, 160, 160), 3));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(250 - i * 4, 260 + i * 18), QPointF(310 + i * 4, 260 + i * 18));
    p.end();
    std::filesystem::create_directories(file.parent_path());
    image.save(QString::fromStdString(file.string()));
}

const resgen::Registration registration("chat", [](const std::filesystem::path& root) {
    samplePhoto(root / "tools/standin/data/media/upload/im/sample/lake.png");
    const auto res = root / "resources";
    bubble(res, "SenderTextNodeBkg", true);
    bubble(res, "ReceiverTextNodeBkg", false);
    resgen::drawPicture(res, "UserHeaderImageBox", 56, 56, [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(200, 200, 204), 2));
        p.setBrush(Qt::NoBrush);
        // Only a frame is drawn: the stroke covers 1 to 3 points from the edge, and the middle is
        // left unpainted.
        p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 6, 6);
    });
    resgen::drawPicture(res, "person", 50, 50, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 220, 228));
        p.drawRect(QRectF(0, 0, w, h));
        person(p, w / 2, 9, 36, QColor(150, 160, 175));
    });
    // A group member without a picture of their own.
    resgen::drawPicture(res, "default-header", 50, 50, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(222, 226, 218));
        p.drawRect(QRectF(0, 0, w, h));
        person(p, w / 2, 9, 36, QColor(150, 165, 140));
    });
    resgen::drawPicture(res, "groups", 50, 50, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(205, 225, 245));
        p.drawRect(QRectF(0, 0, w, h));
        person(p, w / 2 - 9, 13, 28, QColor(120, 160, 210));
        // The nearer person is painted second, since the shoulders overlap between about x = 22.6
        // and 26.6 and the later figure wins.
        person(p, w / 2 + 9, 11, 30, QColor(80, 130, 200));
    });
    // The members button of a group chat's navigation bar.
    resgen::drawPicture(res, "groupIcon", 30, 30, [](QPainter& p, double w, double) {
        p.setPen(Qt::NoPen);
        // The figure behind is translucent white, so it takes on some of the bar's colour and
        // recedes behind the solid one.
        person(p, w / 2 - 5, 8, 17, QColor(255, 255, 255, 170));
        person(p, w / 2 + 4, 5, 21, Qt::white);
    });
    resgen::drawPicture(res, "point", 8, 8, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 67, 64));
        p.drawEllipse(QRectF(0, 0, w, h));
    });
    resgen::drawPicture(res, "tabbar_badge", 25, 25, [](QPainter& p, double w, double h) {
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(230, 67, 64));
        p.drawEllipse(QRectF(2, 2, w - 4, h - 4));
    });
    resgen::drawPicture(res, "MessageListCellBkg", 320, 70, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), Qt::white);
        p.fillRect(QRectF(0, h - 0.5, w, 0.5), QColor(220, 222, 226));
    });
    resgen::drawPicture(res, "input_kk", 40, 30, [](QPainter& p, double w, double h) {
        p.setPen(QPen(QColor(180, 182, 188), 1));
        p.setBrush(QColor(250, 250, 250));
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    });
    for (bool pressed : {false, true}) {
        inputButton(res, pressed ? "voiceHL" : "voice", pressed, [](QPainter& p) {
            p.drawRoundedRect(QRectF(12, 7, 6, 10), 3, 3);
            // Angles are in sixteenths of a degree. From 200 the arc sweeps 140 counter-clockwise
            // through the bottom at 270, which gives the cup under the microphone; its lowest
            // point, (15, 20), is where the stem starts. The smiling mouth below uses the same
            // angles.
            p.drawArc(QRectF(9, 10, 12, 10), 200 * 16, 140 * 16);
            p.drawLine(QPointF(15, 20), QPointF(15, 23));
        });
        inputButton(res, pressed ? "kbHL" : "kb", pressed, keyboardMark);
    }
    // The forum's face button while the face board is up.
    inputButton(res, "keyBoard_icon", false, keyboardMark);
    inputButton(res, "biaoqing", false, [](QPainter& p) {
        p.drawEllipse(QRectF(8, 8, 14, 14));
        p.drawPoint(QPointF(12.5, 13));
        p.drawPoint(QPointF(17.5, 13));
        p.drawArc(QRectF(11, 13, 8, 6), 200 * 16, 140 * 16);
    });
    inputButton(res, "add", false, [](QPainter& p) {
        p.drawLine(QPointF(15, 9), QPointF(15, 21));
        p.drawLine(QPointF(9, 15), QPointF(21, 15));
    });
    icon(res, "xiangce", 70, QColor(80, 160, 230), [](QPainter& p, double w) {
        p.drawRoundedRect(QRectF(w * 0.2, w * 0.25, w * 0.6, w * 0.5), 4, 4);
        p.drawEllipse(QPointF(w * 0.38, w * 0.4), w * 0.05, w * 0.05);
        p.drawPolyline(QPolygonF({QPointF(w * 0.22, w * 0.7), QPointF(w * 0.45, w * 0.5),
                                  QPointF(w * 0.6, w * 0.62), QPointF(w * 0.78, w * 0.45)}));
    });
    icon(res, "paizhao", 70, QColor(250, 150, 60), [](QPainter& p, double w) {
        p.drawRoundedRect(QRectF(w * 0.2, w * 0.32, w * 0.6, w * 0.42), 4, 4);
        // The viewfinder ends at 0.32 of the side, exactly the top edge of the camera body, so a
        // shift of one requires the same shift of the other.
        p.drawRect(QRectF(w * 0.4, w * 0.24, w * 0.2, w * 0.08));
        p.drawEllipse(QPointF(w * 0.5, w * 0.53), w * 0.11, w * 0.11);
    });
    icon(res, "ic_homework", 50, QColor(90, 170, 110), [](QPainter& p, double w) {
        p.drawRect(QRectF(w * 0.28, w * 0.2, w * 0.44, w * 0.6));
        for (double y : {0.35, 0.5, 0.65})
            p.drawLine(QPointF(w * 0.36, w * y), QPointF(w * 0.64, w * y));
    });
    icon(res, "ic_message", 50, QColor(80, 150, 230), [](QPainter& p, double w) {
        p.drawRoundedRect(QRectF(w * 0.2, w * 0.24, w * 0.6, w * 0.42), 5, 5);
        // The tail starts on the bubble's lower edge, 0.24 + 0.42 = 0.66 of the side.
        p.drawLine(QPointF(w * 0.35, w * 0.66), QPointF(w * 0.3, w * 0.8));
    });
    icon(res, "ic_notice", 50, QColor(235, 130, 60), [](QPainter& p, double w) {
        p.drawPolygon(QPolygonF({QPointF(w * 0.25, w * 0.42), QPointF(w * 0.42, w * 0.42),
                                 QPointF(w * 0.7, w * 0.24), QPointF(w * 0.7, w * 0.76),
                                 QPointF(w * 0.42, w * 0.58), QPointF(w * 0.25, w * 0.58)}));
    });
    // In each name pair the filled state differs from the plain one only in its brush, so the
    // outline does not move when the selection changes.
    segment(res, "leftBtn_n", true, false);
    segment(res, "leftBtn_p", true, true);
    segment(res, "rightBtn_n", false, false);
    segment(res, "rightBtn_p", false, true);
    for (bool pressed : {false, true})
        resgen::drawPicture(res, pressed ? "del_emoji_select" : "del_emoji_normal", 38, 28,
                            [pressed](QPainter& p, double w, double h) {
                                QPainterPath key;
                                key.moveTo(2, h / 2);
                                key.lineTo(12, 3);
                                key.lineTo(w - 3, 3);
                                key.lineTo(w - 3, h - 3);
                                key.lineTo(12, h - 3);
                                key.closeSubpath();
                                p.setPen(QPen(kGrey, 1.2));
                                p.setBrush(pressed ? QColor(210, 210, 214) : QColor(Qt::white));
                                p.drawPath(key);
                                // The cross is centred on (22, 14), right of the picture's middle
                                // at 19, because the key's pointed left end takes up the first 12
                                // points.
                                p.drawLine(QPointF(17, 9), QPointF(27, 19));
                                p.drawLine(QPointF(27, 9), QPointF(17, 19));
                            });
});

} // namespace
