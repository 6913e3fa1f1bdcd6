// Pictures of the app's shell: the main tab strip's icons and ground, the navigation bar, the
// back buttons and the default strip icons.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

#include <array>
#include <cmath>
#include <string>

namespace {

// Registers the "shell" generator, which paints the icons, bars and grounds into the resources
// folder under the root it is given. The glyph functions draw around a centre point in a given
// colour, while the picture helpers pick name, size and colour and pass a painting lambda to
// resgen::drawPicture. Glyph offsets are in the same units as the width and height the lambda
// receives. Program start only stores the outer lambda; nothing is painted until the generator is
// run.
const QColor kStrip(28, 36, 46);
const QColor kIdle(150, 160, 172);
const QColor kActive(64, 172, 240);
const QColor kBar(22, 116, 186);
const QColor kBarLine(14, 84, 140);

// Round caps and joins keep loose strokes such as the gear's teeth, and corners such as the
// chevron's tip, from ending in hard edges.
QPen pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The strokes reach about 12 from c (11 plus half the pen), which fits the 15 available on each
// side of a 30-point tab.
void house(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath roof;
    roof.moveTo(c.x() - 11, c.y() - 1);
    roof.lineTo(c.x(), c.y() - 11);
    roof.lineTo(c.x() + 11, c.y() - 1);
    p.drawPath(roof);
    // The top corners at (8, -3) lie just under the roof line, which passes -3.7 there, so the
    // strokes touch and no gap shows.
    p.drawRect(QRectF(c.x() - 8, c.y() - 3, 16, 13));
    // The door ends at 3 + 7 = 10 below c, on the same line as the walls (-3 + 13).
    p.drawRect(QRectF(c.x() - 2.5, c.y() + 3, 5, 7));
}

void person(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.x(), c.y() - 5), 5.5, 5.5);
    QPainterPath body;
    body.moveTo(c.x() - 10, c.y() + 10);
    // Both control points sit at +1, so the shoulders peak at 0.25 * 10 + 0.75 * 1 = 3.25 below c,
    // clear of the head, which ends at +0.5.
    body.cubicTo(c.x() - 10, c.y() + 1, c.x() + 10, c.y() + 1, c.x() + 10, c.y() + 10);
    body.closeSubpath();
    p.drawPath(body);
}

void gear(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    // Eight teeth 45 degrees apart, each from the rim at radius 8 out to 11; i = 2 points straight
    // down, since y grows downwards.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(c.x() + 8 * std::cos(a), c.y() + 8 * std::sin(a)),
                   QPointF(c.x() + 11 * std::cos(a), c.y() + 11 * std::sin(a)));
    }
    p.drawEllipse(c, 8, 8);
    p.drawEllipse(c, 3.5, 3.5);
}

void dots(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The centres are 8 apart, so the outer dots reach 10.8 from c and stay within the frame's
    // half width of 12.
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(c.x() + 8 * i, c.y()), 2.8, 2.8);
    p.setPen(pen(color, 2));
    // The frame comes after the dots in the same colour; with the brush still set it would fill
    // and hide them.
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(c.x() - 12, c.y() - 9, 24, 18), 4, 4);
}

// A speech bubble: the chat's tab.
void message(QPainter& p, const QPointF& c, const QColor& color) {
    p.setPen(pen(color, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(c.x() - 11, c.y() - 10, 22, 16), 5, 5);
    QPainterPath tail;
    // The tail starts at +5, one unit inside the bubble's bottom edge at +6, so that the two
    // shapes overlap and can merge.
    tail.moveTo(c.x() - 6, c.y() + 5);
    tail.lineTo(c.x() - 7, c.y() + 11);
    tail.lineTo(c.x() + 1, c.y() + 5);
    tail.closeSubpath();
    // The union drops the edges inside the shape; drawn one after the other, the two would show a
    // line across the tail's root.
    p.drawPath(bubble.united(tail));
}

using Icon = void (*)(QPainter&, const QPointF&, const QColor&);

// picture is the base name of the unselected icon; the selected one gets a suffix in tabPicture.
struct Tab {
    const char* picture;
    Icon icon;
};

// One tab button's icon, 30 x 30 points, lit when selected (the button shows the label).
void tabPicture(const std::filesystem::path& res, const Tab& tab, bool selected) {
    // "tab_home" is the idle picture and "tab_home_on" the selected one.
    const std::string name = std::string(tab.picture) + (selected ? "_on" : "");
    resgen::drawPicture(res, name, 30, 30, [&](QPainter& p, double w, double h) {
        tab.icon(p, QPointF(w / 2, h / 2), selected ? kActive : kIdle);
    });
}

// A white back chevron on a clear ground, pressed: a light round behind it.
void backPicture(const std::filesystem::path& res, const char* name, int w, int h, bool pressed) {
    resgen::drawPicture(res, name, w, h, [pressed](QPainter& p, double pw, double ph) {
        if (pressed) {
            p.setPen(Qt::NoPen);
            // Alpha 60 of 255 lets about three quarters of the bar behind show through.
            p.setBrush(QColor(255, 255, 255, 60));
            p.drawRoundedRect(QRectF(1, 1, pw - 2, ph - 2), 6, 6);
        }
        p.setPen(pen(Qt::white, 2.5));
        QPainterPath chevron;
        // The chevron is 8 by 16 whatever the picture's size; at 20 x 40 it runs (14, 12), (6,
        // 20), (14, 28).
        chevron.moveTo(pw / 2 + 4, ph / 2 - 8);
        chevron.lineTo(pw / 2 - 4, ph / 2);
        chevron.lineTo(pw / 2 + 4, ph / 2 + 8);
        p.drawPath(chevron);
    });
}

// A disc 24 across, inset by 3 on each side, with a white dot of radius 4 in the middle.
void defaultIcon(const std::filesystem::path& res, const char* name, const QColor& color) {
    resgen::drawPicture(res, name, 30, 30, [&](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(3, 3, w - 6, h - 6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(w / 2, h / 2), 4, 4);
    });
}

const resgen::Registration registration("shell", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    const std::array<Tab, 4> tabs{{
        {"tab_home", house},
        {"tab_user", person},
        {"tab_settings", gear},
        {"tab_more", dots},
    }};
    // Two pictures for each entry, so four tabs give eight.
    for (const Tab& tab : tabs) {
        tabPicture(res, tab, false);
        tabPicture(res, tab, true);
    }
    resgen::drawPicture(res, "tab_bg", 320, 49, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), kStrip);
        // A half-point lighter line along the top edge; it follows the ground fill, which would
        // otherwise cover it.
        p.fillRect(QRectF(0, 0, w, 0.5), QColor(70, 80, 92));
    });
    // The bar behind the status area and the navigation bar; stretched between 4-point caps.
    for (const char* name : {"top7", "top"}) {
        resgen::drawPicture(res, name, 12, 64, [](QPainter& p, double w, double h) {
            p.fillRect(QRectF(0, 0, w, h), kBar);
            // Covers the lowest point of the bar, y from 63 to 64.
            p.fillRect(QRectF(0, h - 1, w, 1), kBarLine);
        });
    }
    // The common background tile: a light ground with a faint dot.
    resgen::drawPicture(res, "bg", 16, 16, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(240, 242, 245));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(226, 230, 236));
        // The centred dot spans 6.8 to 9.2, away from the edges, so repeated tiles show whole dots
        // 16 points apart.
        p.drawEllipse(QPointF(w / 2, h / 2), 1.2, 1.2);
    });
    backPicture(res, "backBtn", 20, 40, false);
    backPicture(res, "btn_back_normal", 43, 30, false);
    backPicture(res, "btn_back_pressed", 43, 30, true);
    defaultIcon(res, "icon_default_blue", QColor(40, 120, 220));
    defaultIcon(res, "icon_default_red", QColor(220, 60, 60));
    // The chat's tab item, the "_point" ones with the red dot of unread messages.
    for (const bool pressed : {false, true})
        for (const bool unread : {false, true}) {
            // Gives four names, from "tab_message_normal" to "tab_message_pressed_point".
            const std::string name = std::string("tab_message_") +
                                     (pressed ? "pressed" : "normal") + (unread ? "_point" : "");
            resgen::drawPicture(res, name, 30, 30, [=](QPainter& p, double w, double h) {
                message(p, QPointF(w / 2, h / 2), pressed ? kActive : kIdle);
                if (!unread)
                    return;
                p.setPen(QPen(Qt::white, 1));
                p.setBrush(QColor(230, 67, 64));
                // At 30 x 30 the dot covers 21 to 29 across and 1 to 9 down, over the bubble's top
                // right corner; it is painted last, and its white outline sets it apart from the
                // bubble.
                p.drawEllipse(QPointF(w - 5, 5), 4, 4);
            });
        }
    // The finished mark of the progress pop-up, white on its dark ground.
    resgen::drawPicture(res, "37x-Checkmark", 37, 37, [](QPainter& p, double w, double h) {
        p.setPen(pen(Qt::white, 3.5));
        p.setBrush(Qt::NoBrush);
        // Fractions of the size: at 37 x 37 the stroke runs (7.4, 19.2), (15.5, 27.4), (29.6,
        // 10.4).
        p.drawPolyline(QPolygonF(
            {QPointF(w * 0.2, h * 0.52), QPointF(w * 0.42, h * 0.74), QPointF(w * 0.8, h * 0.28)}));
    });
});

} // namespace
