/*
 * Builds a grouped table through TableFactory and puts a picture behind its rows; the caller adds
 * the table to a view.
 */
#include "Oscava/entry/InfoTable.h"

#include "PXLibrary/TableFactory.h"
#include "platform/ui/ImageView.h"

namespace oscava {

std::shared_ptr<platform::TableView> InfoTable::make(const platform::Rect& frame,
                                                     platform::TableViewDataSource* dataSource,
                                                     platform::TableViewDelegate* delegate) {
    // Both pointers are passed on as they are, and no ownership is taken here. The clear colour
    // keeps the table from covering the picture set below.
    auto table = TableFactory::make({.frame = frame,
                                     .style = platform::TableViewStyle::Grouped,
                                     .dataSource = dataSource,
                                     .delegate = delegate,
                                     .name = "tableView",
                                     .backgroundColor = platform::Color::clearColor()});
    auto background = std::make_shared<platform::ImageView>();
    background->setImage(platform::Image::named("bgrepeat"));
    table->setBackgroundView(background);
    return table;
}

} // namespace oscava
