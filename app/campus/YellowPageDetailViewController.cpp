/*
 * Shows a given list of departments in a table whose cells and row heights come from a shared row
 * source. The cell layout is registered before the table is made, because the row source knows the
 * cell only by its layout name.
 */
#include "app/campus/YellowPageDetailViewController.h"

#include "app/ui/CVUICreator.h"
#include "app/campus/YellowPageDetailCell.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

YellowPageDetailViewController::YellowPageDetailViewController()
    : m_rows(YellowPageDetailCell::kLayoutName, [](const DepPage&) { return 100.0; }) {}

void YellowPageDetailViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle(m_titleStr);
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    YellowPageDetailCell::registerLayout();
    view()->setBackgroundColor(Color::whiteColor());
    m_tableView = m_rows.makeTable(view()->bounds());
    m_tableView->setName("tableView");
    view()->addSubview(m_tableView);
}

void YellowPageDetailViewController::backAction() {
    // Does nothing when the screen is not inside a navigation controller.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
