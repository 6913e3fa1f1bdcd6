/*
 * Lays a transparent, empty table over the screen its parent class builds and reveals it through
 * the failure callback. The object is the table's data source and delegate, so derived classes can
 * supply rows by overriding the row methods.
 */
#include "Oscava/entry/schoolcardViewController.h"

#include "PXLibrary/TableFactory.h"

namespace oscava {
namespace {
constexpr double kTop = 64;
constexpr const char* kCell = "cell";
} // namespace

void schoolcardViewController::viewDidLoad() {
    // Runs first, so that the table is added above what the parent places in the root view.
    InfoViewController::viewDidLoad();
    auto& root = *view();
    const auto bounds = root.bounds();
    // A 320 x 480 view gives a table of 300 x 416, with 10 free at each side.
    m_tableView = TableFactory::make({.frame = {10, kTop, bounds.width - 20, bounds.height - kTop},
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .backgroundColor = platform::Color::clearColor(),
                                      .parent = &root});
    m_tableView->setHidden(true);
    m_tableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
}

void schoolcardViewController::downLoadComplete(HttpDownLoadData&) {}

void schoolcardViewController::downLoadFaild(HttpDownLoadData&) {
    // Before viewDidLoad there is no table to reveal.
    if (m_tableView)
        m_tableView->setHidden(false);
}

int schoolcardViewController::numberOfRowsInSection(platform::TableView&, int) {
    return 0;
}

std::shared_ptr<platform::TableViewCell>
schoolcardViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath) {
    // A new cell carries the same identifier, so it can be dequeued again later.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCell);
    if (!cell)
        cell =
            std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default, kCell);
    return cell;
}

} // namespace oscava
