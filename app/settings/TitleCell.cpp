/*
 * Supplies title rows for table views, reusing a cell when the table has one to give and making
 * one otherwise.
 */
#include "app/settings/TitleCell.h"

std::shared_ptr<platform::TableViewCell>
TitleCell::dequeue(platform::TableView& tableView, const std::string& title,
                   platform::TableViewCellAccessoryType accessory) {
    static const std::string kCellId = "cellId";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellId);
    // Title and accessory are set on every call, since a reused cell still carries those of its
    // previous row.
    cell->textLabel()->setText(title);
    cell->setAccessoryType(accessory);
    return cell;
}
