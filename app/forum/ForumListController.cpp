#include "app/forum/ForumListController.h"

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "app/Dialog.h"
#include "platform/DateFormatter.h"
#include "platform/ui/ActivityIndicatorView.h"

ForumListController::ForumListController() = default;

ForumListController::~ForumListController() = default;

platform::Rect ForumListController::tableFrame() {
    return view()->bounds();
}

void ForumListController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    m_tableView = std::make_shared<platform::TableView>(tableFrame());
    m_tableView->setName("tableView");
    m_tableView->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setAlwaysBounceVertical(true);
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    view()->addSubview(m_tableView);

    const double width = m_tableView->bounds().width;
    const double height = m_tableView->bounds().height;
    m_refreshHeader =
        std::make_shared<RefreshTableHeaderView>(platform::Rect{0, -height, width, height});
    m_loadMoreFooter =
        std::make_shared<LoadMoreTableFooterView>(platform::Rect{0, height, width, height});
    for (PullRefreshView* pull : {static_cast<PullRefreshView*>(m_refreshHeader.get()),
                                  static_cast<PullRefreshView*>(m_loadMoreFooter.get())}) {
        pull->setDelegate(this);
        pull->setBackgroundColor(platform::Color());
        m_tableView->addSubview(pull->shared_from_this());
    }
    m_refreshHeader->restyle(platform::Color::blackColor(),
                             platform::Image::named("blackArrow.png"),
                             platform::ActivityIndicatorViewStyle::Gray);
    m_loadMoreFooter->restyle(platform::Color::blackColor(),
                              platform::Image::named("blackArrowUp.png"),
                              platform::ActivityIndicatorViewStyle::Gray);
    m_loadMoreFooter->setHidden(!pagesMore());
}

void ForumListController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    if (m_refreshing || !refreshesOnAppear())
        return;
    m_refreshHeader->startLoading(*m_tableView);
    refreshTable();
}

void ForumListController::refreshTable() {
    m_nextPage = 1;
    m_refreshing = true;
    m_loading = false;
    sendPage(false);
}

void ForumListController::loadMoreDataToTable() {
    m_loading = true;
    sendPage(true);
}

void ForumListController::sendPage(bool more) {
    const auto header =
        requestPage(more ? std::to_string(m_nextPage) : "0", more ? "loadMore" : "refresh");
    m_page.track(header);
    if (!header) {
        endLoading();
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

void ForumListController::endLoading() {
    m_lastRefresh = platform::DateFormatter::now();
    m_refreshing = false;
    m_loading = false;
    m_refreshHeader->finishLoading(*m_tableView);
    m_loadMoreFooter->finishLoading(*m_tableView);
}

void ForumListController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (!header)
        return;
    hideProgress();
    if (!m_page.isCurrent(*header)) {
        otherFinished(header);
        m_tableView->reloadData();
        return;
    }
    m_page.clear();
    const bool more = m_loading;
    pageArrived(header, more);
    if (more)
        ++m_nextPage;
    endLoading();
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
    endLoading();
}

void ForumListController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (!m_refreshing)
        m_refreshHeader->scrollViewDidScroll(scrollView);
    if (!m_loading && pagesMore())
        m_loadMoreFooter->scrollViewDidScroll(scrollView);
}

void ForumListController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    if (!m_refreshing)
        m_refreshHeader->scrollViewDidEndDragging(scrollView);
    if (!m_loading && pagesMore())
        m_loadMoreFooter->scrollViewDidEndDragging(scrollView);
}

void ForumListController::pullRefreshViewDidTrigger(PullRefreshView& view) {
    if (&view == m_refreshHeader.get())
        refreshTable();
    else
        loadMoreDataToTable();
}

bool ForumListController::pullRefreshViewIsLoading(PullRefreshView& view) {
    return &view == m_refreshHeader.get() ? m_refreshing : m_loading;
}

std::optional<double> ForumListController::pullRefreshViewLastUpdated(PullRefreshView&) {
    if (m_lastRefresh == 0)
        return std::nullopt;
    return m_lastRefresh;
}
