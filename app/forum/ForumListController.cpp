/*
 * Runs the paging cycle of a forum list. A refresh or load-more marks its band and goes through
 * sendPage, which lets the derived class send the request and tracks the header it returns. The
 * reply is matched against that header: a page reply moves the paging state and ends the bands,
 * and other replies go to the derived class's hooks. The bands are made in viewDidLoad, so a
 * refresh or load-more needs the view loaded first.
 */
#include "app/forum/ForumListController.h"

#include "PXLibrary/TableFactory.h"
#include "app/base/PullRefreshBands.h"

#include <utility>

ForumListController::ForumListController() = default;

ForumListController::~ForumListController() = default;

platform::Rect ForumListController::tableFrame() {
    return view()->bounds();
}

void ForumListController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    m_tableView = TableFactory::makeScreenList(*view(), tableFrame(), this, this);
    m_tableView->setAlwaysBounceVertical(true);

    // Left empty for a list without further pages, so the bands get no load-more action.
    std::function<void()> more;
    if (pagesMore())
        more = [this] { loadMoreDataToTable(); };
    m_bands = std::make_unique<PullRefreshBands>(
        m_tableView,
        PullRefreshBands::Actions{.refresh = [this] { refreshTable(); }, .more = std::move(more)});
}

void ForumListController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    if (m_bands->isRefreshing() || !refreshesOnAppear())
        return;
    m_bands->showRefreshing();
    refreshTable();
}

bool ForumListController::isRefreshing() const {
    // The null test lets this be asked before viewDidLoad has made the bands.
    return m_bands && m_bands->isRefreshing();
}

bool ForumListController::isLoading() const {
    return m_bands && m_bands->isLoadingMore();
}

void ForumListController::refreshTable() {
    // The refresh itself asks page "0", so the load-more after it starts at 1.
    m_nextPage = 1;
    m_bands->markRefreshing();
    sendPage(false);
}

void ForumListController::loadMoreDataToTable() {
    m_bands->markLoadingMore();
    sendPage(true);
}

void ForumListController::sendPage(bool more) {
    const auto header =
        requestPage(more ? std::to_string(m_nextPage) : "0", more ? "loadMore" : "refresh");
    m_page.track(header);
    // Without a request no reply will come to end the band, so it is ended here and no progress is
    // shown.
    if (!header) {
        m_bands->finish();
        return;
    }
    showProgress();
}

void ForumListController::showProgress() {
    if (waitProgress())
        waitProgress()->showProgress(*this);
}

void ForumListController::hideProgress() {
    if (waitProgress())
        waitProgress()->hideProgress();
}

void ForumListController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    hideProgress();
    // Replies to requests other than the current page leave the page number and bands alone.
    if (!m_page.isCurrent(*header)) {
        otherFinished(header);
        m_tableView->reloadData();
        return;
    }
    m_page.clear();
    // Read before finish() ends the band, as this state alone tells a load-more reply from a
    // refresh reply.
    const bool more = m_bands->isLoadingMore();
    pageArrived(header, more);
    // Advanced only on a reply: if page 2 fails, the number stays 2 and the next load-more asks
    // for it again.
    if (more)
        ++m_nextPage;
    m_bands->finish();
    m_tableView->reloadData();
}

void ForumListController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    hideProgress();
    if (!header)
        return;
    if (!m_page.isCurrent(*header)) {
        otherFailed(header);
        return;
    }
    m_page.clear();
    m_bands->finish();
}

void ForumListController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    m_bands->scrollViewDidScroll(scrollView);
}

void ForumListController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    m_bands->scrollViewDidEndDragging(scrollView);
}
