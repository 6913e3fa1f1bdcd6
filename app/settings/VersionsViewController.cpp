/*
 * Shows a fixed three-row table with captions on the left and their values on the right.
 * viewDidLoad stores the captions first and then makes the table with this object as data source
 * and delegate. The table's callbacks take the caption from m_tableData and the value from
 * detailOfRow, both looked up by the same row number.
 */
#include "app/settings/VersionsViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/settings/SettingsStyle.h"
#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/ui/Font.h"

VersionsViewController::VersionsViewController() = default;

VersionsViewController::~VersionsViewController() = default;

void VersionsViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("关于");
    // The position here is the row number that detailOfRow switches on, so a caption added or
    // moved needs its case changed too.
    m_tableData = {"当前版本：", "版权所有：", "技术支持："};
    m_tableView = SettingsStyle::groupedTable(*view(), this, this);
}

int VersionsViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
VersionsViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    static const std::string kCellId = "cellID";
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        // Fonts, colour and alignment are set only on a new cell, since a reused one keeps them.
        // The two texts differ by row and are set below for both.
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
        cell->textLabel()->setFont(platform::Font::systemFont(16));
        cell->detailTextLabel()->setFont(platform::Font::systemFont(16));
        cell->detailTextLabel()->setTextColor(platform::Color::fromRGB(127, 127, 127));
        cell->detailTextLabel()->setTextAlignment(platform::TextAlignment::Center);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    const auto row = rowIndex(indexPath);
    // A row past the captions gets an empty text, so a reused cell does not show its former row's
    // caption.
    cell->textLabel()->setText(row < m_tableData.size() ? m_tableData[row] : "");
    cell->detailTextLabel()->setText(detailOfRow(indexPath.row));
    return cell;
}

std::string VersionsViewController::detailOfRow(int row) const {
    const auto& settings = platform::Configuration::shared();
    switch (row) {
    case 0:
        return platform::Bundle::mainBundle().shortVersion();
    case 1:
        return settings.aboutCopyright;
    case 2:
        return settings.aboutSupport;
    default:
        return {};
    }
}

double VersionsViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 18;
}

double VersionsViewController::heightForFooterInSection(platform::TableView&, int) {
    return 1;
}

void VersionsViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
