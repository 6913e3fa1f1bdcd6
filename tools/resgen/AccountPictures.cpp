// Pictures of the account forms: the two button grounds, the field-group and single-field grounds
// and the check box in its two states. Each stretches by its cap insets.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

namespace {

const QColor kBlue(22, 116, 186);
const QColor kBlueEdge(14, 84, 140);
const QColor kGreen(46, 160, 110);
const QColor kGreenEdge(30, 120, 80);
const QColor kFieldEdge(204, 210, 216);
const QColor kCheck(64, 172, 240);

// A button ground, 30 x 44 points: flat colour, rounded 5, a darker bottom edge.
void buttonGround(const std::filesystem::path& res, const char* name, const QColor& face,
                  const QColor& edge) {
    resgen::drawPicture(res, name, 30, 44, [&](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(edge);
        p.drawRoundedRect(QRectF(0, 0, w, h), 5, 5);
        p.setBrush(face);
        p.drawRoundedRect(QRectF(0, 0, w, h - 2), 5, 5);
    });
}

void checkBox(const std::filesystem::path& res, const char* name, bool checked) {
    resgen::drawPicture(res, name, 20, 20, [&](QPainter& p, double w, double h) {
        p.setPen(QPen(checked ? kCheck : kFieldEdge, 1.5));
        p.setBrush(checked ? kCheck : Qt::white);
        p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 4, 4);
        if (!checked)
            return;
        QPainterPath tick;
        tick.moveTo(5, 10.5);
        tick.lineTo(8.5, 14);
        tick.lineTo(15, 6.5);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    });
}

const resgen::Registration registration("account", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    buttonGround(res, "loginBtn", kBlue, kBlueEdge);
    buttonGround(res, "registerBtn", kGreen, kGreenEdge);
    // Behind a group of fields: white, rounded 6, a light edge (caps 7, 8, 7, 8)
    resgen::drawPicture(res, "bg_tf", 20, 20, [](QPainter& p, double w, double h) {
        p.setPen(QPen(kFieldEdge, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 6, 6);
    });
    // Behind one field: white with rounded ends (caps 0, 5, 0, 5)
    resgen::drawPicture(res, "textFiled", 20, 44, [](QPainter& p, double w, double h) {
        p.setPen(QPen(kFieldEdge, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    });
    checkBox(res, "unselected", false);
    checkBox(res, "btn_selected", true);
});

} // namespace
