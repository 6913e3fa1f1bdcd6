#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>

// Builds the tables of the screens: one place for what every table sets when it is made.
class TableFactory final {
public:
    TableFactory() = delete;

    struct Options {
        platform::Rect frame{};
        platform::TableViewStyle style = platform::TableViewStyle::Plain;
        platform::TableViewDataSource* dataSource = nullptr;
        platform::TableViewDelegate* delegate = nullptr;
        // The object name tests and the UI driver find the table by.
        std::optional<std::string> name{};
        // Grows with its superview.
        bool flexible = false;
        // An empty footer view, so that no separators show below the last row.
        bool noEmptyRows = false;
        std::optional<platform::Color> backgroundColor{};
        // Added to this view when given.
        platform::View* parent = nullptr;
    };

    static std::shared_ptr<platform::TableView> make(const Options& options);

    // A screen's own list, added to its view: named "tableView", growing with the view, with no
    // separators below the last row.
    static std::shared_ptr<platform::TableView>
    makeScreenList(platform::View& screenView, const platform::Rect& frame,
                   platform::TableViewDataSource* dataSource,
                   platform::TableViewDelegate* delegate);
};
