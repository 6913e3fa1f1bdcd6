/*
 * Lets a callback paint in points on a transparent image of double size, then saves the result as
 * a PNG.
 */
#include "tools/resgen/Picture.h"

#include <QImage>
#include <QString>

namespace resgen {

void drawPicture(const std::filesystem::path& folder, std::string name, int w, int h,
                 const Painter& paint) {
    if (name.ends_with(".png"))
        name.resize(name.size() - 4);
    QImage image(w * 2, h * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    paint(p, w, h);
    p.end();
    // The name may itself contain folders, so the parent is taken after joining.
    std::filesystem::create_directories((folder / name).parent_path());
    image.save(QString::fromStdString((folder / (name + "@2x.png")).string()));
}

} // namespace resgen
