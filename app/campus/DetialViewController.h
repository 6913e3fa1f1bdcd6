/*
 * Declares a screen that owns the source of its table and passes the departments straight to it.
 */
#pragma once

#include "app/campus/DepartmentTableSource.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>
#include <vector>

// The sub-departments of a yellow-book department with their numbers to dial.
class DetialViewController final : public platform::ViewController {
public:
    DetialViewController();

    void backAction();

    const std::vector<std::shared_ptr<DepPage>>& deps() const { return m_rows.deps(); }
    void setDeps(std::vector<std::shared_ptr<DepPage>> deps) { m_rows.setDeps(std::move(deps)); }
    const std::string& titleStr() const { return m_titleStr; }
    // The title is read once, in viewDidLoad, so it has to be set before the view loads.
    void setTitleStr(const std::string& title) { m_titleStr = title; }
    const std::shared_ptr<platform::TableView>& detialTableView() const {
        return m_detialTableView;
    }

protected:
    void viewDidLoad() override;

private:
    // Declared before the table, so it is destroyed after this screen has let go of the table.
    DepartmentTableSource m_rows;
    std::string m_titleStr;
    std::shared_ptr<platform::TableView> m_detialTableView;
};
