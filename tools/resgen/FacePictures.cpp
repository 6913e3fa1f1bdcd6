// The 101 animated faces of the chat and the forum ("000.gif" … "100.gif"), each drawn after its
// name: 000 "/呲牙 " grins, 010 "/大哭 " wails with streaming tears, 023 "/微笑 " smiles. Faces
// are made of eyes, brows, a mouth and extras; the things from 054 "/握手 " on are pictures of
// their own. Two frames each: a blink, a falling tear, a nod.
#include "tools/resgen/Generator.h"
#include "tools/resgen/GifWriter.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

// Draws the faces and things with QPainter and stores each as a GIF of two frames. The
// registration callback at the end asks picture() for frame 0, at rest, and frame 1, moved, and
// picture() sends the index to drawFace() or drawThing(). All coordinates lie in a square of 23
// units centred on 11.5, which picture() scales to 46 pixels, so one unit is two pixels. The
// painter's pen and brush are shared state: the helpers set what they need and leave it behind, so
// the order of calls matters.
constexpr int kPixels = 46; // 23 points at twice the pixels

const QColor kYellow(255, 204, 51);
const QColor kOutline(153, 102, 0);
const QColor kDark(51, 51, 51);
const QColor kCheek(255, 153, 153);
const QColor kWater(102, 170, 255);
const QColor kRed(230, 67, 64);
// Fill and outline of hands, arms and the child's face. The colour of the round faces comes from
// skinColor() instead.
const QColor kSkin(255, 214, 150);
const QColor kSkinLine(190, 130, 60);

// Dots, Wide and Shiny blink in the second frame; the other kinds look the same in both, as does
// the open eye of Wink.
enum class Eyes {
    Dots,
    Wide,
    Shut,
    Laughing,
    Squeezed,
    Crossed,
    Wink,
    Rolled,
    Sideways,
    Hearts,
    Shades,
    Half,
    Shiny
};
enum class Brows { None, Angry, Worried, Raised };
// Grin, Laugh, Small, Open, Wail and Tongue grow a little in the second frame and the drop of
// Drool slides down; the remaining mouths keep still.
enum class Mouth {
    Smile,
    Grin,
    Laugh,
    Frown,
    Flat,
    Small,
    Open,
    Wail,
    Tongue,
    Wavy,
    Kiss,
    Zip,
    Smirk,
    Clenched,
    Drool,
    Pout
};
// Bit flags, so one face can carry several: kBlush | kSweat is 1 | 2 = 3, and drawExtras() tests
// each bit by itself. A new extra needs the next unused bit, 1 << 17.
enum Extra : unsigned {
    kNone = 0,
    kBlush = 1 << 0,
    kSweat = 1 << 1,
    kTear = 1 << 2,
    kStreams = 1 << 3,
    kSleep = 1 << 4,
    kAnger = 1 << 5,
    kQuestion = 1 << 6,
    kFingerAtNose = 1 << 7,
    kFingerOnLips = 1 << 8,
    kWave = 1 << 9,
    kBump = 1 << 10,
    kClap = 1 << 11,
    kHeadband = 1 << 12,
    kHelmet = 1 << 13,
    kPuffRight = 1 << 14,
    kPuffLeft = 1 << 15,
    kHeart = 1 << 16,
};
enum class Skin { Yellow, Red, Green, Pale };

// Plain aggregate filled by position, so the order of the fields is the order of the columns in
// kLooks. Skin comes last and has a default, which lets rows with an ordinary yellow face leave it
// out.
struct Look {
    Eyes eyes;
    Brows brows;
    Mouth mouth;
    // Flags of Extra joined with |. It is unsigned rather than Extra because joining two
    // enumerators gives an integer, which does not convert back to the enum by itself.
    unsigned extras;
    Skin skin = Skin::Yellow;
};

// The faces 000 to 053, by the word of their name.
constexpr std::array<Look, 54> kLooks = {{
    {Eyes::Laughing, Brows::None, Mouth::Grin, kNone},                 // 呲牙
    {Eyes::Wink, Brows::None, Mouth::Tongue, kNone},                   // 调皮
    {Eyes::Dots, Brows::Worried, Mouth::Flat, kSweat},                 // 流汗
    {Eyes::Laughing, Brows::None, Mouth::Smirk, kBlush},               // 偷笑
    {Eyes::Laughing, Brows::None, Mouth::Smile, kWave},                // 再见
    {Eyes::Crossed, Brows::None, Mouth::Wavy, kBump},                  // 敲打
    {Eyes::Shut, Brows::Worried, Mouth::Smile, kSweat},                // 擦汗
    {Eyes::Wide, Brows::None, Mouth::Drool, kNone},                    // 饥饿
    {Eyes::Shut, Brows::None, Mouth::Small, kSleep},                   // 困
    {Eyes::Dots, Brows::Worried, Mouth::Frown, kTear},                 // 流泪
    {Eyes::Squeezed, Brows::Worried, Mouth::Wail, kStreams},           // 大哭
    {Eyes::Dots, Brows::None, Mouth::Small, kFingerOnLips},            // 嘘
    {Eyes::Shades, Brows::None, Mouth::Smirk, kNone},                  // 酷
    {Eyes::Crossed, Brows::Angry, Mouth::Open, kAnger, Skin::Red},     // 抓狂
    {Eyes::Shiny, Brows::Worried, Mouth::Pout, kTear},                 // 委屈
    {Eyes::Dots, Brows::Angry, Mouth::Clenched, kAnger, Skin::Red},    // 咒骂
    {Eyes::Squeezed, Brows::Worried, Mouth::Wavy, kSweat},             // 痛苦
    {Eyes::Half, Brows::None, Mouth::Flat, kFingerAtNose},             // 抠鼻
    {Eyes::Shiny, Brows::None, Mouth::Smile, kBlush},                  // 可爱
    {Eyes::Hearts, Brows::None, Mouth::Drool, kNone},                  // 色
    {Eyes::Laughing, Brows::None, Mouth::Small, kBlush},               // 害羞
    {Eyes::Laughing, Brows::Raised, Mouth::Smirk, kNone},              // 得意
    {Eyes::Squeezed, Brows::Worried, Mouth::Open, kNone, Skin::Green}, // 吐
    {Eyes::Dots, Brows::None, Mouth::Smile, kNone},                    // 微笑
    {Eyes::Dots, Brows::Angry, Mouth::Frown, kAnger, Skin::Red},       // 发怒
    {Eyes::Dots, Brows::Worried, Mouth::Wavy, kBlush | kSweat},        // 尴尬
    {Eyes::Wide, Brows::Worried, Mouth::Open, kSweat, Skin::Pale},     // 惊恐
    {Eyes::Dots, Brows::Worried, Mouth::Wavy, kSweat, Skin::Pale},     // 冷汗
    {Eyes::Laughing, Brows::None, Mouth::Laugh, kClap},                // 鼓掌
    {Eyes::Squeezed, Brows::Worried, Mouth::Wavy, kBlush | kSweat},    // 丑大了
    {Eyes::Rolled, Brows::None, Mouth::Flat, kNone},                   // 白眼
    {Eyes::Half, Brows::Raised, Mouth::Pout, kNone},                   // 傲慢
    {Eyes::Dots, Brows::Worried, Mouth::Frown, kNone},                 // 难过
    {Eyes::Wide, Brows::Raised, Mouth::Small, kNone},                  // 惊讶
    {Eyes::Dots, Brows::Raised, Mouth::Flat, kQuestion},               // 疑问
    {Eyes::Shut, Brows::None, Mouth::Flat, kSleep},                    // 睡
    {Eyes::Shut, Brows::None, Mouth::Kiss, kHeart},                    // 亲亲
    {Eyes::Laughing, Brows::None, Mouth::Laugh, kBlush},               // 憨笑
    {Eyes::Dots, Brows::None, Mouth::Zip, kNone},                      // 闭嘴
    {Eyes::Half, Brows::Worried, Mouth::Frown, kBump, Skin::Pale},     // 衰
    {Eyes::Dots, Brows::Worried, Mouth::Pout, kNone},                  // 撇嘴
    {Eyes::Sideways, Brows::Angry, Mouth::Smirk, kNone},               // 阴险
    {Eyes::Dots, Brows::Angry, Mouth::Flat, kHeadband},                // 奋斗
    {Eyes::Wide, Brows::None, Mouth::Flat, kNone},                     // 发呆
    {Eyes::Half, Brows::Raised, Mouth::Kiss, kPuffRight},              // 右哼哼
    {Eyes::Half, Brows::Raised, Mouth::Kiss, kPuffLeft},               // 左哼哼
    {Eyes::Sideways, Brows::Raised, Mouth::Grin, kNone},               // 坏笑
    {Eyes::Shut, Brows::None, Mouth::Open, kTear},                     // 哈欠
    {Eyes::Sideways, Brows::Raised, Mouth::Pout, kNone},               // 鄙视
    {Eyes::Crossed, Brows::None, Mouth::Wavy, kNone},                  // 晕
    {Eyes::Dots, Brows::Angry, Mouth::Flat, kHelmet},                  // 大兵
    {Eyes::Shiny, Brows::Worried, Mouth::Pout, kNone},                 // 可怜
    {Eyes::Shiny, Brows::Worried, Mouth::Wavy, kTear},                 // 快哭了
    {Eyes::Wide, Brows::Worried, Mouth::Open, kSweat},                 // 吓
}};

// 100 "/帅 ".
constexpr Look kHandsome{Eyes::Shades, Brows::None, Mouth::Smile, kNone};

// Pen with rounded ends and corners. The width is in drawing units and grows with the painter's
// scale: the default 1.4 comes out 2.8 pixels wide. Half of it lies outside the shape's edge,
// which matters for small shapes such as pupils.
QPen line(const QColor& color, double width = 1.4) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Yellow leaves the switch and takes the return at the end, which also gives any value without a
// case a colour. Without a default label a compiler can warn when a new Skin is not handled here.
QColor skinColor(Skin skin) {
    switch (skin) {
    case Skin::Red:
        return QColor(250, 120, 80);
    case Skin::Green:
        return QColor(180, 220, 110);
    case Skin::Pale:
        return QColor(200, 220, 240);
    case Skin::Yellow:
        break;
    }
    return kYellow;
}

// Two mirrored curves, from the bottom tip up the left side to the notch and back down the right.
// The point c lies between notch and tip: for size 7 at y 11.5 the tip is at 11.5 + 6.3 = 17.8 and
// the notch at 11.5 - 2.45 = 9.05. The outer control points at 1.6 times the size only pull the
// curve, which itself reaches about 0.86 times the size to each side. Leaves the painter without a
// pen and with the heart's colour as brush.
void heart(QPainter& p, QPointF c, double size, const QColor& color) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() + size * 0.9);
    path.cubicTo(c.x() - size * 1.6, c.y() - size * 0.2, c.x() - size * 0.6, c.y() - size * 1.3,
                 c.x(), c.y() - size * 0.35);
    path.cubicTo(c.x() + size * 0.6, c.y() - size * 1.3, c.x() + size * 1.6, c.y() - size * 0.2,
                 c.x(), c.y() + size * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

// The tip is the top of the drop and the round end hangs twice the size below it: size 1.6 from y
// 2.5 reaches 2.5 + 3.2 = 5.7. Like heart(), it leaves no pen and its own brush behind, so a
// caller that draws on must set both again.
void drop(QPainter& p, QPointF tip, double size, const QColor& color) {
    QPainterPath path;
    path.moveTo(tip);
    path.cubicTo(tip.x() + size, tip.y() + size * 1.2, tip.x() + size * 0.6, tip.y() + size * 2,
                 tip.x(), tip.y() + size * 2);
    path.cubicTo(tip.x() - size * 0.6, tip.y() + size * 2, tip.x() - size, tip.y() + size * 1.2,
                 tip.x(), tip.y());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}

void drawEyes(QPainter& p, Eyes eyes, bool blink) {
    p.setPen(line(kDark));
    p.setBrush(kDark);
    // Only eyes that are open in the first frame can close. Closed, covered or distorted ones
    // would lose their expression if the blink replaced them with a flat line.
    const bool canBlink = eyes == Eyes::Dots || eyes == Eyes::Wide || eyes == Eyes::Shiny;
    // The eyes sit at x 8 and 15, each 3.5 from the face's middle at 11.5. Pen and brush are set
    // once before the loop, so a case that changes them has to put the dark ones back, or the
    // second eye would be drawn with the wrong ones.
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 8 : 15;
        if (blink && canBlink) {
            p.drawLine(QPointF(x - 1.8, 9), QPointF(x + 1.8, 9));
            continue;
        }
        switch (eyes) {
        case Eyes::Dots:
            p.drawEllipse(QPointF(x, 9), 1.2, 1.4);
            break;
        case Eyes::Wide:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 9), 2.3, 2.5);
            p.setBrush(kDark);
            // The dark pen adds 0.7 around the pupil, so it shows with a radius of 1.5 rather than
            // 0.8.
            p.drawEllipse(QPointF(x, 9), 0.8, 0.8);
            break;
        case Eyes::Shiny:
            p.drawEllipse(QPointF(x, 9.2), 2, 2.2);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x + 0.6, 8.4), 0.7, 0.7);
            p.setPen(line(kDark));
            p.setBrush(kDark);
            break;
        case Eyes::Shut:
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, hence the factor 16. From 200 over 140 degrees is the lower part of the
            // ellipse, a lid hanging down; the laughing eye starts at 20 and gets the upper part,
            // an arch.
            p.drawArc(QRectF(x - 2, 7.5, 4, 3), 200 * 16, 140 * 16);
            p.setBrush(kDark);
            break;
        case Eyes::Laughing:
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(x - 2, 8, 4, 3.5), 20 * 16, 140 * 16);
            p.setBrush(kDark);
            break;
        case Eyes::Squeezed: {
            // ">" and "<"
            const double d = side == 0 ? 1 : -1;
            p.drawPolyline(QPolygonF(
                {QPointF(x - 1.6 * d, 7.4), QPointF(x + 1.6 * d, 9), QPointF(x - 1.6 * d, 10.6)}));
            break;
        }
        case Eyes::Crossed:
            p.drawLine(QPointF(x - 1.6, 7.4), QPointF(x + 1.6, 10.6));
            p.drawLine(QPointF(x - 1.6, 10.6), QPointF(x + 1.6, 7.4));
            break;
        case Eyes::Wink:
            // Only the left eye is open; the right one takes the same arch as a laughing eye.
            if (side == 0) {
                p.drawEllipse(QPointF(x, 9), 1.2, 1.4);
            } else {
                p.setBrush(Qt::NoBrush);
                p.drawArc(QRectF(x - 2, 8, 4, 3.5), 20 * 16, 140 * 16);
                p.setBrush(kDark);
            }
            break;
        case Eyes::Rolled:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 9), 2.3, 2.5);
            // Without the outline the pupil keeps its true height, from y 6.6 to 8, and stays
            // within the white, which begins at 6.5. The pen would push it out over the upper
            // edge.
            p.setPen(Qt::NoPen);
            p.setBrush(kDark);
            p.drawEllipse(QPointF(x, 7.3), 1, 0.7);
            p.setPen(line(kDark));
            break;
        case Eyes::Sideways:
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(x, 9), 2.2, 1.6);
            p.setBrush(kDark);
            p.drawEllipse(QPointF(x + 1.1, 9), 0.9, 0.9);
            break;
        case Eyes::Hearts:
            // heart() switches the pen off and sets a red brush, so both are put back after it.
            heart(p, QPointF(x, 9), 1.8, kRed);
            p.setPen(line(kDark));
            p.setBrush(kDark);
            break;
        case Eyes::Shades:
            // The first pass draws both lenses and the bridge, as they belong together; the second
            // pass has nothing left to do. The lenses span 4.5 to 11 and 12 to 18.5, symmetrical
            // about 11.5.
            if (side == 0) {
                p.drawRoundedRect(QRectF(4.5, 7, 6.5, 4), 1.5, 1.5);
                p.drawRoundedRect(QRectF(12, 7, 6.5, 4), 1.5, 1.5);
                p.drawLine(QPointF(11, 8), QPointF(12, 8));
            }
            break;
        case Eyes::Half:
            // The straight line is the lowered lid. The chord below it is the lower half of its
            // rectangle, from y 9.3 to 10.8, so the eye shows only beneath the lid.
            p.drawLine(QPointF(x - 2, 8.6), QPointF(x + 2, 8.6));
            p.drawChord(QRectF(x - 1.6, 7.8, 3.2, 3), 180 * 16, 180 * 16);
            break;
        }
    }
}

// Brows do not move between the frames, so no frame is passed in. They sit above the eyes, between
// y 4 and 6.4.
void drawBrows(QPainter& p, Brows brows) {
    p.setPen(line(kDark, 1.1));
    p.setBrush(Qt::NoBrush);
    for (int side = 0; side < 2; ++side) {
        const double x = side == 0 ? 8 : 15;
        // Makes one formula serve both sides, as x + 2 * in is the end nearer the nose on either.
        // Angry gives (6, 4.8) to (10, 6.4) on the left and (17, 4.8) to (13, 6.4) on the right,
        // so the inner ends drop; Worried lifts them instead.
        const double in = side == 0 ? 1 : -1; // towards the middle
        switch (brows) {
        case Brows::Angry:
            p.drawLine(QPointF(x - 2 * in, 4.8), QPointF(x + 2 * in, 6.4));
            break;
        case Brows::Worried:
            p.drawLine(QPointF(x - 2 * in, 6.2), QPointF(x + 2 * in, 4.6));
            break;
        case Brows::Raised:
            p.drawArc(QRectF(x - 2.2, 4, 4.4, 2.4), 30 * 16, 120 * 16);
            break;
        case Brows::None:
            break;
        }
    }
}

// Centred on x 11.5, apart from a few lopsided shapes. As the growing mouths add to the
// rectangle's height and keep its top, a half ellipse drawn in it also shifts its straight edge
// down by half of the growth.
void drawMouth(QPainter& p, Mouth mouth, bool moving) {
    const double open = moving ? 1.2 : 0;
    p.setPen(line(kDark));
    p.setBrush(Qt::NoBrush);
    switch (mouth) {
    case Mouth::Smile:
        // The arc lies on the bottom of its rectangle, so the lowest point of the smile is at y
        // 16, not at 10 where the rectangle starts.
        p.drawArc(QRectF(7, 10, 9, 6), 200 * 16, 140 * 16);
        break;
    case Mouth::Grin:
        // Teeth shown
        p.setBrush(Qt::white);
        // A chord of 180 degrees from 180 is the lower half of the ellipse with a straight top. At
        // rest that top is at 10.5 + 7 / 2 = 14, where the next line draws the upper edge of the
        // teeth.
        p.drawChord(QRectF(6, 10.5, 11, 7 + open / 2), 180 * 16, 180 * 16);
        p.drawLine(QPointF(6.3, 14), QPointF(16.7, 14));
        for (double x : {9.0, 11.5, 14.0})
            p.drawLine(QPointF(x, 14), QPointF(x, 16.6));
        break;
    case Mouth::Laugh:
        p.setBrush(kDark);
        p.drawChord(QRectF(6.5, 10.5, 10, 8 + open), 180 * 16, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        // Follows the mouth by half the growth, 0.6, which keeps the tongue inside: at rest it
        // ends at y 17.6 above the lip at 18.5, in the second frame at 18.2 above 19.7.
        p.drawEllipse(QRectF(9.5, 15.6 + open / 2, 4, 2));
        break;
    case Mouth::Frown:
        p.drawArc(QRectF(7.5, 14.5, 8, 5), 20 * 16, 140 * 16);
        break;
    case Mouth::Flat:
        p.drawLine(QPointF(8.5, 16), QPointF(14.5, 16));
        break;
    case Mouth::Small:
        p.drawEllipse(QRectF(10.3, 14.5, 2.4, 2.4 + open / 2));
        break;
    case Mouth::Open:
        p.setBrush(kDark);
        p.drawEllipse(QRectF(9, 13.5, 5, 5 + open));
        break;
    case Mouth::Wail:
        // Wide open and turned down: the loud cry
        p.setBrush(kDark);
        // Starting at 0 takes the upper half, so the straight edge is at the bottom and the mouth
        // curves downwards. At rest it fills y 13 to 17.5, though the rectangle reaches down to
        // 22.
        p.drawChord(QRectF(6.5, 13, 10, 9 + open), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawChord(QRectF(9, 15, 5, 3), 0, 180 * 16);
        break;
    case Mouth::Tongue:
        p.drawArc(QRectF(7, 10, 9, 6), 200 * 16, 140 * 16);
        p.setPen(line(kRed.darker(130), 1));
        p.setBrush(kRed);
        // The lower half of the rectangle starts at y 13.5 + 2.5 = 16, the lowest point of the
        // smile drawn before, so the tongue hangs from the lip. In the second frame its end moves
        // from 18.5 to 19.7.
        p.drawChord(QRectF(11, 13.5, 4, 5 + open), 180 * 16, 180 * 16);
        break;
    case Mouth::Wavy:
        p.drawPolyline(QPolygonF({QPointF(7.5, 16), QPointF(9, 15), QPointF(10.5, 16),
                                  QPointF(12, 15), QPointF(13.5, 16), QPointF(15, 15)}));
        break;
    case Mouth::Kiss:
        p.setPen(line(kRed.darker(120)));
        // From 270 over 180 degrees is the right half of an ellipse. Two of them, stacked so that
        // the first ends at y 15.5 where the second begins, make the puckered "3" shape.
        p.drawArc(QRectF(10, 13.5, 3, 2), 270 * 16, 180 * 16);
        p.drawArc(QRectF(10, 15.5, 3, 2), 270 * 16, 180 * 16);
        break;
    case Mouth::Zip:
        p.drawLine(QPointF(7.5, 15.5), QPointF(15.5, 15.5));
        // Stitches at 8.5, 10, 11.5, 13 and 14.5. The step of 1.5 is exact in binary, so the count
        // does not depend on rounding.
        for (double x = 8.5; x < 15; x += 1.5)
            p.drawLine(QPointF(x, 14.5), QPointF(x, 16.5));
        break;
    case Mouth::Smirk:
        // Lopsided on purpose of the angles: the arc runs from 220 to 340 degrees, which leaves
        // the left corner at about y 15.1 and the right one at about 14.4. Its rectangle is
        // centred on 13.5, two units right of the face's middle.
        p.drawArc(QRectF(9.5, 11, 8, 5), 220 * 16, 120 * 16);
        break;
    case Mouth::Clenched:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(7, 13.5, 9, 4), 1, 1);
        for (double x : {10.0, 13.0})
            p.drawLine(QPointF(x, 13.5), QPointF(x, 17.5));
        p.drawLine(QPointF(7, 15.5), QPointF(16, 15.5));
        break;
    case Mouth::Drool:
        p.setBrush(kDark);
        p.drawChord(QRectF(7.5, 11.5, 8, 6), 180 * 16, 180 * 16);
        // Comes last in this case because drop() replaces pen and brush. The drop starts inside
        // the mouth, whose lower edge is at y 17.5, and runs out over it.
        drop(p, QPointF(14, 16.5 + open), 1.3, kWater);
        break;
    case Mouth::Pout:
        p.drawArc(QRectF(8.5, 15, 6, 3.5), 30 * 16, 120 * 16);
        break;
    }
}

// Extras are independent and painted in the order of the tests, later ones on top, so the order of
// flags in a row of kLooks does not matter. Each block sets its own pen and brush and needs
// nothing from the one before.
void drawExtras(QPainter& p, unsigned extras, bool moving) {
    // One distance for all the movement: added to y it lets drops, streams and the headband's end
    // sink, subtracted it lets the sleep sign, the question mark and the heart rise.
    const double fall = moving ? 1.5 : 0;
    if (extras & kBlush) {
        p.setPen(Qt::NoPen);
        p.setBrush(kCheek);
        p.drawEllipse(QRectF(3.5, 11.5, 3.2, 2));
        p.drawEllipse(QRectF(16.3, 11.5, 3.2, 2));
    }
    if (extras & kSweat)
        drop(p, QPointF(18.5, 2.5 + fall), 1.6, kWater);
    if (extras & kTear)
        drop(p, QPointF(6.5, 11 + fall), 1.3, kWater);
    if (extras & kStreams) {
        // Two streams running down from the eyes
        p.setPen(Qt::NoPen);
        p.setBrush(kWater);
        for (double x : {6.2, 15.2})
            p.drawRoundedRect(QRectF(x, 10.5, 2.2, 9 + fall), 1, 1);
    }
    if (extras & kSleep) {
        p.setPen(line(QColor(80, 120, 200), 1));
        p.setBrush(Qt::NoBrush);
        // The Z floats up from y 4 to 2.5 in the second frame.
        const double y = 4 - fall;
        p.drawPolyline(QPolygonF(
            {QPointF(16.5, y), QPointF(19.5, y), QPointF(16.5, y + 3), QPointF(19.5, y + 3)}));
    }
    if (extras & kAnger) {
        p.setPen(line(kRed, 1.2));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 4; ++i) {
            // Four short strokes a quarter turn apart make the anger mark; the second frame turns
            // the whole mark by 20 degrees.
            const double a = 90.0 * i + (moving ? 20 : 0);
            QTransform t;
            // Qt applies the step written last first: the stroke is turned about the origin and
            // then moved to (18, 4.5). For 90 degrees (0.6, 0.6) becomes (-0.6, 0.6) and lands on
            // (17.4, 5.1). The other order of calls would swing the mark around the corner of the
            // picture.
            t.translate(18, 4.5);
            t.rotate(a);
            p.drawLine(t.map(QPointF(0.6, 0.6)), t.map(QPointF(2, 0.6)));
        }
    }
    if (extras & kQuestion) {
        QFont font;
        // A size in pixels counts in drawing units here and is scaled with everything else, so 9
        // comes out as 18 pixels. A size in points would depend on the image's resolution. Qt
        // needs a running QGuiApplication for text.
        font.setPixelSize(9);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(60, 130, 220));
        p.drawText(QRectF(15, -1 - fall / 2, 8, 10), Qt::AlignCenter, "?");
    }
    // Both fingers share the same drawing and differ only in place. With both flags set the one at
    // the nose wins, and it alone moves, by 0.75 upwards.
    if (extras & (kFingerAtNose | kFingerOnLips)) {
        p.setPen(line(kSkinLine, 0.8));
        p.setBrush(kSkin);
        const bool nose = extras & kFingerAtNose;
        const QRectF finger =
            nose ? QRectF(12.5, 10.5 - fall / 2, 2.2, 6) : QRectF(10.4, 12, 2.2, 7);
        p.drawRoundedRect(finger, 1.1, 1.1);
        // The hand starts half a unit above the finger's end, so the two overlap without a gap.
        // Being placed from the finger's rectangle, it follows when the finger moves.
        p.drawRoundedRect(QRectF(finger.x() - 1.5, finger.bottom() - 0.5, 5, 4), 1.5, 1.5);
    }
    if (extras & kWave) {
        p.setPen(line(kSkinLine, 0.8));
        p.setBrush(kSkin);
        // Keeps the turned coordinates to the hand; without the matching restore() the extras
        // drawn after it would be shifted and turned as well.
        p.save();
        // The origin becomes the point about which the hand swings, from -10 to 20 degrees,
        // clockwise being positive on the screen. Palm and fingers are then given relative to it.
        p.translate(19, 15);
        p.rotate(moving ? 20 : -10);
        p.drawRoundedRect(QRectF(-2, -4, 4, 5), 1.5, 1.5);
        for (double x : {-1.8, -0.6, 0.6})
            p.drawRoundedRect(QRectF(x, -6.5, 1.2, 3), 0.6, 0.6);
        p.restore();
    }
    if (extras & kBump) {
        p.setPen(line(kOutline, 0.8));
        p.setBrush(kRed.lighter(130));
        p.drawEllipse(QRectF(13, 0 - fall / 2, 4, 3));
    }
    if (extras & kClap) {
        p.setPen(line(kSkinLine, 0.8));
        p.setBrush(kSkin);
        // The hands are apart at rest and meet in the second frame. With no gap their edges are at
        // 11.1 and 11.9, and the outline of 0.8 adds 0.4 to each, so they touch at 11.5.
        const double gap = moving ? 0 : 1.5;
        p.drawRoundedRect(QRectF(7.5 - gap, 17, 3.6, 5), 1.4, 1.4);
        p.drawRoundedRect(QRectF(11.9 + gap, 17, 3.6, 5), 1.4, 1.4);
    }
    if (extras & kHeadband) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(3, 3.2, 17, 2));
        // The loose end of the band: only its outer corner moves, from y 2 to 3.5, which makes it
        // flutter.
        p.drawPolygon(QPolygonF({QPointF(19.5, 3.5), QPointF(22.5, 2 + fall), QPointF(22, 5)}));
    }
    if (extras & kHelmet) {
        p.setPen(line(QColor(60, 90, 40), 0.8));
        p.setBrush(QColor(100, 140, 70));
        // The upper half of the rectangle, from y 0.5 to 6.5, with the brim drawn over its
        // straight lower edge. Extras come after the brows, so the helmet lies over them.
        p.drawChord(QRectF(1.5, 0.5, 20, 12), 0, 180 * 16);
        p.drawRect(QRectF(1, 5.5, 21, 1.4));
    }
    if (extras & (kPuffRight | kPuffLeft)) {
        p.setPen(line(QColor(150, 150, 150), 0.9));
        p.setBrush(Qt::NoBrush);
        const bool right = extras & kPuffRight;
        const double x = right ? 17.5 : 1.5;
        // Mirrors the puffs: the second ring lies two units further out than the first, and in the
        // second frame both move 1.5 outwards, to the right or to the left. With both flags set
        // the right side wins.
        const double d = right ? 1 : -1;
        for (int i = 0; i < 2; ++i)
            p.drawArc(QRectF(x + d * (i * 2 + fall), 13 + i * 2, 4, 3), 0, 360 * 16);
    }
    if (extras & kHeart)
        heart(p, QPointF(18.5, 5 - fall), 2, kRed);
}

// Paints from back to front: the head first, as its filled disc would hide everything else, and
// the extras last, since a finger on the lips has to cover the mouth. Frame 1 is both the blink
// and the movement; any other number gives the resting face.
void drawFace(QPainter& p, const Look& look, int frame) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(skinColor(look.skin));
    p.drawEllipse(QRectF(1.5, 1.5, 20, 20));
    drawEyes(p, look.eyes, frame == 1);
    drawBrows(p, look.brows);
    drawMouth(p, look.mouth, frame == 1);
    drawExtras(p, look.extras, frame == 1);
}

// A hand seen from the front: the palm, the fingers standing (index to little finger) and the
// thumb's direction in degrees (0 up, 90 right; none when folded).
void hand(QPainter& p, const std::array<bool, 4>& fingers, std::optional<double> thumb) {
    // The pen and brush set here serve fingers, thumb and palm, and stay set for the caller, who
    // may add details in the same colours.
    p.setPen(line(kSkinLine, 0.9));
    p.setBrush(kSkin);
    for (int i = 0; i < 4; ++i) {
        const double x = 6.5 + i * 2.6;
        // A standing middle or ring finger reaches y 2.5, the index finger 3.5 and the little
        // finger 5. A folded one starts at 9.5, which leaves 1.5 units of knuckle above the palm's
        // edge at 11.
        const double top = fingers[static_cast<std::size_t>(i)] ? 2.5 + (i == 3   ? 2.5
                                                                         : i == 0 ? 1
                                                                                  : 0)
                                                                : 9.5;
        // The height is 14 - top, so each finger ends at y 14 whatever its length, three units
        // inside the palm that is drawn over it later.
        p.drawRoundedRect(QRectF(x, top, 2.5, 12 - top + 2), 1.2, 1.2);
    }
    // Tests whether there is a thumb, not its angle, so a thumb of 0 degrees, straight up, is
    // still drawn.
    if (thumb) {
        p.save();
        // The thumb turns about its root at the palm's left side. At -20 degrees its end lies near
        // (4.1, 8.4): to the left of the palm and above it.
        p.translate(6.5, 15);
        p.rotate(*thumb);
        p.drawRoundedRect(QRectF(-1.4, -7, 2.8, 7.5), 1.4, 1.4);
        p.restore();
    }
    // Drawn last so that it covers the lower ends of fingers and thumb; drawn earlier, their
    // outlines would run across the palm.
    p.drawRoundedRect(QRectF(5.5, 11, 11.5, 9.5), 3, 3);
}

// All four fingers folded and no thumb, with short lines continuing the gaps between the fingers
// onto the palm: the first finger ends at 6.5 + 2.5 = 9, the x of the first line.
void fist(QPainter& p) {
    hand(p, {false, false, false, false}, std::nullopt);
    p.setPen(line(kSkinLine, 0.7));
    for (double x : {9.0, 11.6, 14.2})
        p.drawLine(QPointF(x, 11.5), QPointF(x, 13));
}

// Draws the disc, centred on 11.5 with radius 9, then calls seams at once for the lines on it. The
// callback finds a darker pen of width 1 and no brush, so it only has to set a brush for parts it
// wants filled. For a white ball darker(160) gives a grey of about 159.
void ball(QPainter& p, const QColor& color, const std::function<void()>& seams) {
    p.setPen(line(color.darker(160), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(2.5, 2.5, 18, 18));
    p.setBrush(Qt::NoBrush);
    seams();
}

// The things and signs from 054 on, by index.
void drawThing(QPainter& p, int index, int frame) {
    // Only some of the pictures use this; those that do not, such as the fist or the shopping bag,
    // come out as two equal frames. Cases may change the painter's coordinates without restoring
    // them, because each frame is drawn with a painter of its own.
    const bool moving = frame == 1;
    switch (index) {
    case 54: // 握手: two hands clasped
        p.setPen(line(kSkinLine, 0.9));
        p.setBrush(kSkin);
        p.drawRoundedRect(QRectF(1.5, 8, 12, 7), 3, 3);
        p.setBrush(kSkin.darker(108));
        p.drawRoundedRect(QRectF(9.5, 9.5, 12, 7), 3, 3);
        for (double x : {12.0, 14.5, 17.0})
            p.drawLine(QPointF(x, 9.5), QPointF(x - 1, 13));
        break;
    case 55: // 胜利: V
        hand(p, {true, true, false, false}, std::nullopt);
        break;
    case 56: // 抱拳: a fist held in the other hand
        fist(p);
        // Only the brush changes; the outline is still the thin pen that fist() left.
        p.setBrush(kSkin.darker(110));
        p.drawRoundedRect(QRectF(3.5, 13, 5, 8), 2, 2);
        break;
    case 57: // 拳头
        fist(p);
        break;
    case 58: // 强: thumb up
        hand(p, {false, false, false, false}, -20.0);
        break;
    case 59: // 弱: thumb down
        // Moving to the opposite corner and turning by 180 degrees maps (x, y) to (23 - x, 23 -
        // y), which keeps the hand inside the square. The end of the thumb goes from about (4.1,
        // 8.4) to (18.9, 14.6). Without the move the hand would land outside the picture.
        p.translate(23, 23);
        p.rotate(180);
        hand(p, {false, false, false, false}, -20.0);
        break;
    case 60: // OK: thumb and index in a ring, three fingers up
        hand(p, {false, true, true, true}, -35.0);
        p.setPen(line(kSkinLine, 1.2));
        p.setBrush(Qt::NoBrush);
        // The index finger is passed as folded above, and this ring stands in for it, touching the
        // palm's upper edge at y 11.
        p.drawEllipse(QRectF(4, 6, 5, 5));
        break;
    case 61: // 勾引: a beckoning finger
        hand(p, {false, false, false, false}, std::nullopt);
        p.setPen(line(kSkinLine, 0.9));
        p.setBrush(kSkin);
        // Drawn over the folded index finger at the same x. The length stays 9 and the finger
        // sinks by 3 units, from y 3 to 6, so it slides into the palm in the second frame.
        p.drawRoundedRect(QRectF(6.5, moving ? 6 : 3, 2.5, 9), 1.2, 1.2);
        break;
    case 62: // 差劲: the little finger
        hand(p, {false, false, false, true}, std::nullopt);
        break;
    case 63: // 爱你: index, little finger and thumb
        hand(p, {true, false, false, true}, -60.0);
        break;
    case 64: // NO
        p.setPen(line(kRed, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 3, 17, 17));
        p.drawLine(QPointF(6.5, 6.5), QPointF(16.5, 16.5));
        break;
    case 65: // 米饭: a bowl of rice
        p.setPen(line(QColor(180, 180, 180), 0.8));
        p.setBrush(Qt::white);
        // The rice is a whole ellipse; the bowl drawn after it covers all below y 11.5, so just
        // the heap shows. In the second frame the heap rises by one unit.
        p.drawEllipse(QRectF(4, 5 - (moving ? 1 : 0), 15, 9));
        p.setBrush(QColor(90, 140, 210));
        p.drawChord(QRectF(2.5, 3, 18, 17), 180 * 16, 180 * 16);
        break;
    case 66: // 咖啡: a cup with steam
        p.setPen(line(QColor(110, 70, 40), 1));
        p.setBrush(QColor(255, 255, 255));
        p.drawRoundedRect(QRectF(4, 9, 12, 10), 2, 2);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(15, 11, 5, 5));
        p.setPen(line(QColor(170, 170, 170), 0.9));
        for (double x : {7.5, 11.5})
            p.drawArc(QRectF(x, moving ? 1.5 : 3, 3, 5), 90 * 16, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 75, 40));
        p.drawRect(QRectF(5, 10, 10, 2));
        break;
    case 67: // 西瓜: a slice of watermelon
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 160, 60));
        // Rind and flesh are lower halves whose straight edges must meet: -4 + 11 and -2 + 9 both
        // give y 7. The radii differ by 2, which is the rind's thickness. The tops above the
        // picture do no harm, as the upper halves are not drawn.
        p.drawChord(QRectF(1.5, -4, 20, 22), 180 * 16, 180 * 16);
        p.setBrush(QColor(240, 80, 80));
        p.drawChord(QRectF(3.5, -2, 16, 18), 180 * 16, 180 * 16);
        p.setBrush(kDark);
        for (double x : {7.5, 11.5, 15.5})
            p.drawEllipse(QPointF(x, 10.5), 0.7, 1);
        break;
    case 68: // 啤酒: a mug with foam
        p.setPen(line(QColor(160, 110, 20), 1));
        p.setBrush(QColor(250, 190, 50));
        p.drawRoundedRect(QRectF(4, 7, 11, 14), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(14.5, 10, 5, 7), 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The foam overlaps the mug's upper edge and has to come after it. It swells upwards by
        // one unit in the second frame.
        for (double x : {5.0, 8.5, 12.0})
            p.drawEllipse(QPointF(x + 1, moving ? 5.5 : 6.5), 2.4, 2.2);
        break;
    case 69: // 蛋糕: a cake with a candle
        p.setPen(line(QColor(200, 120, 140), 0.9));
        p.setBrush(QColor(255, 220, 230));
        p.drawRect(QRectF(3, 12, 17, 8));
        p.setBrush(QColor(250, 150, 180));
        p.drawRect(QRectF(3, 12, 17, 2.5));
        p.setBrush(QColor(120, 180, 240));
        p.drawRect(QRectF(10.5, 6, 2, 6));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 170, 40));
        p.drawEllipse(QRectF(10.2, moving ? 2.5 : 3, 2.6, 3.2));
        break;
    case 70: // 玫瑰: a red rose
    case 71: // 凋谢: the rose withered
    {
        // Both roses share the stem's and the outline's pens. The withered one bends its stem to
        // the right and lets its head sink by one unit; the fresh one is the same in both frames.
        const bool withered = index == 71;
        p.setPen(line(QColor(60, 140, 60), 1.2));
        p.drawLine(QPointF(11.5, 11), withered ? QPointF(16, 21) : QPointF(11.5, 21));
        p.setPen(line(QColor(150, 30, 40), 0.8));
        p.setBrush(withered ? QColor(140, 100, 90) : kRed);
        if (withered) {
            p.drawEllipse(QRectF(12, 11 + (moving ? 1 : 0), 7, 5));
        } else {
            p.drawEllipse(QRectF(7, 3, 9, 9));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(9, 5, 5, 5), 0, 270 * 16);
        }
        break;
    }
    case 72: // 爱心
        // The heartbeat: the size grows from 7 to 7.5 while the centre rises by 1, so the lower
        // tip moves only from y 17.8 to 17.25.
        heart(p, QPointF(11.5, moving ? 10.5 : 11.5), moving ? 7.5 : 7, kRed);
        break;
    case 73: // 心碎
        heart(p, QPointF(11.5, 11.5), 7, kRed);
        p.setPen(line(Qt::white, 1.4));
        p.drawPolyline(QPolygonF({QPointF(11.5, 5), QPointF(10, 9), QPointF(13, 12),
                                  QPointF(10.5, 15), QPointF(11.5, 18)}));
        break;
    case 74: // 示爱: red lips
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawEllipse(QRectF(4, 8, 15, 4));
        p.drawEllipse(QRectF(4, 11.5, 15, 5));
        heart(p, QPointF(18.5, moving ? 3 : 4), 2, kRed.lighter(120));
        break;
    case 75: // 猪头: a pig's face
        p.setPen(line(QColor(210, 120, 140), 1));
        p.setBrush(QColor(255, 180, 200));
        p.drawEllipse(QRectF(2, 3.5, 19, 18));
        p.drawPolygon(QPolygonF({QPointF(3, 7), QPointF(4, 1.5), QPointF(8, 4.5)}));
        p.drawPolygon(QPolygonF({QPointF(20, 7), QPointF(19, 1.5), QPointF(15, 4.5)}));
        p.setBrush(QColor(255, 150, 175));
        p.drawEllipse(QRectF(7.5, 12, 8, 5.5));
        p.setBrush(kDark);
        for (double x : {10.0, 13.0})
            p.drawEllipse(QPointF(x, 14.7), 0.7, 1);
        for (double x : {7.5, 15.5})
            p.drawEllipse(QPointF(x, 9.5), 1, moving ? 0.3 : 1.1);
        break;
    case 76: { // 抱抱: open arms around a heart
        heart(p, QPointF(11.5, 11.5), 4.5, kRed);
        p.setPen(line(kSkinLine, 0.9));
        p.setBrush(kSkin);
        // Both arms close in by 1.5, the left to 2.5 and the right to 16.5, and stay symmetrical
        // about 11.5. They are drawn after the heart and so lie in front of it.
        const double in = moving ? 1.5 : 0;
        p.drawRoundedRect(QRectF(1 + in, 6, 4, 11), 2, 2);
        p.drawRoundedRect(QRectF(18 - in, 6, 4, 11), 2, 2);
        break;
    }
    case 77: // 足球
        ball(p, Qt::white, [&] {
            // ball() has switched the brush off; the dark patch in the middle needs one. The lines
            // then run from its five corners towards the rim.
            p.setBrush(kDark);
            p.drawPolygon(QPolygonF({QPointF(11.5, 8), QPointF(14.5, 10.2), QPointF(13.4, 13.6),
                                     QPointF(9.6, 13.6), QPointF(8.5, 10.2)}));
            p.drawLine(QPointF(11.5, 8), QPointF(11.5, 3));
            p.drawLine(QPointF(14.5, 10.2), QPointF(19.5, 8.5));
            p.drawLine(QPointF(8.5, 10.2), QPointF(3.5, 8.5));
            p.drawLine(QPointF(13.4, 13.6), QPointF(16.5, 18.5));
            p.drawLine(QPointF(9.6, 13.6), QPointF(6.5, 18.5));
        });
        break;
    case 78: // 骷髅
        p.setPen(line(QColor(120, 120, 120), 0.9));
        p.setBrush(QColor(240, 240, 235));
        p.drawEllipse(QRectF(3.5, 2, 16, 15));
        p.drawRoundedRect(QRectF(7.5, 14, 8, 6), 1.5, 1.5);
        p.setBrush(kDark);
        p.drawEllipse(QRectF(6.5, 7, 4, 4.5));
        p.drawEllipse(QRectF(12.5, 7, 4, 4.5));
        p.drawPolygon(QPolygonF({QPointF(11.5, 12), QPointF(10.5, 14), QPointF(12.5, 14)}));
        for (double x : {9.5, 11.5, 13.5})
            p.drawLine(QPointF(x, 17), QPointF(x, 20));
        break;
    case 79: // 鞭炮: firecrackers on a string
        p.setPen(line(QColor(120, 80, 40), 0.9));
        p.drawLine(QPointF(11.5, 1), QPointF(11.5, 21));
        p.setPen(line(QColor(160, 30, 30), 0.7));
        p.setBrush(kRed);
        for (int i = 0; i < 4; ++i) {
            const double y = 3 + i * 4.5;
            // Alternates the crackers along the string and swaps the sides between the frames. At
            // rest i = 0 gives true == false, so 1 and the right side, and i = 1 gives false ==
            // false, so -1 and the left. In the second frame both turn around, and the string
            // seems to shake.
            const double side = (i % 2 == 0) == moving ? -1 : 1;
            p.drawRoundedRect(QRectF(11.5 + (side < 0 ? -7 : 1), y, 6, 3), 1, 1);
        }
        break;
    case 80: // 闪电
        p.setPen(line(QColor(200, 150, 0), 0.8));
        p.setBrush(moving ? QColor(255, 240, 120) : QColor(255, 210, 40));
        p.drawPolygon(QPolygonF({QPointF(13, 1), QPointF(5, 13), QPointF(11, 13), QPointF(9, 22),
                                 QPointF(18, 9), QPointF(12, 9), QPointF(15, 1)}));
        break;
    case 81: // 瓢虫
        p.setPen(line(kDark, 0.9));
        p.setBrush(kDark);
        p.drawEllipse(QRectF(8, 2.5, 7, 6));
        p.setBrush(kRed);
        // The body comes after the head and covers its lower part; the line down the middle and
        // the spots follow on top.
        p.drawEllipse(QRectF(4, 6, 15, 15));
        p.drawLine(QPointF(11.5, 7), QPointF(11.5, 21));
        p.setBrush(kDark);
        for (const QPointF c :
             {QPointF(8, 11), QPointF(15, 11), QPointF(8.5, 16.5), QPointF(14.5, 16.5)})
            p.drawEllipse(c, 1.4, 1.4);
        p.drawLine(QPointF(10, 3), QPointF(8, moving ? 0 : 0.8));
        p.drawLine(QPointF(13, 3), QPointF(15, moving ? 0 : 0.8));
        break;
    case 82: // 招财猫: a white cat with a raised paw
        p.setPen(line(QColor(150, 150, 150), 0.9));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(4, 9), QPointF(5, 2), QPointF(10, 6)}));
        p.drawPolygon(QPolygonF({QPointF(19, 9), QPointF(18, 2), QPointF(13, 6)}));
        p.drawEllipse(QRectF(3.5, 4, 16, 14));
        p.drawRoundedRect(QRectF(17, moving ? 2 : 4, 4.5, 8), 2, 2);
        p.setBrush(kDark);
        for (double x : {8.5, 14.5})
            p.drawArc(QRectF(x - 1.5, 9, 3, 2), 20 * 16, 140 * 16);
        p.setBrush(kRed);
        p.drawRect(QRectF(5, 17, 13, 2));
        p.setBrush(QColor(255, 200, 40));
        p.drawEllipse(QRectF(9.8, 18, 3.4, 3.4));
        break;
    case 83: // 小朋友: a child's face with a cap of hair
        p.setPen(line(kSkinLine, 0.9));
        p.setBrush(kSkin);
        p.drawEllipse(QRectF(3, 4, 17, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 40, 30));
        p.drawChord(QRectF(3, 2.5, 17, 11), 0, 180 * 16);
        p.setBrush(kDark);
        p.drawEllipse(QPointF(8.5, 12.5), 1, moving ? 0.3 : 1.1);
        p.drawEllipse(QPointF(14.5, 12.5), 1, moving ? 0.3 : 1.1);
        p.setPen(line(kDark, 1));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(9, 13.5, 5, 4), 200 * 16, 140 * 16);
        break;
    case 84: { // 双喜
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(1.5, 1.5, 20, 20), 3, 3);
        QFont font;
        // Again a size in drawing units. The font is the application's default, so the look of the
        // character depends on the fonts available where the tool runs.
        font.setPixelSize(16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 220, 80));
        p.drawText(QRectF(0, 0, 23, 23), Qt::AlignCenter, QString::fromUtf8("囍"));
        break;
    }
    case 85: // 太阳
        p.setPen(line(QColor(250, 150, 30), 1.4));
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(11.5, 11.5);
            // Eight rays 45 degrees apart; the second frame turns them by half a step, 22.5, so
            // each stands where a gap was. They begin 7.5 from the middle, clear of the disc with
            // radius 6.
            t.rotate(45.0 * i + (moving ? 22.5 : 0));
            p.drawLine(t.map(QPointF(0, -7.5)), t.map(QPointF(0, -10)));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 40));
        p.drawEllipse(QPointF(11.5, 11.5), 6, 6);
        break;
    case 86: // 礼物
        p.setPen(line(QColor(60, 110, 190), 0.9));
        p.setBrush(QColor(110, 170, 240));
        p.drawRect(QRectF(3, 9, 17, 12));
        p.drawRect(QRectF(2, 6.5, 19, 3.5));
        p.setPen(Qt::NoPen);
        p.setBrush(kRed);
        p.drawRect(QRectF(10.5, 6.5, 2.5, 14.5));
        p.drawEllipse(QRectF(6.5, moving ? 1.5 : 2.5, 5, 4));
        p.drawEllipse(QRectF(12, moving ? 1.5 : 2.5, 5, 4));
        break;
    case 87: { // 月亮: a crescent
        QPainterPath moon;
        moon.addEllipse(QRectF(3, 3, 17, 17));
        QPainterPath bite;
        bite.addEllipse(QRectF(8, moving ? 0.5 : 1, 15, 15));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 215, 80));
        // The crescent is one circle minus another that lies up and to the right, so what remains
        // is open to the transparent background. Painting a second disc over the first would need
        // a background colour, which the picture does not have.
        p.drawPath(moon.subtracted(bite));
        break;
    }
    case 88: { // 人民币: a coin with ¥
        p.setPen(line(QColor(190, 130, 0), 1));
        p.setBrush(QColor(255, 200, 50));
        p.drawEllipse(QRectF(2.5, 2.5, 18, 18));
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(170, 110, 0));
        p.drawText(QRectF(0, 0, 23, 23), Qt::AlignCenter, QString::fromUtf8("¥"));
        break;
    }
    case 89: // 刀: a knife
        p.setPen(line(QColor(120, 120, 130), 0.8));
        p.setBrush(QColor(220, 225, 235));
        p.drawPolygon(QPolygonF({QPointF(4, 19), QPointF(16, 4), QPointF(18, 6), QPointF(8, 19)}));
        p.setBrush(QColor(120, 70, 40));
        p.drawRoundedRect(QRectF(2, 17, 7, 4), 1.5, 1.5);
        break;
    case 90: // 菜刀: a cleaver
        p.setPen(line(QColor(120, 120, 130), 0.8));
        p.setBrush(QColor(210, 215, 225));
        p.drawRect(QRectF(3, 4, 14, 10));
        p.setBrush(QColor(120, 70, 40));
        p.drawRoundedRect(QRectF(15, 12, 6, 9), 1.5, 1.5);
        break;
    case 91: // 地雷: a mine with a lit fuse
        p.setPen(line(kDark, 0.9));
        p.setBrush(QColor(80, 90, 80));
        p.drawEllipse(QRectF(3, 7, 16, 14));
        p.drawRect(QRectF(9, 4.5, 4, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(moving ? QColor(255, 230, 80) : QColor(255, 140, 30));
        // In the second frame the spark is brighter and larger, 2.2 instead of 1.6, so the fuse
        // flickers.
        p.drawEllipse(QPointF(14.5, 2.5), moving ? 2.2 : 1.6, moving ? 2.2 : 1.6);
        break;
    case 92: // 篮球
        ball(p, QColor(240, 130, 40), [&] {
            p.drawLine(QPointF(11.5, 2.5), QPointF(11.5, 20.5));
            p.drawLine(QPointF(2.5, 11.5), QPointF(20.5, 11.5));
            // The right half of an ellipse that lies mostly left of the ball, curving in to x 7;
            // the next line mirrors it with a left half that reaches x 16. Both are 4.5 from the
            // middle.
            p.drawArc(QRectF(-3, 4, 10, 15), 270 * 16, 180 * 16);
            p.drawArc(QRectF(16, 4, 10, 15), 90 * 16, 180 * 16);
        });
        break;
    case 93: // 乒乓球: a paddle and a ball
        p.setPen(line(QColor(150, 30, 30), 0.9));
        p.setBrush(kRed);
        p.drawEllipse(QRectF(2, 2, 13, 14));
        p.setBrush(QColor(150, 100, 50));
        p.drawRoundedRect(QRectF(11, 13, 4, 9), 1.5, 1.5);
        p.setPen(line(QColor(200, 200, 200), 0.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(18.5, moving ? 5 : 8), 2.5, 2.5);
        break;
    case 94: // 便便
        p.setPen(line(QColor(90, 50, 20), 0.8));
        p.setBrush(QColor(140, 90, 40));
        p.drawEllipse(QRectF(3, 14, 17, 7));
        p.drawEllipse(QRectF(5, 9, 13, 7));
        p.drawEllipse(QRectF(7.5, 4.5, 8, 6));
        p.drawPolygon(QPolygonF({QPointF(10, 5.5), QPointF(13, 1), QPointF(14, 6)}));
        p.setBrush(Qt::white);
        for (double x : {9.0, 14.0})
            p.drawEllipse(QPointF(x, 12), 1.4, 1.4);
        break;
    case 95: // 灯笼: a red lantern
        p.setPen(line(QColor(150, 30, 30), 0.9));
        p.setBrush(kRed);
        p.drawEllipse(QRectF(3, 4.5, 17, 14));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(QRectF(8, 3, 7, 2.5));
        p.drawRect(QRectF(8, 18, 7, 2));
        p.setPen(line(QColor(250, 200, 60), 1));
        p.drawLine(QPointF(11.5, 20), QPointF(moving ? 12.5 : 11.5, 22.5));
        // A full turn with drawArc() rather than drawEllipse(), since an arc is never filled: the
        // brush is still yellow here and would cover the red lantern.
        p.drawArc(QRectF(7.5, 4.5, 8, 14), 0, 360 * 16);
        break;
    case 96: { // 发财: a red envelope with 财
        p.setPen(line(QColor(150, 30, 30), 0.9));
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(4, 2, 15, 20), 2, 2);
        QFont font;
        font.setPixelSize(11);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(255, 215, 80));
        p.drawText(QRectF(0, moving ? 1 : 2, 23, 20), Qt::AlignCenter, QString::fromUtf8("财"));
        break;
    }
    case 97: // 话筒: a microphone
        p.setPen(line(QColor(80, 80, 90), 1));
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(8, 2, 7, 11), 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(5.5, 5, 12, 11), 200 * 16, 140 * 16);
        p.drawLine(QPointF(11.5, 16), QPointF(11.5, 20));
        p.drawLine(QPointF(8, 20.5), QPointF(15, 20.5));
        if (moving)
            p.drawArc(QRectF(16, 4, 5, 7), 300 * 16, 120 * 16);
        break;
    case 98: // 购物袋
        p.setPen(line(QColor(170, 90, 20), 1));
        p.setBrush(QColor(250, 160, 60));
        p.drawRect(QRectF(4, 8, 15, 13));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(8, 3, 7, 9), 0, 180 * 16);
        break;
    case 99: // 信封
        p.setPen(line(QColor(110, 120, 140), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 6, 18, 12));
        // The flap's point dips from y 13 to 14 in the second frame while its ends stay at the
        // envelope's corners.
        p.drawPolyline(
            QPolygonF({QPointF(2.5, 6), QPointF(11.5, moving ? 14 : 13), QPointF(20.5, 6)}));
        break;
    // An index without a picture draws nothing and leaves the frame transparent; no error is
    // raised.
    default:
        break;
    }
}

// Indexes below the size of kLooks are faces, 100 is the face kept apart, and the others go to
// drawThing(). The first test follows the table: a 55th row would take index 54 away from the
// clasped hands, and all later numbers would keep their meaning.
QImage picture(int index, int frame) {
    QImage image(kPixels, kPixels, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn. What
    // the shapes leave free stays transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 46 / 23.0 = 2. The divisor is a floating-point number, so a kPixels that is no multiple of
    // 23 would still scale correctly.
    p.scale(kPixels / 23.0, kPixels / 23.0);
    if (index < static_cast<int>(kLooks.size()))
        drawFace(p, kLooks[static_cast<std::size_t>(index)], frame);
    else if (index == 100)
        drawFace(p, kHandsome, frame);
    else
        drawThing(p, index, frame);
    // Ends the painting before the image is handed out, so that no painter is still active on the
    // image being returned.
    p.end();
    return image;
}

// Stands after the colours and tables it uses, because objects in one source file are constructed
// in the order of their declaration.
const resgen::Registration registration("faces", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // Both ends are included, which makes 101 files.
    for (int i = 0; i <= 100; ++i) {
        char name[16];
        // Pads the number with zeros to three digits: 7 becomes "007.gif". That is seven
        // characters and the terminating zero, well within the 16 bytes.
        std::snprintf(name, sizeof name, "%03d.gif", i);
        // The resting frame goes first and the moved one second; each is drawn from scratch, so
        // the second carries nothing over from the first.
        resgen::writeAnimatedGif(res / name, {picture(i, 0), picture(i, 1)}, 40);
    }
});

} // namespace
