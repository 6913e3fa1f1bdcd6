#include "Oscava/entry/InfoTable.h"

#include "platform/ui/ImageView.h"

namespace oscava {

std::shared_ptr<platform::TableView> InfoTable::make(const platform::Rect& frame,
                                                     platform::TableViewDataSource* dataSource,
                                                     platform::TableViewDelegate* delegate) {
    auto table = std::make_shared<platform::TableView>(frame, platform::TableViewStyle::Grouped);
    table->setName("tableView");
    table->setBackgroundColor(platform::Color::clearColor());
    auto background = std::make_shared<platform::ImageView>();
    background->setImage(platform::Image::named("bgrepeat"));
    table->setBackgroundView(background);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    return table;
}

} // namespace oscava
