/*
 * Drives a pull-to-refresh table from a list of beans. A finished request puts its beans into
 * m_tableDatas, reloadCacheView then computes heights, footer position and paging, and the table
 * callbacks read rows and heights from that list. User actions and results pass through the base
 * class and are reported to the delegate if there is one. Each controller also owns a row cache in
 * the shared cache manager, filed under its own key from viewDidLoad until destruction.
 */
#include "PXLibrary/PXTableController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXCacheManager.h"
#include "PXLibrary/PXTableCell.h"
#include "platform/Log.h"

#include <cstdio>
#include <map>

using namespace platform;

namespace {
using RowCache = std::map<std::string, std::shared_ptr<void>>;
}

PXTableController::PXTableController() {
    char key[32];
    // The object's address serves as the key, as no two living controllers can share one.
    std::snprintf(key, sizeof key, "%p", static_cast<const void*>(this));
    m_cacheKey = key;
}

PXTableController::~PXTableController() {
    PXCacheManager::sharedInstance().removeObject(m_cacheKey, kTableCacheType);
}

void PXTableController::viewDidLoad() {
    PullRefreshTableViewController::viewDidLoad();
    // Starts with an empty row map; reloadCacheView hands the same key to the beans.
    PXCacheManager::sharedInstance().addObject(std::make_shared<RowCache>(), m_cacheKey,
                                               kTableCacheType, false);
    m_tableDatas.clear();
    disableMore();
    const auto table = tableView();
    // One unit taller than the frame, so there is something to scroll even before rows arrive.
    table->setContentSize({table->frame().width, table->frame().height + 1});
}

bool PXTableController::refreshAction() {
    return true;
}

bool PXTableController::moreAction() {
    return true;
}

bool PXTableController::refresh() {
    // When the base class declines, the delegate hears nothing and refreshAction is not run.
    if (!PullRefreshTableViewController::refresh())
        return false;
    if (auto* delegate = m_delg.get())
        delegate->pxTableRefreshWillStart(*this);
    return refreshAction();
}

bool PXTableController::more() {
    if (!PullRefreshTableViewController::more())
        return false;
    if (auto* delegate = m_delg.get())
        delegate->pxTableMoreWillStart(*this);
    return moreAction();
}

// Run this after every change to m_tableDatas and before the table asks for heights, because
// heightForRowAtIndexPath only returns what countHeight left in the bean.
void PXTableController::reloadCacheView() {
    double sum = 0;
    for (std::size_t i = 0; i < m_tableDatas.size(); ++i) {
        const auto& bean = m_tableDatas[i];
        // Key and index are set before countHeight so that an override can use them.
        bean->setCacheKey(m_cacheKey);
        bean->setIdx(static_cast<std::uint32_t>(i));
        bean->countHeight();
        sum += bean->height();
    }
    const auto table = tableView();
    if (const auto& footer = refreshFooterView()) {
        const double above =
            table->tableHeaderView() ? table->tableHeaderView()->frame().height : 0;
        const double below =
            table->tableFooterView() ? table->tableFooterView()->frame().height : 0;
        const Rect frame = footer->frame();
        // Places the refresh footer right below the table's header, rows and footer; its width and
        // height stay as they were.
        footer->setFrame({0, sum + above + below, frame.width, frame.height});
    }
    const std::uint32_t size = pageSize();
    const auto count = static_cast<std::uint32_t>(m_tableDatas.size());
    // The page is the number of full pages loaded, and pageSize must not be zero. With a size of
    // 20, 45 rows give page 2 and a remainder of 5, so the last page was short and loading more is
    // turned off. With 40 rows the remainder is 0 and more stays available while the page is below
    // kLastPage.
    setPage(count / size);
    if (count % size != 0)
        disableMore();
    else if (page() <= kLastPage - 1)
        enableMore();
}

void PXTableController::clearTable() {
    m_tableDatas.clear();
    // The cached row views belong to the beans just dropped, so they go too.
    richViewCache().clear();
    // The list can be cleared before the view exists; the table is touched only once it is loaded.
    if (isViewLoaded())
        tableView()->reloadData();
}

void PXTableController::reloadWithDatas(std::vector<std::shared_ptr<PXTableBean>> datas) {
    clearTable();
    // Null beans are dropped here because the other methods use each entry without testing it.
    for (auto& bean : datas)
        if (bean)
            m_tableDatas.push_back(std::move(bean));
    enableReload();
    reloadCacheView();
    tableView()->reloadData();
}

int PXTableController::numberOfRowsInSection(TableView&, int) {
    Log::debug("[tableDatas count]:" + std::to_string(m_tableDatas.size()));
    return static_cast<int>(m_tableDatas.size());
}

std::shared_ptr<TableViewCell> PXTableController::cellForRowAtIndexPath(TableView&,
                                                                        IndexPath indexPath) {
    if (m_cellNibName.empty()) {
        Log::debug("PXTableController::cellForRowAtIndexPath: cellNibName not specify...");
        return nullptr;
    }
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= m_tableDatas.size())
        return nullptr;
    // Loads the layout anew for each call instead of reusing a cell. If it holds several
    // PXTableCell views, the last one is taken.
    std::shared_ptr<PXTableCell> cell;
    for (const auto& view : LayoutFactory::load(m_cellNibName, this))
        if (auto found = std::dynamic_pointer_cast<PXTableCell>(view))
            cell = std::move(found);
    if (!cell)
        return nullptr;
    const auto& bean = m_tableDatas[std::size_t(indexPath.row)];
    // The index must be right before reloadContent, where a subclass may read it.
    bean->setIdx(static_cast<std::uint32_t>(indexPath.row));
    cell->reloadContent(bean);
    return cell;
}

double PXTableController::heightForRowAtIndexPath(TableView&, IndexPath indexPath) {
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= m_tableDatas.size())
        return 0;
    return m_tableDatas[std::size_t(indexPath.row)]->height();
}

void PXTableController::didSelectRowAtIndexPath(TableView& tableView, IndexPath indexPath) {
    // The highlight is removed even when the row turns out to be out of range.
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= m_tableDatas.size())
        return;
    if (auto* delegate = m_delg.get())
        delegate->DidSelectItem(*this, m_tableDatas[std::size_t(indexPath.row)], indexPath);
}

void PXTableController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Holds the controller until the method ends, since a callback below could release its last
    // other owner.
    auto keep = weak_from_this().lock();
    // A reply whose data is no list of beans counts as no rows.
    auto beans = header ? header->dataBeans() : std::nullopt;
    std::vector<std::shared_ptr<PXTableBean>> rows;
    if (beans)
        for (auto& bean : *beans)
            if (bean)
                rows.push_back(std::move(bean));
    // More appends to the list and refresh replaces it; with another refresh type the new rows are
    // discarded, but the layout is still recomputed.
    if (refreshType() == kMore) {
        m_tableDatas.insert(m_tableDatas.end(), rows.begin(), rows.end());
    } else if (refreshType() == kRefresh) {
        clearTable();
        m_tableDatas = std::move(rows);
    }
    // Heights and paging are settled before the base class and the delegate take over.
    reloadCacheView();
    PullRefreshTableViewController::networkFinished(header);
    if (auto* delegate = m_delg.get())
        delegate->LoadDone(*this, true, header ? header->data() : std::any());
}

void PXTableController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // A failed download leaves the list's loading state alone and is not reported as a failed
    // load.
    if (header && header->isDownload())
        return;
    auto keep = weak_from_this().lock();
    // The rows already shown are kept, as m_tableDatas is not touched on failure.
    PullRefreshTableViewController::networkFailed(header);
    if (auto* delegate = m_delg.get())
        delegate->LoadDone(*this, false, header ? header->data() : std::any());
}

void PXTableController::scrollViewDidScroll(ScrollView& scrollView) {
    PullRefreshTableViewController::scrollViewDidScroll(scrollView);
    // Looked up on each scroll, after the base class has handled the event.
    if (auto* delegate = m_delg.get())
        delegate->pxTableDidScroll(*this);
}
