/*
 * Turns a set of options into a ready table: make applies the optional settings only where given,
 * and makeScreenList is a preset that goes through it.
 */
#include "PXLibrary/TableFactory.h"

std::shared_ptr<platform::TableView> TableFactory::make(const Options& options) {
    auto table = std::make_shared<platform::TableView>(options.frame, options.style);
    if (options.name)
        table->setName(*options.name);
    if (options.flexible)
        table->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    if (options.backgroundColor)
        table->setBackgroundColor(*options.backgroundColor);
    if (options.noEmptyRows)
        table->setTableFooterView(std::make_shared<platform::View>());
    // Set even when null, which is the default.
    table->setDataSource(options.dataSource);
    table->setDelegate(options.delegate);
    // Attached last, when the table already has its settings, data source and delegate.
    if (options.parent)
        options.parent->addSubview(table);
    return table;
}

std::shared_ptr<platform::TableView>
TableFactory::makeScreenList(platform::View& screenView, const platform::Rect& frame,
                             platform::TableViewDataSource* dataSource,
                             platform::TableViewDelegate* delegate) {
    // Style and background colour are left out, so the defaults hold: Plain, and no colour set.
    return make({.frame = frame,
                 .dataSource = dataSource,
                 .delegate = delegate,
                 .name = "tableView",
                 .flexible = true,
                 .noEmptyRows = true,
                 .parent = &screenView});
}
