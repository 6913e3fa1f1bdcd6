/*
 * Shows two tabs of meetings and loads them page by page. Choosing a tab empties its list, shows
 * it and sends a request; the reply arrives in networkFinished, where its type decides which list
 * is filled. The day and ids at the end of that list then become the position for the next page.
 * Both tabs share this position and one request tracker, and a reply that is not current is
 * ignored.
 */
#include "app/teaching/MeetingViewController.h"

#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/api/ReqType.h"
#include "app/model/Meeting.h"
#include "app/teaching/ButtonStrip.h"
#include "app/teaching/CampusTime.h"
#include "app/teaching/MeetDetialVC.h"
#include "app/teaching/MeetingList.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kTabsHeight = 40;
// These strings serve both as request argument and as the detail screen's type, where "now" is
// compared literally to recognise an upcoming meeting.
constexpr const char* kTypeNow = "now";
constexpr const char* kTypeHistory = "history";

} // namespace

MeetingViewController::MeetingViewController() = default;

MeetingViewController::~MeetingViewController() = default;

void MeetingViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("会议日程");
    const auto bounds = view()->bounds();
    // The button index is compared with Tab, so the items must stand in the order of the enum: 0
    // is Now, 1 is History.
    m_tabs = std::make_unique<ButtonStrip>(
        platform::Rect{0, 0, bounds.width, kTabsHeight},
        std::vector<ButtonStrip::Item>{{.name = "nowBtn", .title = "近期会议"},
                                       {.name = "hisBtn", .title = "历史会议"}},
        [this](int index) { index == Now ? now() : history(); });
    view()->addSubview(m_tabs->view());

    m_noDataLabel =
        std::make_shared<platform::Label>(platform::Rect{0, kTabsHeight + 60, bounds.width, 30});
    m_noDataLabel->setName("noDataLabel");
    m_noDataLabel->setText("暂无会议信息");
    m_noDataLabel->setTextColor(platform::Color::grayColor());
    m_noDataLabel->setFont(platform::Font::systemFont(15));
    m_noDataLabel->setTextAlignment(platform::TextAlignment::Center);

    const platform::Rect listFrame{0, kTabsHeight, bounds.width, bounds.height - kTabsHeight};
    // The tab is captured by value, so a meeting opened from a list carries the type of that list
    // whichever tab is selected.
    auto handlers = [this](Tab tab) {
        return MeetingList::Handlers{
            .pulls = {.refresh = [this] { refreshTable(); },
                      .more = [this] { loadMoreDataToTable(); }},
            .open = [this, tab](const std::shared_ptr<Meeting>& meeting) { open(meeting, tab); },
            .rowShown = [this] { m_noDataLabel->setHidden(true); },
        };
    };
    m_nowList = std::make_unique<MeetingList>("tableView", listFrame, handlers(Now));
    m_historyList = std::make_unique<MeetingList>("meetingTableView", listFrame, handlers(History));
    view()->addSubview(m_nowList->tableView());
    view()->addSubview(m_historyList->tableView());
    // Added after both tables so that it lies above them. It stays visible until a row is
    // displayed or a reply with meetings hides it.
    view()->addSubview(m_noDataLabel);
    m_noDataLabel->setHidden(false);
    // Comes last because it uses the tabs and both lists, which must exist by then.
    now();
}

MeetingViewController::Tab MeetingViewController::selectedTab() const {
    return m_tabs->selectedIndex() == History ? History : Now;
}

MeetingList& MeetingViewController::selectedList() const {
    return selectedTab() == Now ? *m_nowList : *m_historyList;
}

void MeetingViewController::showTab(Tab tab) {
    m_tabs->select(tab);
    // The other tab's pending page is dropped: its indicators end here.
    m_nowList->stopIndicators();
    m_historyList->stopIndicators();
    list(tab).tableView()->setHidden(false);
    list(tab == Now ? History : Now).tableView()->setHidden(true);
    list(tab).tableView()->reloadData();
}

void MeetingViewController::now() {
    // Emptied before showTab reloads the table, so rows from an earlier visit do not stand there
    // while the request runs.
    m_nowList->clear();
    showTab(Now);
    firstRequst();
}

void MeetingViewController::history() {
    m_historyList->clear();
    showTab(History);
    // Two empty strings mean that no position is passed, so the load does not continue from an
    // earlier page.
    moreRequst("", "");
}

void MeetingViewController::firstRequst() {
    m_page.track(gNetworkManager().moreMeetingDate("", "", kTypeNow, this));
    showWaitProgress();
}

void MeetingViewController::moreRequst(const std::string& more, const std::string& idArr) {
    m_page.track(gNetworkManager().meetingDate(more, idArr, this));
    showWaitProgress();
}

void MeetingViewController::firstRefresh() {
    // Shows no wait progress, unlike the other loads of this screen.
    m_page.track(gNetworkManager().meetingDate("", this));
}

void MeetingViewController::refreshTable() {
    // Neither branch empties the list, so the old rows stay until a reply with meetings replaces
    // them.
    if (selectedTab() == History)
        moreRequst("", "");
    else
        firstRefresh();
}

void MeetingViewController::loadMoreDataToTable() {
    // Continues from the position that getMoreTagAndIdArr stored after the last reply with
    // meetings.
    m_page.track(gNetworkManager().moreMeetingDate(
        m_moreTag, m_searchStr, selectedTab() == Now ? kTypeNow : kTypeHistory, this));
    showWaitProgress();
}

// Takes the whole list rather than the newest page, because meetings of the last day may have come
// in several pages. With ids 7 on the 4th and 8 and 9 on the 5th, the tag becomes the 5th and the
// id list "8,9".
void MeetingViewController::getMoreTagAndIdArr(
    const std::vector<std::shared_ptr<Meeting>>& meetings) {
    // Without a last meeting there is no day to continue from, so the previous position is kept.
    if (meetings.empty() || !meetings.back())
        return;
    m_moreTag = CampusTime::dayOfMillis(meetings.back()->holdDate());
    std::string ids;
    for (const auto& meeting : meetings) {
        // Days are compared as text, so meetings at different hours of the same day match.
        if (!meeting || CampusTime::dayOfMillis(meeting->holdDate()) != m_moreTag)
            continue;
        if (!ids.empty())
            ids += ",";
        ids += meeting->meetingId();
    }
    m_searchStr = ids;
}

void MeetingViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Returns before the progress is hidden, so a late reply to an older request does not end the
    // wait for the newer one.
    if (!header || !m_page.isCurrent(*header))
        return;
    hideWaitProgress();
    const auto* meetings = header->dataList<Meeting>();
    // A missing list and an empty one are treated alike.
    const bool some = meetings && !meetings->empty();
    switch (reqTypeOf(*header)) {
    case ReqType::FirstMeetings:
        if (some) {
            m_noDataLabel->setHidden(true);
            m_nowList->setMeetings(*meetings);
            getMoreTagAndIdArr(m_nowList->meetings());
        }
        m_nowList->endLoading();
        break;
    case ReqType::Meetings:
        if (some) {
            m_noDataLabel->setHidden(true);
            m_historyList->setMeetings(*meetings);
            getMoreTagAndIdArr(m_historyList->meetings());
        } else {
            m_noDataLabel->setHidden(false);
        }
        selectedList().endLoading();
        break;
    case ReqType::MoreMeetings:
        if (some) {
            // Appended first, so that the position below is worked out from the old and new
            // meetings together.
            selectedList().append(*meetings);
            getMoreTagAndIdArr(selectedList().meetings());
        } else {
            Dialog::simpleToast("已加载全部！");
        }
        // Runs for an empty page too, otherwise the pull's indicator would go on.
        selectedList().endLoading();
        break;
    default:
        break;
    }
}

void MeetingViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    if (!header || !m_page.isCurrent(*header))
        return;
    hideWaitProgress();
    // Shown before the reload on purpose of order: if the list still has rows, displaying them
    // hides the label again through rowShown.
    m_noDataLabel->setHidden(false);
    selectedList().endLoading();
}

void MeetingViewController::open(const std::shared_ptr<Meeting>& meeting, Tab tab) {
    auto detail = std::make_shared<MeetDetialVC>();
    // Meeting and type are set before the push, so the detail screen has both when it appears.
    // Without a navigation controller nothing is pushed and the detail is released on return.
    detail->setMeetingData(meeting);
    detail->setMeetingType(tab == Now ? kTypeNow : kTypeHistory);
    if (auto* navigation = navigationController())
        navigation->pushViewController(detail, true);
}
