#pragma once

#include "platform/ui/TableView.h"

#include <memory>
#include <string>

// The settings lists' row: a reused default-style cell ("cellId") with the title and, unless
// told otherwise, a disclosure indicator.
class TitleCell final {
public:
    TitleCell() = delete;
    static std::shared_ptr<platform::TableViewCell>
    dequeue(platform::TableView& tableView, const std::string& title,
            platform::TableViewCellAccessoryType accessory =
                platform::TableViewCellAccessoryType::DisclosureIndicator);
};
