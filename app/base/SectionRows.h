#pragma once

#include "platform/ui/IndexPath.h"

#include <cstddef>

// A grouped table kept as one array of rows in order, each row naming its section.
class SectionRows final {
public:
    SectionRows() = delete;

    // The row at the index path, or nothing.
    template <class Row, std::size_t N>
    static const Row* at(const Row (&rows)[N], platform::IndexPath indexPath) {
        int row = 0;
        for (const auto& entry : rows) {
            if (entry.section != indexPath.section)
                continue;
            if (row++ == indexPath.row)
                return &entry;
        }
        return nullptr;
    }

    template <class Row, std::size_t N> static int count(const Row (&rows)[N], int section) {
        int count = 0;
        for (const auto& entry : rows)
            count += entry.section == section ? 1 : 0;
        return count;
    }
};
