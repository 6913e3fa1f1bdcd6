/*
 * Shows a growing list of choices and passes a tapped one to the subclass. The subclass loads the
 * entries and hands them to addChoices, which appends and reloads; a tap comes back through
 * didChoose with the row and its entry.
 */
#include "app/settings/ChoiceListViewController.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/settings/TitleCell.h"

ChoiceListViewController::ChoiceListViewController() = default;

ChoiceListViewController::~ChoiceListViewController() = default;

void ChoiceListViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    // The table is created here, so a subclass must call this viewDidLoad before anything can
    // reach addChoices, which uses the table unconditionally.
    m_tableView = TableFactory::makeScreenList(*view(), view()->bounds(), this, this);
}

void ChoiceListViewController::addChoices(const std::vector<Choice>& choices) {
    // Appends and keeps duplicates: three entries followed by two more give five rows, with the
    // first three in place.
    m_choices.insert(m_choices.end(), choices.begin(), choices.end());
    m_tableView->reloadData();
}

int ChoiceListViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_choices.size());
}

std::shared_ptr<platform::TableViewCell>
ChoiceListViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                platform::IndexPath indexPath) {
    const auto row = rowIndex(indexPath);
    return TitleCell::dequeue(tableView, row < m_choices.size() ? m_choices[row].name : "",
                              platform::TableViewCellAccessoryType::None);
}

double ChoiceListViewController::heightForFooterInSection(platform::TableView&, int) {
    return 1;
}

void ChoiceListViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                       platform::IndexPath indexPath) {
    // Deselected first, because didChoose may take the user off this screen.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    // A tap on a row the list does not have is dropped, so didChoose can count on a valid entry.
    if (row < m_choices.size())
        didChoose(row, m_choices[row]);
}
