/*
 * Fills a grouped table from one fixed layout: sections() pairs each caption with the Duty getter
 * that supplies its value. The section count, the row counts and the cell texts all come from that
 * layout, so a field is added, moved or dropped there alone. The Duty is read only while a cell is
 * being built, and the screen also works without one, showing captions with blank values.
 */
#include "app/teaching/DutyDetialViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/model/Duty.h"
#include "platform/ui/TableViewCell.h"

#include <vector>

namespace {

constexpr const char* kCellId = "dutyDetialCellId";

// The getter is a pointer to a member function, so a row is bound to a field and not to a
// particular Duty; the object is supplied when the cell is filled.
struct Row {
    const char* label;
    const std::string& (Duty::*field)() const;
};

// The outer index is the section and the inner one the row: section 1, row 2 gives "课次" with
// Duty::kc. The table is built on the first call and kept until the program ends, so references
// into it stay valid.
const std::vector<std::vector<Row>>& sections() {
    static const std::vector<std::vector<Row>> rows{
        {{.label = "课程名称", .field = &Duty::kcmc},
         {.label = "课程代码", .field = &Duty::kcdm},
         {.label = "教师名称", .field = &Duty::jsxm}},
        {{.label = "进度内容", .field = &Duty::jdnr},
         {.label = "上课日期", .field = &Duty::rq},
         {.label = "课次", .field = &Duty::kc},
         {.label = "周次", .field = &Duty::zc}},
        {{.label = "教室类别", .field = &Duty::jslb},
         {.label = "上课地点", .field = &Duty::skdd},
         {.label = "上课节次", .field = &Duty::xqjc}},
    };
    return rows;
}

} // namespace

DutyDetialViewController::DutyDetialViewController() {
    setTitle("日程详情");
}

DutyDetialViewController::~DutyDetialViewController() = default;

void DutyDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    m_tableView = TableFactory::make({.frame = view()->bounds(),
                                      .style = platform::TableViewStyle::Grouped,
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = "tableView",
                                      .flexible = true,
                                      .parent = view().get()});
}

int DutyDetialViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(sections().size());
}

// Section 1 gives 4 rows; a negative index or one past the last section, such as 3, gives 0.
int DutyDetialViewController::numberOfRowsInSection(platform::TableView&, int section) {
    return section >= 0 && static_cast<std::size_t>(section) < sections().size()
               ? static_cast<int>(sections()[static_cast<std::size_t>(section)].size())
               : 0;
}

std::shared_ptr<platform::TableViewCell>
DutyDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value1,
                                                         kCellId);
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Both texts start empty and are written on each call, since a reused cell still carries those
    // of its former row.
    std::string label;
    std::string value;
    const auto section = sectionIndex(indexPath);
    const auto row = rowIndex(indexPath);
    if (section < sections().size() && row < sections()[section].size()) {
        const Row& entry = sections()[section][row];
        label = entry.label;
        if (m_dutyDetial)
            value = ((*m_dutyDetial).*entry.field)();
    }
    cell->textLabel()->setText(label);
    cell->detailTextLabel()->setText(value);
    return cell;
}

double DutyDetialViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 20;
}

double DutyDetialViewController::heightForFooterInSection(platform::TableView&, int) {
    return 0;
}
