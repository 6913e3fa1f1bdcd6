/*
 * Flows views into rows, keeping their sizes and skipping null entries. x is the used width of the
 * current row, y its top and rowHeight its tallest view so far.
 */
#include "PXLibrary/standalone/PXLayoutManager.h"

#include "platform/ui/View.h"

#include <algorithm>

double PXLayoutManager::layoutSubviews(const std::vector<std::shared_ptr<platform::View>>& views,
                                       const platform::Rect& InRect) {
    const double rowWidth = InRect.width;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const auto& view : views) {
        if (!view)
            continue;
        const double w = view->frame().width;
        const double h = view->frame().height;
        if (w > rowWidth) {
            // Too wide for any row: a row of its own.
            view->setFrame({0, y, w, h});
            y += h;
            // x now exceeds the row width, so the next view wraps; y already includes this height,
            // hence the zero rowHeight.
            x = w;
            rowHeight = 0;
        } else if (w > rowWidth - x) {
            // In a width of 100, a 60 by 20 view leaves 40, so a 50 by 30 view moves to y 20 and
            // the total becomes 50.
            y += rowHeight;
            view->setFrame({0, y, w, h});
            x = w;
            rowHeight = h;
        } else {
            view->setFrame({x, y, w, h});
            x += w;
            rowHeight = std::max(rowHeight, h);
        }
    }
    // y is only the top of the last row, so its height is added here.
    return y + rowHeight;
}
