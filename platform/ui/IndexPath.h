#pragma once

#include <compare>

namespace platform {

// A row of a section (tables) or an item of a section (collections).
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    int item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
};

} // namespace platform
