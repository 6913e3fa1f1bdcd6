#pragma once

#include "app/base/QZBaseViewController.h"

#include <memory>

class DeveloperDepartmentTable;

// The developer's list page: the departments, refreshed when it loads.
class DeveloperDepartmentListViewController final : public QZBaseViewController {
public:
    const std::shared_ptr<DeveloperDepartmentTable>& table() const { return m_table; }

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<DeveloperDepartmentTable> m_table;
};
