// The app's icon for the desktop's menus: a rounded square in the navigation bar's blue with
// "岚" in white, 256 pixels square (the desktop scales it, so it is drawn in pixels, not points).
#include "tools/resgen/Generator.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>

#include <filesystem>

namespace {

constexpr int kSize = 256;

const resgen::Registration registration("app-icon", [](const std::filesystem::path& root) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kSize);
    ground.setColorAt(0, QColor(40, 146, 222));
    ground.setColorAt(1, QColor(14, 84, 140));
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(8, 8, kSize - 16, kSize - 16), 52, 52);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawEllipse(QPointF(kSize - 56, 60), 76, 76);
    p.setPen(Qt::white);
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(150);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(0, 0, kSize, kSize - 8), Qt::AlignCenter, QString::fromUtf8("岚"));
    p.end();
    const auto file = root / "resources" / "icons" / "cn.edu.lanyi.ilanyi.png";
    std::filesystem::create_directories(file.parent_path());
    image.save(QString::fromStdString(file.string()));
});

} // namespace
