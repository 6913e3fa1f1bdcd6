#include "app/settings/SettingsStyle.h"

#include "PXLibrary/PXRichSegment.h"
#include "app/shell/AppDelegate.h"

std::shared_ptr<platform::TableView>
SettingsStyle::groupedTable(platform::View& view, platform::TableViewDataSource* dataSource,
                            platform::TableViewDelegate* delegate) {
    auto table =
        std::make_shared<platform::TableView>(view.bounds(), platform::TableViewStyle::Grouped);
    table->setName("tableView");
    table->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    table->setBackgroundColor(platform::Color(0.941, 0.945, 0.949, 1));
    table->setTableFooterView(std::make_shared<platform::View>(platform::Rect{}));
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    view.addSubview(table);
    return table;
}

void SettingsStyle::fitAboveTabStrip(platform::TableView& table, const platform::View& view) {
    const auto strip = gMainTabSegment();
    const double stripHeight = strip && strip->superview() == &view ? strip->frame().height : 0;
    table.setFrame({0, 0, view.bounds().width, view.bounds().height - stripHeight});
}
