/*
 * Runs the table of one meeting tab as its data source and delegate. Taps and displayed rows go
 * out through the handlers, while scroll events go to the bands that work the pulls. setMeetings,
 * append and clear change only the records, so the table must be reloaded afterwards, by
 * endLoading or by the owner.
 */
#include "app/teaching/MeetingList.h"

#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "app/model/Meeting.h"
#include "app/teaching/MeetingCell.h"

MeetingList::MeetingList(const std::string& name, const platform::Rect& frame, Handlers handlers)
    : m_handlers(std::move(handlers)) {
    // The table is given this object itself, so the list has to stay at its address while the
    // table is in use.
    m_tableView = TableFactory::make({.frame = frame,
                                      .dataSource = this,
                                      .delegate = this,
                                      .name = name,
                                      .flexible = true,
                                      .noEmptyRows = true});
    m_tableView->setRowHeight(70);
    m_tableView->setAlwaysBounceVertical(true);
    // The pull actions are moved out of m_handlers, so only open and rowShown may be used from it
    // afterwards.
    m_bands = std::make_unique<PullRefreshBands>(m_tableView, std::move(m_handlers.pulls));
}

MeetingList::~MeetingList() = default;

void MeetingList::setMeetings(std::vector<std::shared_ptr<Meeting>> meetings) {
    m_meetings = std::move(meetings);
}

void MeetingList::append(const std::vector<std::shared_ptr<Meeting>>& meetings) {
    // New meetings go behind the present ones, and nothing here filters duplicates.
    m_meetings.insert(m_meetings.end(), meetings.begin(), meetings.end());
}

void MeetingList::clear() {
    m_meetings.clear();
}

void MeetingList::endLoading() {
    m_bands->stamp();
    m_bands->finish();
    m_tableView->reloadData();
}

void MeetingList::stopIndicators() {
    m_bands->cancel();
}

int MeetingList::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_meetings.size());
}

std::shared_ptr<platform::TableViewCell>
MeetingList::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = reusableCell<MeetingCell>(tableView);
    if (const auto meeting = recordAt(m_meetings, indexPath))
        cell->showMeeting(*meeting);
    // The handler is optional, and calling an empty std::function would throw.
    if (m_handlers.rowShown)
        m_handlers.rowShown();
    return cell;
}

void MeetingList::didSelectRowAtIndexPath(platform::TableView& tableView,
                                          platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto meeting = recordAt(m_meetings, indexPath); meeting && m_handlers.open)
        m_handlers.open(meeting);
}

void MeetingList::scrollViewDidScroll(platform::ScrollView& scrollView) {
    m_bands->scrollViewDidScroll(scrollView);
}

void MeetingList::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    m_bands->scrollViewDidEndDragging(scrollView);
}
