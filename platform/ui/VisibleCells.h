/*
 * Answers questions about the cells on screen from one ordered map of index path to cell. Going
 * from path to cell uses the map's key search, while going from cell to path walks the entries and
 * compares addresses.
 */
#pragma once

#include "platform/ui/IndexPath.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform::visible_cells {

// Look-ups on the cells a list view shows, keyed by their index paths.
template <typename Cell> using Map = std::map<IndexPath, std::shared_ptr<Cell>>;

template <typename Cell>
std::optional<IndexPath> pathOf(const Map<Cell>& visible, const Cell& cell) {
    for (const auto& [path, shown] : visible)
        if (shown.get() == &cell)
            return path;
    return std::nullopt;
}

template <typename Cell> std::shared_ptr<Cell> cellAt(const Map<Cell>& visible, IndexPath path) {
    auto it = visible.find(path);
    return it == visible.end() ? nullptr : it->second;
}

template <typename Cell> std::vector<std::shared_ptr<Cell>> cells(const Map<Cell>& visible) {
    std::vector<std::shared_ptr<Cell>> all;
    for (const auto& [path, cell] : visible)
        all.push_back(cell);
    return all;
}

// Walks the map in the same key order as cells(), so for an unchanged map entry i of both results
// belongs together.
template <typename Cell> std::vector<IndexPath> paths(const Map<Cell>& visible) {
    std::vector<IndexPath> all;
    for (const auto& [path, cell] : visible)
        all.push_back(path);
    return all;
}

} // namespace platform::visible_cells
