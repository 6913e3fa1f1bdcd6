#pragma once

#include "platform/ui/Geometry.h"

#include <vector>

namespace platform {

// A section as the flow layout needs it: its items' sizes and its spacing.
struct CollectionViewSectionMetrics {
    std::vector<Size> itemSizes;
    EdgeInsets inset;
    double lineSpacing = 0;
    double interitemSpacing = 0;
};

// Lays items out in lines from left to right, top to bottom. A line holds as many items as fit
// between the section's insets with at least the interitem spacing; full lines spread their
// items over the whole width, the last line of a section keeps the spacing of the line above
// (so the columns line up) and items stand centred in the height of their line.
class CollectionViewFlowLayout final {
public:
    Size itemSize() const { return m_itemSize; }
    void setItemSize(const Size& size) { m_itemSize = size; }
    double minimumLineSpacing() const { return m_lineSpacing; }
    void setMinimumLineSpacing(double spacing) { m_lineSpacing = spacing; }
    double minimumInteritemSpacing() const { return m_interitemSpacing; }
    void setMinimumInteritemSpacing(double spacing) { m_interitemSpacing = spacing; }
    EdgeInsets sectionInset() const { return m_sectionInset; }
    void setSectionInset(const EdgeInsets& inset) { m_sectionInset = inset; }

    // The items' frames of one section that starts at top in a collection view of width;
    // answers where the section ends (after its bottom inset).
    static double layoutSection(double width, double top,
                                const CollectionViewSectionMetrics& section,
                                std::vector<Rect>& frames);

private:
    Size m_itemSize{50, 50};
    double m_lineSpacing = 10;
    double m_interitemSpacing = 10;
    EdgeInsets m_sectionInset;
};

} // namespace platform
