/*
 * Builds a one-line table row in code and fills it from a department. The layout name serves both
 * as the cell's identifier and as the key it is registered under, so the two cannot drift apart.
 */
#include "app/campus/YellowPageCell.h"

#include "app/campus/CampusLayouts.h"
#include "app/model/DepPage.h"
#include "platform/ui/Label.h"

using namespace platform;

YellowPageCell::YellowPageCell() : PXTableCell(TableViewCellStyle::Default, kLayoutName) {
    setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    const auto add = [this](const char* outlet, const Rect& frame) {
        auto label = std::make_shared<Label>(frame);
        label->setName(outlet);
        label->setFont(Font::systemFont(15));
        contentView()->addSubview(label);
        return label;
    };
    m_name = add("name", {12, 11, 260, 22});
    // This label and the next start with zero width and height, and reloading a row fills in only
    // the name.
    m_tel = add("tel", {12, 0, 0, 0});
    m_address = add("address", {12, 0, 0, 0});
}

void YellowPageCell::registerLayout() {
    CampusLayouts::addCell<YellowPageCell>(kLayoutName);
}

void YellowPageCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    PXTableCell::reloadContent(bean);
    if (const auto department = std::dynamic_pointer_cast<DepPage>(bean))
        m_name->setText(department->name());
}
