// Pictures of the class-group and classmate search forms: the line between the form's rows.
#include "tools/resgen/Generator.h"
#include "tools/resgen/Picture.h"

namespace {

const resgen::Registration registration("classgroup", [](const std::filesystem::path& root) {
    // A hairline in the grey of the form's frame, stretched to the row's width.
    resgen::drawPicture(root / "resources", "line", 300, 1, [](QPainter& p, double w, double h) {
        p.fillRect(QRectF(0, 0, w, h), QColor(214, 214, 214));
    });
});

} // namespace
