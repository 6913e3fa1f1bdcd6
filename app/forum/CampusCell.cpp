/*
 * Shows a club's name in the cell's standard text label and registers a factory that builds such
 * cells under kLayoutName.
 */
#include "app/forum/CampusCell.h"

#include "app/model/Campus.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFactory.h"

CampusCell::CampusCell() : PXTableCell(platform::TableViewCellStyle::Default, kLayoutName) {
    textLabel()->setName("name");
}

void CampusCell::registerLayout() {
    // Makes repeated calls harmless, as each list registers the layout when it loads.
    if (platform::LayoutFactory::has(kLayoutName))
        return;
    platform::LayoutFactory::add(kLayoutName, [](platform::LayoutOwner*) {
        return std::vector<std::shared_ptr<platform::View>>{std::make_shared<CampusCell>()};
    });
}

void CampusCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    // A bean of another type leaves the label as the base class left it.
    if (const auto campus = std::dynamic_pointer_cast<Campus>(bean))
        textLabel()->setText(campus->groupName());
}
