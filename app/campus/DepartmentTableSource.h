#pragma once

#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DepPage;

// The rows of a sub-department screen: one new cell of a named layout per department, filled by
// its reloadContent, at the height the screen gives.
class DepartmentTableSource final : public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
public:
    using RowHeight = std::function<double(const DepPage&)>;

    DepartmentTableSource(std::string layoutName, RowHeight rowHeight);

    // A table over the whole view with an empty footer, rows from deps.
    std::shared_ptr<platform::TableView> makeTable(const platform::Rect& frame);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;

    const std::vector<std::shared_ptr<DepPage>>& deps() const { return m_deps; }
    void setDeps(std::vector<std::shared_ptr<DepPage>> deps) { m_deps = std::move(deps); }

private:
    std::string m_layoutName;
    RowHeight m_rowHeight;
    std::vector<std::shared_ptr<DepPage>> m_deps;
};
