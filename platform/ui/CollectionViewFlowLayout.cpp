/*
 * Places the items of one section in lines from left to right and returns the y at which the next
 * section starts. An empty section still takes up its top and bottom insets.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

namespace platform {

double CollectionViewFlowLayout::layoutSection(double width, double top,
                                               const CollectionViewSectionMetrics& section,
                                               std::vector<Rect>& frames) {
    const auto& sizes = section.itemSizes;
    frames.assign(sizes.size(), Rect{});
    const double left = section.inset.left;
    const double available = std::max(0.0, width - left - section.inset.right);
    const double minSpacing = std::max(0.0, section.interitemSpacing);
    double y = top + section.inset.top;
    // Lives outside the loop so that the last line reuses the spacing of the line above, which
    // keeps equal items in columns.
    double spacing = minSpacing;
    std::size_t first = 0;
    while (first < sizes.size()) {
        // As many items as fit; always at least one.
        std::size_t end = first + 1;
        double used = std::max(0.0, sizes[first].width);
        while (end < sizes.size() && used + minSpacing + sizes[end].width <= available) {
            used += minSpacing + std::max(0.0, sizes[end].width);
            ++end;
        }
        const std::size_t count = end - first;
        const bool last = end == sizes.size();
        // Spreads a full line to both edges: three items of 100 in 320 with a minimum of 5 use
        // 310, so the gaps become (320 - 300) / 2 = 10.
        if (!last && count > 1)
            spacing = (available - (used - minSpacing * double(count - 1))) / double(count - 1);
        double lineHeight = 0;
        for (std::size_t i = first; i < end; ++i)
            lineHeight = std::max(lineHeight, std::max(0.0, sizes[i].height));
        double x = left;
        for (std::size_t i = first; i < end; ++i) {
            const Size s{std::max(0.0, sizes[i].width), std::max(0.0, sizes[i].height)};
            // Centres lower items in the line: 30 in a line of 50 starts 10 down.
            frames[i] = {x, y + (lineHeight - s.height) / 2, s.width, s.height};
            x += s.width + spacing;
        }
        y += lineHeight;
        if (!last)
            y += std::max(0.0, section.lineSpacing);
        first = end;
    }
    return y + section.inset.bottom;
}

} // namespace platform
