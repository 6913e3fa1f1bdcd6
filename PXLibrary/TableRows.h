#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A free cell of the table under the cell's reuse identifier, else a new one.
template <class Cell> std::shared_ptr<Cell> reusableCell(platform::TableView& tableView) {
    auto cell = std::dynamic_pointer_cast<Cell>(
        tableView.dequeueReusableCellWithIdentifier(Cell::kReuseIdentifier));
    return cell ? cell : std::make_shared<Cell>();
}

// A free cell of the table under identifier, else a new one made with it.
template <class Cell, class Identifier>
std::shared_ptr<Cell> reusableCell(platform::TableView& tableView, const Identifier& identifier) {
    auto cell =
        std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCellWithIdentifier(identifier));
    return cell ? cell : std::make_shared<Cell>(identifier);
}

// The row and the section of an index path as indexes into a list; a negative one lies past the
// end of every list.
constexpr std::size_t rowIndex(platform::IndexPath indexPath) {
    return static_cast<std::size_t>(indexPath.row);
}
constexpr std::size_t sectionIndex(platform::IndexPath indexPath) {
    return static_cast<std::size_t>(indexPath.section);
}

// The record of the row, or nullptr when the row lies outside the list.
template <class T>
std::shared_ptr<T> recordAt(const std::vector<std::shared_ptr<T>>& list,
                            platform::IndexPath indexPath) {
    if (rowIndex(indexPath) >= list.size())
        return nullptr;
    return list[rowIndex(indexPath)];
}

// A row or section of an index path as an index into list, or nothing when it lies outside.
template <class List> std::optional<std::size_t> indexIn(const List& list, int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        return std::nullopt;
    return static_cast<std::size_t>(position);
}
