#include "app/teaching/MeetingList.h"

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "app/model/Meeting.h"
#include "app/teaching/MeetingCell.h"
#include "app/teaching/TableRows.h"
#include "platform/DateFormatter.h"

MeetingList::MeetingList(const std::string& name, const platform::Rect& frame, Handlers handlers)
    : m_handlers(std::move(handlers)) {
    m_tableView = std::make_shared<platform::TableView>(frame);
    m_tableView->setName(name);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setRowHeight(70);
    m_tableView->setAlwaysBounceVertical(true);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    const double height = frame.height;
    m_refreshHeader =
        std::make_shared<RefreshTableHeaderView>(platform::Rect{0, -height, frame.width, height});
    m_loadMoreFooter =
        std::make_shared<LoadMoreTableFooterView>(platform::Rect{0, height, frame.width, height});
    for (PullRefreshView* pull : {static_cast<PullRefreshView*>(m_refreshHeader.get()),
                                  static_cast<PullRefreshView*>(m_loadMoreFooter.get())}) {
        pull->setDelegate(this);
        pull->setBackgroundColor(platform::Color::clearColor());
        m_tableView->addSubview(pull->shared_from_this());
    }
    m_refreshHeader->restyle(platform::Color::blackColor(),
                             platform::Image::named("blackArrow.png"),
                             platform::ActivityIndicatorViewStyle::Gray);
    m_loadMoreFooter->restyle(platform::Color::blackColor(),
                              platform::Image::named("blackArrowUp.png"),
                              platform::ActivityIndicatorViewStyle::Gray);
}

MeetingList::~MeetingList() = default;

void MeetingList::setMeetings(std::vector<std::shared_ptr<Meeting>> meetings) {
    m_meetings = std::move(meetings);
}

void MeetingList::append(const std::vector<std::shared_ptr<Meeting>>& meetings) {
    m_meetings.insert(m_meetings.end(), meetings.begin(), meetings.end());
}

void MeetingList::clear() {
    m_meetings.clear();
}

void MeetingList::endLoading(bool loadMore) {
    m_lastRefresh = platform::DateFormatter::now();
    m_refreshing = false;
    m_refreshHeader->finishLoading(*m_tableView);
    if (loadMore) {
        m_loading = false;
        m_loadMoreFooter->finishLoading(*m_tableView);
    }
    m_tableView->reloadData();
}

void MeetingList::stopIndicators() {
    m_refreshing = false;
    m_loading = false;
    m_refreshHeader->finishLoading(*m_tableView);
    m_loadMoreFooter->finishLoading(*m_tableView);
}

int MeetingList::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_meetings.size());
}

std::shared_ptr<platform::TableViewCell>
MeetingList::cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) {
    auto cell = reusableCell<MeetingCell>(tableView);
    if (const auto meeting = recordAt(m_meetings, indexPath))
        cell->showMeeting(*meeting);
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
    if (!m_refreshing)
        m_refreshHeader->scrollViewDidScroll(scrollView);
    if (!m_loading)
        m_loadMoreFooter->scrollViewDidScroll(scrollView);
}

void MeetingList::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    if (!m_refreshing)
        m_refreshHeader->scrollViewDidEndDragging(scrollView);
    if (!m_loading)
        m_loadMoreFooter->scrollViewDidEndDragging(scrollView);
}

void MeetingList::pullRefreshViewDidTrigger(PullRefreshView& view) {
    if (&view == m_refreshHeader.get()) {
        m_refreshing = true;
        if (m_handlers.refresh)
            m_handlers.refresh();
    } else {
        m_loading = true;
        if (m_handlers.loadMore)
            m_handlers.loadMore();
    }
}

bool MeetingList::pullRefreshViewIsLoading(PullRefreshView& view) {
    return &view == m_refreshHeader.get() ? m_refreshing : m_loading;
}

std::optional<double> MeetingList::pullRefreshViewLastUpdated(PullRefreshView&) {
    return m_lastRefresh;
}
