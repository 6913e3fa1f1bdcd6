/*
 * Shows a fixed list of units and reports the tapped one. The table is built over the whole view
 * with this object as data source and delegate, and a tap is stored and then posted as a
 * notification.
 */
#include "Oscava/fees/UnitNumberType.h"

#include "Oscava/entry/CellParts.h"
#include "Oscava/fees/FeeNotifications.h"
#include "PXLibrary/TableFactory.h"
#include "platform/NotificationCenter.h"

namespace oscava {
namespace {
constexpr const char* kCell = "cell";
} // namespace

void UnitNumberType::viewDidLoad() {
    auto& root = *view();
    root.setBackgroundColor(platform::Color::blackColor());
    m_tableView = TableFactory::make({.frame = root.bounds(),
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "unitTableView",
                                      .flexible = true,
                                      .parent = &root});
}

int UnitNumberType::numberOfRowsInSection(platform::TableView&, int) {
    return kRows;
}

std::shared_ptr<platform::TableViewCell>
UnitNumberType::cellForRowAtIndexPath(platform::TableView& tableView,
                                      platform::IndexPath indexPath) {
    auto cell = CellParts::plainCell(tableView, kCell, platform::TableViewCellStyle::Subtitle);
    // Row 0 stands for no unit, so the other row numbers equal their unit numbers: row 3 reads "
    // 3单元".
    cell->textLabel()->setText(indexPath.row == 0 ? "  无单元"
                                                  : "  " + std::to_string(indexPath.row) + "单元");
    return cell;
}

double UnitNumberType::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    // Five rows of a sixth each fill 5/6 of the view, so the list fits without scrolling.
    return view()->bounds().height / 6;
}

void UnitNumberType::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) {
    if (indexPath.row < 0 || indexPath.row >= kRows)
        return;
    // Stored before posting, so an observer that reads unitBuild sees the new value. Row 0 gives
    // "0", not empty text.
    m_unitBuild = std::to_string(indexPath.row);
    platform::NotificationCenter::defaultCenter().post(FeeNotifications::kUnitTapped, m_unitBuild);
}

} // namespace oscava
