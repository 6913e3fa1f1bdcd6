/*
 * Builds the settings screens' common grouped table and sizes it to leave room for the main tab
 * strip.
 */
#include "app/settings/SettingsStyle.h"

#include "PXLibrary/PXRichSegment.h"
#include "PXLibrary/TableFactory.h"
#include "app/shell/AppDelegate.h"

std::shared_ptr<platform::TableView>
SettingsStyle::groupedTable(platform::View& view, platform::TableViewDataSource* dataSource,
                            platform::TableViewDelegate* delegate) {
    return TableFactory::make({.frame = view.bounds(),
                               .style = platform::TableViewStyle::Grouped,
                               .dataSource = dataSource,
                               .delegate = delegate,
                               .name = "tableView",
                               .flexible = true,
                               .noEmptyRows = true,
                               .backgroundColor = platform::Color(0.941, 0.945, 0.949, 1),
                               .parent = &view});
}

void SettingsStyle::fitAboveTabStrip(platform::TableView& table, const platform::View& view) {
    const auto strip = gMainTabSegment();
    // The strip counts only when it sits directly in this view. In a view 480 high with a strip of
    // 49 the table gets 431; with no strip, or one in another view, it gets the full 480. The
    // height is computed once per call and doesn't follow later changes.
    const double stripHeight = strip && strip->superview() == &view ? strip->frame().height : 0;
    table.setFrame({0, 0, view.bounds().width, view.bounds().height - stripHeight});
}
