// The dot pictures of the picture page control: the current page's dot is drawn as
// "inactive_page_image" (dark) and the other pages' as "active_page_image" (light), the pairing
// the control loads them in.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

namespace {

void dot(const std::filesystem::path& res, const char* name, const QColor& color) {
    resgen::drawPicture(res, name, 7, 7, [color](QPainter& p, double w, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0.5, 0.5, w - 1, h - 1));
    });
}

const resgen::Registration registration("pagedots", [](const std::filesystem::path& root) {
    const auto res = root / "resources";
    dot(res, "inactive_page_image", QColor(80, 86, 94));
    dot(res, "active_page_image", QColor(196, 200, 206));
});

} // namespace
