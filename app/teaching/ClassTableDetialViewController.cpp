/*
 * Lists the facts of one lesson as title and value rows. The table kRows drives everything:
 * viewDidLoad copies its titles, and valueOfRow calls the getter stored beside each title. Cell
 * text and row height both go through valueOfRow, so they agree on the value. The lesson may be
 * set before or after the view loads.
 */
#include "app/teaching/ClassTableDetialViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/model/ClassTable.h"
#include "app/ui/ValueRowHeight.h"
#include "platform/ui/TableViewCell.h"

namespace {

constexpr const char* kCellId = "detialCellId";
constexpr double kValueFont = 15;

// Pairs a title with a pointer to the ClassTable getter that supplies its value, so a new fact
// needs only one more entry in kRows.
struct Row {
    const char* title;
    const std::string& (ClassTable::*value)() const;
};

// The order here is the order on the screen, and the row index selects the entry.
constexpr Row kRows[] = {
    {.title = "名称", .value = &ClassTable::courseName},
    {.title = "时间", .value = &ClassTable::attendClassTime},
    {.title = "地点", .value = &ClassTable::attendClassPlace},
    {.title = "教室", .value = &ClassTable::className},
    {.title = "老师", .value = &ClassTable::teacherName},
    {.title = "节次", .value = &ClassTable::attendClassNode},
    {.title = "教学周", .value = &ClassTable::teachWeek},
    {.title = "教学内容", .value = &ClassTable::teachContent},
};

} // namespace

ClassTableDetialViewController::ClassTableDetialViewController() {
    setTitle("课程信息");
}

ClassTableDetialViewController::~ClassTableDetialViewController() = default;

void ClassTableDetialViewController::setDetialClassTable(std::shared_ptr<ClassTable> lesson) {
    m_detialClassTable = std::move(lesson);
    // Before viewDidLoad there is no table yet; the lesson is then picked up when the table first
    // asks for its rows.
    if (m_tableView)
        m_tableView->reloadData();
}

void ClassTableDetialViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    // The titles are filled in before the table is made, so they are ready when it asks for cells.
    for (const Row& row : kRows)
        m_titleArr.emplace_back(row.title);
    m_tableView = TableFactory::makeScreenList(*view(), view()->bounds(), this, this);
}

// Without a lesson, or for a row outside kRows, the value is empty; the screen then still shows
// its titles.
std::string ClassTableDetialViewController::valueOfRow(int row) const {
    if (!m_detialClassTable || row < 0 || row >= static_cast<int>(std::size(kRows)))
        return {};
    // Calls the stored getter on the lesson: row 2 runs attendClassPlace and returns the place.
    return ((*m_detialClassTable).*kRows[row].value)();
}

int ClassTableDetialViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(std::size(kRows));
}

std::shared_ptr<platform::TableViewCell>
ClassTableDetialViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Value2,
                                                         kCellId);
    const auto row = rowIndex(indexPath);
    cell->textLabel()->setText(row < m_titleArr.size() ? m_titleArr[row] : std::string());
    cell->textLabel()->setFont(platform::Font::systemFont(16));
    cell->detailTextLabel()->setText(valueOfRow(indexPath.row));
    cell->detailTextLabel()->setFont(platform::Font::systemFont(kValueFont));
    // Zero lines means no limit, so a long value such as the teaching content wraps instead of
    // being cut off.
    cell->detailTextLabel()->setNumberOfLines(0);
    cell->detailTextLabel()->setTextAlignment(platform::TextAlignment::Left);
    return cell;
}

double ClassTableDetialViewController::heightForRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath indexPath) {
    // Measures with the same font size the cell uses; if the two differed, wrapped text would no
    // longer fit its row.
    return ValueRowHeight::of(valueOfRow(indexPath.row), kValueFont, 40);
}

void ClassTableDetialViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                             platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
}
