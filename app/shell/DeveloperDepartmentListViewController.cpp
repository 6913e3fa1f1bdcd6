/*
 * Hosts the department table as a child controller whose view fills the page and resizes with it,
 * then starts the first load once that view is in place.
 */
#include "app/shell/DeveloperDepartmentListViewController.h"

#include "app/shell/DeveloperDepartmentTable.h"

using namespace platform;

void DeveloperDepartmentListViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("部门列表");
    m_table = std::make_shared<DeveloperDepartmentTable>();
    addChildViewController(m_table);
    const auto& table = m_table->view();
    table->setFrame(view()->bounds());
    table->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->addSubview(table);
    m_table->refreshManually();
}
