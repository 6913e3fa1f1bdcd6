// Pictures of the share screen and the profile: the app's mark shown until the QR picture
// arrives, and the stand-in's QR picture and avatars.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <cstdint>

namespace {

const QColor kTeal(32, 150, 174);

void save(const QImage& image, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    image.save(QString::fromStdString(file.string()));
}

// A QR-style square of 29 modules: the three finder marks and modules from a fixed sequence.
QImage codePicture() {
    constexpr int kModules = 29;
    constexpr int kModule = 8;
    constexpr int kQuiet = 4;
    const int side = (kModules + 2 * kQuiet) * kModule;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    auto module = [&p](int x, int y) {
        p.fillRect((x + kQuiet) * kModule, (y + kQuiet) * kModule, kModule, kModule, Qt::black);
    };
    auto inFinder = [](int x, int y) {
        auto near = [](int v, int origin) { return v >= origin && v < origin + 8; };
        return (near(x, 0) && near(y, 0)) || (near(x, kModules - 8) && near(y, 0)) ||
               (near(x, 0) && near(y, kModules - 8));
    };
    std::uint32_t state = 0x2015u;
    for (int y = 0; y < kModules; ++y)
        for (int x = 0; x < kModules; ++x) {
            state = state * 1664525u + 1013904223u;
            if (!inFinder(x, y) && (state >> 28) % 2)
                module(x, y);
        }
    for (const auto& [ox, oy] : {std::pair{0, 0}, {kModules - 7, 0}, {0, kModules - 7}}) {
        for (int i = 0; i < 7; ++i) {
            module(ox + i, oy);
            module(ox + i, oy + 6);
            module(ox, oy + i);
            module(ox + 6, oy + i);
        }
        for (int y = 2; y < 5; ++y)
            for (int x = 2; x < 5; ++x)
                module(ox + x, oy + y);
    }
    p.end();
    return image;
}

// A round avatar with the surname on a coloured ground.
QImage avatar(const QColor& ground, const char* surname) {
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(60);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(surname));
    p.end();
    return image;
}

const resgen::Registration registration("settings", [](const std::filesystem::path& root) {
    // The app's mark: "i岚医" in a teal rounded square.
    resgen::drawPicture(root / "resources", "tevo3", 100, 100, [](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(kTeal);
        p.drawRoundedRect(QRectF(0, 0, w, h), 18, 18);
        p.setPen(Qt::white);
        QFont font("WenQuanYi Micro Hei");
        font.setPixelSize(26);
        p.setFont(font);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QString::fromUtf8("i岚医"));
    });
    const auto data = root / "tools/standin/data/main";
    save(codePicture(), data / "share/qrcode.png");
    save(avatar(QColor(214, 96, 120), "林"), data / "heads/10001.png");
    save(avatar(QColor(70, 120, 190), "周"), data / "heads/10002.png");
});

} // namespace
