/*
 * Feeds fixed, empty rows to the tables that serve as form backgrounds. makeTable() registers this
 * object as both data source and delegate, and the table then asks it for counts, heights and
 * cells. The table is given this object's address, so the source must stay in place while the
 * table uses it.
 */
#include "app/account/FormTableSource.h"

#include "PXLibrary/TableFactory.h"
#include "platform/ui/TableViewCell.h"

namespace {
constexpr const char* kCellId = "cellID";
}

FormTableSource::FormTableSource(std::vector<Section> sections) : m_sections(std::move(sections)) {}

std::shared_ptr<platform::TableView>
FormTableSource::makeTable(const platform::Rect& frame, const std::string& name, double rowHeight) {
    auto table =
        TableFactory::make({.frame = frame, .dataSource = this, .delegate = this, .name = name});
    table->setRowHeight(rowHeight);
    table->setScrollEnabled(false);
    table->setAllowsSelection(false);
    return table;
}

int FormTableSource::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_sections.size());
}

int FormTableSource::numberOfRowsInSection(platform::TableView&, int section) {
    // An index outside the list gives no rows instead of reading past the vector.
    if (section < 0 || section >= static_cast<int>(m_sections.size()))
        return 0;
    return m_sections[static_cast<std::size_t>(section)].rows;
}

std::shared_ptr<platform::TableViewCell>
FormTableSource::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath) {
    // Every row is the same blank cell, so the index path is ignored and a reused cell needs no
    // reset.
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellId);
    return cell;
}

double FormTableSource::heightForHeaderInSection(platform::TableView&, int section) {
    // With the sections {1, 10} and {2, 40}, section 1 gives 40 and section 2 gives 0.
    if (section < 0 || section >= static_cast<int>(m_sections.size()))
        return 0;
    return m_sections[static_cast<std::size_t>(section)].headerHeight;
}
