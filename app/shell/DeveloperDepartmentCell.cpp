/*
 * Fills a table row from a department bean, and registers a factory under kLayoutName so that a
 * table can make such rows by name.
 */
#include "app/shell/DeveloperDepartmentCell.h"

#include "app/model/DepPage.h"
#include "platform/ui/LayoutFactory.h"

using namespace platform;

DeveloperDepartmentCell::DeveloperDepartmentCell()
    : PXTableCell(TableViewCellStyle::Subtitle, kLayoutName) {}

void DeveloperDepartmentCell::registerLayout() {
    // Called on each load of the table, so a second call must change nothing.
    if (LayoutFactory::has(kLayoutName))
        return;
    LayoutFactory::add(kLayoutName, [](LayoutOwner*) {
        return std::vector<std::shared_ptr<View>>{std::make_shared<DeveloperDepartmentCell>()};
    });
}

void DeveloperDepartmentCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    // A bean of another type gets only the base class's treatment.
    if (const auto department = std::dynamic_pointer_cast<DepPage>(bean)) {
        textLabel()->setText(department->name());
        detailTextLabel()->setText(department->depDesc());
    }
}
