/*
 * Wraps a department row source in a screen with a title and a back button. The departments live
 * in the row source and not in the controller, so the table and the accessor read the same list.
 */
#pragma once

#include "app/base/CVBaseViewController.h"
#include "app/campus/DepartmentTableSource.h"

#include <memory>
#include <string>
#include <vector>

// The sub-departments of a yellow-pages department, 100 points a row, with a call button per
// number.
class YellowPageDetailViewController final : public CVBaseViewController {
public:
    YellowPageDetailViewController();

    void backAction();

    const std::vector<std::shared_ptr<DepPage>>& deps() const { return m_rows.deps(); }
    void setDeps(std::vector<std::shared_ptr<DepPage>> deps) { m_rows.setDeps(std::move(deps)); }
    const std::string& titleStr() const { return m_titleStr; }
    // The title is applied once, in viewDidLoad, so set it before the view loads.
    void setTitleStr(const std::string& title) { m_titleStr = title; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

protected:
    void viewDidLoad() override;

private:
    DepartmentTableSource m_rows;
    std::string m_titleStr;
    std::shared_ptr<platform::TableView> m_tableView;
};
