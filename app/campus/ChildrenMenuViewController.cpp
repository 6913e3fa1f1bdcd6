/*
 * Shows a list of sub-modules and opens the chosen one as a web page. The screen supplies the
 * table's rows and handles its taps itself, and both look up the menu in m_menus with recordAt, so
 * a row and its tap refer to the same entry.
 */
#include "app/campus/ChildrenMenuViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/base/HtmlViewerController.h"
#include "app/campus/ChildrenMenuCell.h"
#include "app/model/Menu.h"
#include "app/ui/CVUICreator.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

void ChildrenMenuViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    m_tableView = TableFactory::makeScreenList(*view(), view()->bounds(), this, this);
}

void ChildrenMenuViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

int ChildrenMenuViewController::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(m_menus.size());
}

std::shared_ptr<TableViewCell>
ChildrenMenuViewController::cellForRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto menu = recordAt(m_menus, indexPath);
    if (!menu)
        return nullptr;
    // A new cell is made for each request, so no content of an earlier row has to be cleared.
    auto cell = std::make_shared<ChildrenMenuCell>();
    cell->reloadContent(*menu);
    return cell;
}

double ChildrenMenuViewController::heightForRowAtIndexPath(TableView&, IndexPath) {
    return ChildrenMenuCell::kHeight;
}

void ChildrenMenuViewController::didSelectRowAtIndexPath(TableView& tableView,
                                                         IndexPath indexPath) {
    // Comes before the checks so that the highlight also goes from a row that opens nothing.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto menu = recordAt(m_menus, indexPath);
    // Only a url that begins with "http" opens. Unlike in the bulletin screen, a bare path is not
    // completed with the service base.
    if (!menu || menu->moduleUrl().rfind("http", 0) != 0)
        return;
    auto page = std::make_shared<HtmlViewerController>();
    page->loadUrlModuleName(menu->moduleUrl(), menu->moduleName());
    // Without a navigation controller the page is dropped when this method returns.
    if (auto* navigation = navigationController())
        navigation->pushViewController(page, true);
}
