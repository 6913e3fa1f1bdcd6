// Pictures of the home screen: the carousel's placeholder, and the advert pictures of the main
// stand-in service.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <array>
#include <filesystem>
#include <string>

namespace {

// Size in points; save() doubles it, so the files are 640 x 412 pixels.
constexpr int kWidth = 320;
constexpr int kHeight = 206;

// A carousel-sized picture at twice the point size, saved as file.
void save(const std::filesystem::path& file, const QColor& from, const QColor& to,
          const QString& title, const QString& subtitle) {
    // The format has no alpha and the pixels start uninitialised, so the gradient below has to
    // cover the whole picture before anything else is drawn.
    QImage image(kWidth * 2, kHeight * 2, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    // Runs from the top left corner to the bottom right one, in points, because the painter is
    // already scaled.
    QLinearGradient ground(0, 0, kWidth, kHeight);
    ground.setColorAt(0, from);
    ground.setColorAt(1, to);
    p.fillRect(QRectF(0, 0, kWidth, kHeight), ground);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Both faint circles run over the edge and are clipped: this one reaches x = 280 + 90 = 370 on
    // a width of 320.
    p.drawEllipse(QPointF(kWidth - 40, 30), 90, 90);
    p.drawEllipse(QPointF(30, kHeight - 10), 60, 60);
    p.setPen(Qt::white);
    QFont font("WenQuanYi Micro Hei");
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(20, 70, kWidth - 40, 40), Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setPixelSize(14);
    font.setBold(false);
    // The painter keeps its own copy of the font, so the changed size and weight count only once
    // it is set again.
    p.setFont(font);
    p.drawText(QRectF(20, 112, kWidth - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    p.end();
    std::filesystem::create_directories(file.parent_path());
    // The file's extension picks the format, so the same function writes both the JPEG and the PNG
    // pictures.
    image.save(QString::fromStdString(file.string()));
}

// A module icon of the server menu's tiles: a flat disc with the module's first character.
struct Icon {
    const char* name;
    QColor colour;
    const char* glyph;
};

// Draws a rounded square of 46 points, inset by 2 on each side, with the glyph centred over the
// full 50. The lambda may capture look by reference because drawPicture calls it before returning.
void icon(const std::filesystem::path& res, const Icon& look) {
    resgen::drawPicture(res, look.name, 50, 50, [&](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(look.colour);
        p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 10, 10);
        p.setPen(Qt::white);
        QFont font("WenQuanYi Micro Hei");
        font.setPixelSize(22);
        p.setFont(font);
        p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QString::fromUtf8(look.glyph));
    });
}

struct Advert {
    const char* file;
    QColor from;
    QColor to;
    const char* title;
    const char* subtitle;
};

const resgen::Registration registration("home", [](const std::filesystem::path& root) {
    // save() takes the file name as it is, so "@2x" is spelled out here, while drawPicture adds it
    // to the icon names.
    save(root / "resources" / "placeholder@2x.jpeg", QColor(200, 206, 214), QColor(170, 178, 190),
         QString::fromUtf8("爱·岚医"), QString::fromUtf8("图片加载中…"));
    const std::array<Advert, 3> adverts{{
        {"ad-anniversary.png", QColor(214, 60, 40), QColor(253, 118, 49), "岚川医科大学校庆",
         "欢迎校友回家"},
        {"ad-library.png", QColor(22, 116, 186), QColor(64, 172, 240), "图书馆新馆开放",
         "新馆开放时间与借阅须知"},
        {"ad-campus.png", QColor(40, 140, 100), QColor(120, 200, 140), "美丽校园",
         "青桐校区 · 云杉校区"},
    }};
    // Keep the count in step with the rows: a surplus row does not compile, and a missing one
    // would leave a null name that drawPicture's std::string parameter cannot take.
    const std::array<Icon, 11> icons{{
        {"my_schedule_icon", QColor(92, 110, 190), "程"},
        {"im", QColor(46, 160, 120), "聊"},
        {"appicon-news", QColor(214, 60, 40), "新"},
        {"appicon-brocast", QColor(238, 140, 30), "告"},
        {"appicon-email", QColor(22, 116, 186), "邮"},
        {"appicon-yellowPage", QColor(230, 180, 20), "黄"},
        {"appicon_bus", QColor(64, 140, 214), "车"},
        {"appicon-library", QColor(120, 90, 60), "书"},
        {"appicon-onecard", QColor(253, 118, 49), "卡"},
        {"ic_meet_schedule", QColor(150, 70, 170), "会"},
        {"appicon-teaching", QColor(40, 140, 100), "教"},
    }};
    for (const auto& look : icons)
        icon(root / "resources", look);
    const auto folder = root / "tools" / "standin" / "data" / "main" / "adverts";
    for (const auto& advert : adverts)
        save(folder / advert.file, advert.from, advert.to, QString::fromUtf8(advert.title),
             QString::fromUtf8(advert.subtitle));
});

} // namespace
