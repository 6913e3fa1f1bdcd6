/*
 * Puts a title, a back button and a table on the screen, and leaves the rows and their heights to
 * m_rows. DetialCell supplies both the layout name and the height function, so the two fit each
 * other.
 */
#include "app/campus/DetialViewController.h"

#include "app/base/BaseScreenBar.h"
#include "app/ui/CVUICreator.h"
#include "app/campus/DetialCell.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

DetialViewController::DetialViewController()
    : m_rows(DetialCell::kLayoutName, DetialCell::rowHeight) {}

void DetialViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    BaseScreenBar::showOpaqueBar(*this);
    setTitle(m_titleStr);
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    // The rows load their cells by layout name, so the layout is registered before the table
    // exists.
    DetialCell::registerLayout();
    view()->setBackgroundColor(Color::whiteColor());
    m_detialTableView = m_rows.makeTable(view()->bounds());
    m_detialTableView->setName("detialTableView");
    view()->addSubview(m_detialTableView);
}

void DetialViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}
