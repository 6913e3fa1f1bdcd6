#pragma once

#include "platform/ui/TableView.h"

#include <memory>

// The look the settings screens share.
class SettingsStyle final {
public:
    SettingsStyle() = delete;

    // A grouped table filling the view (named "tableView"), with an empty footer view so that no
    // separators show below the last row.
    static std::shared_ptr<platform::TableView>
    groupedTable(platform::View& view, platform::TableViewDataSource* dataSource,
                 platform::TableViewDelegate* delegate);
    // The table ends where the main tab strip begins.
    static void fitAboveTabStrip(platform::TableView& table, const platform::View& view);
};
