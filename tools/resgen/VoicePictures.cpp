// Pictures of the voice recorder pop-up: its ground, the microphone and the nine level meters.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QPainterPath>

#include <cstdio>

namespace {

const resgen::Registration registration("voice", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    // A tile of the pop-up's ground (the view rounds its corners)
    resgen::drawPicture(res, "chat_voice_03", 8, 8, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(30, 32, 36, 190));
    });
    resgen::drawPicture(res, "RecordingBkg", 36, 100, [](QPainter& p, double w, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(w / 2 - 9, 18, 18, 40), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(w / 2 - 15, 30, 30, 36), 180 * 16, 180 * 16);
        p.drawLine(QPointF(w / 2, 66), QPointF(w / 2, 78));
        p.drawLine(QPointF(w / 2 - 9, 79), QPointF(w / 2 + 9, 79));
    });
    // Level n lights the n lowest of eight bars, each a little wider than the one below
    for (int level = 0; level <= 8; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "RecordingSignal%03d", level);
        resgen::drawPicture(res, name, 18, 61, [level](QPainter& p, double w, double h) {
            p.setPen(Qt::NoPen);
            for (int bar = 0; bar < 8; ++bar) {
                const double y = h - 7 - bar * 7.5;
                const double width = 5 + bar * 1.6;
                p.setBrush(bar < level ? QColor(Qt::white) : QColor(255, 255, 255, 50));
                p.drawRoundedRect(QRectF(0, y, std::min(width, w), 4), 1.5, 1.5);
            }
        });
    }
});

} // namespace
