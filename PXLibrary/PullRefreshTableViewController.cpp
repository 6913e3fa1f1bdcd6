/*
 * Runs the loading cycle of a paged table. A pull view reports a completed pull, refresh or more
 * marks the load as running and hides the opposite band, and networkFinished or networkFailed
 * later closes the band and clears the marks. The base versions of refresh and more send no
 * request themselves; they only set the state that an override can build on. m_refreshType
 * remembers which load began last, and so which band the reply closes.
 */
#include "PXLibrary/PullRefreshTableViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "platform/Clock.h"

#include <nlohmann/json.hpp>

using namespace platform;

PullRefreshTableViewController::PullRefreshTableViewController() = default;

PullRefreshTableViewController::~PullRefreshTableViewController() = default;

std::shared_ptr<TableView> PullRefreshTableViewController::tableView() {
    // Called for its effect: the first view() runs loadView, which creates m_tableView.
    view();
    return m_tableView;
}

// The base view is loaded first because its frame sizes the table; the table then takes its place
// as the screen's view.
void PullRefreshTableViewController::loadView() {
    ViewController::loadView();
    m_tableView = std::make_shared<TableView>(view()->frame());
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAlwaysBounceVertical(true);
    setView(m_tableView);
}

void PullRefreshTableViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    m_richViewCache.clear();
    m_page = 1;
    m_hasData = false;
    m_moreable = true;
    m_reloadable = true;
    const double height = m_tableView->bounds().height;
    const double width = view()->frame().width;
    if (!m_refreshHeaderView) {
        // As tall as the table and wholly above its content, so it comes into sight only when the
        // content is pulled down.
        m_refreshHeaderView =
            std::make_shared<RefreshTableHeaderView>(Rect{0, -height, width, height});
        m_refreshHeaderView->setDelegate(this);
        m_tableView->addSubview(m_refreshHeaderView);
    }
    if (!m_refreshFooterView) {
        m_refreshFooterView =
            std::make_shared<LoadMoreTableFooterView>(Rect{0, height, width, height});
        m_refreshFooterView->setDelegate(this);
        m_tableView->addSubview(m_refreshFooterView);
    }
    // Has to follow setDelegate: the header gets its date from the delegate and leaves the line
    // empty without one.
    m_refreshHeaderView->refreshLastUpdatedDate();
    m_refreshFooterView->refreshLastUpdatedDate();
}

void PullRefreshTableViewController::appear() {
    if (m_hasData)
        return;
    refresh();
    // Set whatever refresh() returned and before any reply, so it means that the first refresh was
    // asked for, not that rows arrived.
    m_hasData = true;
}

bool PullRefreshTableViewController::refreshManually() {
    return refreshManually(0);
}

bool PullRefreshTableViewController::refreshManually(float inset) {
    // startLoading only opens the band and never calls the delegate, so the load is begun here;
    // when it is refused the band stays closed.
    if (!refresh())
        return false;
    if (m_refreshHeaderView && m_tableView)
        m_refreshHeaderView->startLoading(*m_tableView, inset);
    return true;
}

bool PullRefreshTableViewController::refresh() {
    if (m_reloading || m_moreing)
        return false;
    m_reloading = true;
    m_page = 1;
    m_refreshType = kRefresh;
    // Keeps the footer from starting a load-more while the page count is back at 1.
    disableMore();
    return true;
}

bool PullRefreshTableViewController::more() {
    if (m_moreing)
        return false;
    m_moreing = true;
    m_refreshType = kMore;
    disableReload();
    return true;
}

std::size_t PullRefreshTableViewController::replyItemCount(const NetworkHeader& header) const {
    // Beans take precedence even when their list is empty; the JSON is looked at only when there
    // are none. The pointer form of any_cast gives null for another type instead of throwing.
    if (const auto beans = header.dataBeans())
        return beans->size();
    if (const auto* json = std::any_cast<nlohmann::json>(&header.data()); json && json->is_array())
        return json->size();
    return 0;
}

void PullRefreshTableViewController::endLoading() {
    if (m_refreshType == kMore)
        doneMoreingTableViewData();
    else if (m_refreshType == kRefresh)
        doneLoadingTableViewData();
}

void PullRefreshTableViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Undoes the disableReload of a load-more; after a refresh it changes nothing.
    enableReload();
    if (m_tableView)
        m_tableView->reloadData();
    endLoading();
    // From here m_page is the next page to load. The reply to page 98 makes it 99 and more stays
    // possible; the reply to page 99 makes it 100, kLastPage, and paging stops.
    ++m_page;
    if (m_page < kLastPage)
        enableMore();
    else
        disableMore();
    // Overrides the choice above: with a page size of 20, a reply of 20 rows keeps the footer and
    // one of 19 hides it. A missing header counts as a short page.
    if (!header || replyItemCount(*header) < pageSize())
        disableMore();
    // view() would load the screen on first use, so the check keeps a reply from doing that.
    if (isViewLoaded())
        view()->setUserInteractionEnabled(true);
    // endLoading clears only the flag of the latest load type; both are cleared here so that
    // neither blocks the next load.
    m_reloading = false;
    m_moreing = false;
}

// m_page is not advanced, so after a failed load-more it still names the page that did not arrive.
void PullRefreshTableViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    enableReload();
    endLoading();
    if (isViewLoaded())
        view()->setUserInteractionEnabled(true);
    m_reloading = false;
    m_moreing = false;
}

void PullRefreshTableViewController::enableMore() {
    m_moreable = true;
    if (m_refreshFooterView)
        m_refreshFooterView->setHidden(false);
}

void PullRefreshTableViewController::disableMore() {
    m_moreable = false;
    if (m_refreshFooterView)
        m_refreshFooterView->setHidden(true);
}

void PullRefreshTableViewController::enableReload() {
    m_reloadable = true;
    if (m_refreshHeaderView)
        m_refreshHeaderView->setHidden(false);
}

void PullRefreshTableViewController::disableReload() {
    m_reloadable = false;
    if (m_refreshHeaderView)
        m_refreshHeaderView->setHidden(true);
}

int PullRefreshTableViewController::numberOfRowsInSection(TableView&, int) {
    return 0;
}

// Fits only the zero rows reported above; a subclass that reports rows has to supply their cells
// too.
std::shared_ptr<TableViewCell> PullRefreshTableViewController::cellForRowAtIndexPath(TableView&,
                                                                                     IndexPath) {
    return nullptr;
}

double PullRefreshTableViewController::heightForRowAtIndexPath(TableView&, IndexPath) {
    return 0;
}

void PullRefreshTableViewController::reloadTableViewDataSource() {
    refresh();
}

void PullRefreshTableViewController::moreTableViewDataSource() {
    more();
}

void PullRefreshTableViewController::doneLoadingTableViewData(bool animated) {
    m_reloading = false;
    if (m_refreshHeaderView && m_tableView)
        m_refreshHeaderView->finishLoading(*m_tableView, animated);
}

void PullRefreshTableViewController::doneMoreingTableViewData(bool animated) {
    m_moreing = false;
    if (m_refreshFooterView && m_tableView)
        m_refreshFooterView->finishLoading(*m_tableView, animated);
}

// A band that is disabled or already loading hears no scrolling, so an open band keeps its size
// until the load ends.
void PullRefreshTableViewController::scrollViewDidScroll(ScrollView& scrollView) {
    if (m_reloadable && !m_reloading && m_refreshHeaderView)
        m_refreshHeaderView->scrollViewDidScroll(scrollView);
    if (m_moreable && !m_moreing && m_refreshFooterView)
        m_refreshFooterView->scrollViewDidScroll(scrollView);
}

void PullRefreshTableViewController::scrollViewDidEndDragging(ScrollView& scrollView, bool) {
    if (m_reloadable && !m_reloading && m_refreshHeaderView)
        m_refreshHeaderView->scrollViewDidEndDragging(scrollView);
    if (m_moreable && !m_moreing && m_refreshFooterView)
        m_refreshFooterView->scrollViewDidEndDragging(scrollView);
}

void PullRefreshTableViewController::pullRefreshViewDidTrigger(PullRefreshView& view) {
    // Any view other than the header is taken for the footer.
    if (&view == m_refreshHeaderView.get())
        reloadTableViewDataSource();
    else
        moreTableViewDataSource();
}

bool PullRefreshTableViewController::pullRefreshViewIsLoading(PullRefreshView& view) {
    return &view == m_refreshHeaderView.get() ? m_reloading : m_moreing;
}

std::optional<double> PullRefreshTableViewController::pullRefreshViewLastUpdated(PullRefreshView&) {
    return platform::Clock::now();
}
