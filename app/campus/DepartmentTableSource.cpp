/*
 * Feeds a table from m_deps, which gives the row count, the cells and the heights. The table made
 * here gets this object as data source and delegate, so the object must outlive its use by the
 * table.
 */
#include "app/campus/DepartmentTableSource.h"

#include "PXLibrary/PXTableCell.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/model/DepPage.h"
#include "platform/ui/LayoutFactory.h"

using namespace platform;

DepartmentTableSource::DepartmentTableSource(std::string layoutName, RowHeight rowHeight)
    : m_layoutName(std::move(layoutName)), m_rowHeight(std::move(rowHeight)) {}

std::shared_ptr<TableView> DepartmentTableSource::makeTable(const Rect& frame) {
    return TableFactory::make({.frame = frame,
                               .dataSource = this,
                               .delegate = this,
                               .flexible = true,
                               .noEmptyRows = true});
}

int DepartmentTableSource::numberOfRowsInSection(TableView&, int) {
    return static_cast<int>(m_deps.size());
}

std::shared_ptr<TableViewCell> DepartmentTableSource::cellForRowAtIndexPath(TableView&,
                                                                            IndexPath indexPath) {
    const auto dep = recordAt(m_deps, indexPath);
    if (!dep)
        return nullptr;
    // The layout is loaded anew for each row, and the first view in it that is a PXTableCell is
    // filled and returned.
    for (const auto& view : LayoutFactory::load(m_layoutName, nullptr))
        if (auto cell = std::dynamic_pointer_cast<PXTableCell>(view)) {
            cell->reloadContent(dep);
            return cell;
        }
    return nullptr;
}

double DepartmentTableSource::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
    const auto dep = recordAt(m_deps, indexPath);
    // The height function takes a reference, so it is asked only when the row has a department.
    return dep ? m_rowHeight(*dep) : 0;
}
