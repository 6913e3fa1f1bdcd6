/*
 * Adds a refresh band above a table and a load-more band below it, and tracks which load is
 * running. The owner passes on scroll events; the bands judge the pull and report back through
 * pullRefreshViewDidTrigger, which sets a flag and calls the owner's action. The owner must later
 * call finish or cancel, or the flag stays set and blocks further pulls. The table is held weakly,
 * so the flags still work once it is gone.
 */
#include "app/base/PullRefreshBands.h"

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "platform/DateFormatter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using namespace platform;

// The table must not be null. The header starts one table height above the content, out of sight
// until pulled down, and the footer one height below the top until placeFooter moves it.
PullRefreshBands::PullRefreshBands(const std::shared_ptr<TableView>& table, Actions actions)
    : m_table(table), m_actions(std::move(actions)) {
    const Rect bounds = table->bounds();
    m_header = std::make_shared<RefreshTableHeaderView>(
        Rect{0, -bounds.height, bounds.width, bounds.height});
    m_footer = std::make_shared<LoadMoreTableFooterView>(
        Rect{0, bounds.height, bounds.width, bounds.height});
    for (PullRefreshView* band : {static_cast<PullRefreshView*>(m_header.get()),
                                  static_cast<PullRefreshView*>(m_footer.get())}) {
        band->setDelegate(this);
        band->setBackgroundColor(Color());
        table->addSubview(band->shared_from_this());
    }
    m_header->restyle(Color::blackColor(), Image::named("blackArrow.png"),
                      ActivityIndicatorViewStyle::Gray);
    m_footer->restyle(Color::blackColor(), Image::named("blackArrowUp.png"),
                      ActivityIndicatorViewStyle::Gray);
    m_footer->setHidden(!m_actions.more);
    // Whatever changes the rows, the load-more band follows the end of the content.
    table->addContentSizeObserver(
        [weakTable = std::weak_ptr<TableView>(table), weakFooter = std::weak_ptr(m_footer)] {
            if (const auto band = weakFooter.lock())
                if (const auto shown = weakTable.lock())
                    placeFooter(*shown, *band);
        });
}

PullRefreshBands::~PullRefreshBands() {
    // The table still holds both bands as subviews, so they can outlive their delegate.
    m_header->setDelegate(nullptr);
    m_footer->setDelegate(nullptr);
}

void PullRefreshBands::showRefreshing() {
    m_refreshing = true;
    if (const auto table = m_table.lock())
        m_header->startLoading(*table);
}

void PullRefreshBands::markRefreshing() {
    m_refreshing = true;
    m_loadingMore = false;
}

void PullRefreshBands::markLoadingMore() {
    m_loadingMore = true;
}

void PullRefreshBands::finish() {
    // Stamping comes before cancel, which clears the flag tested here, and before the header is
    // told to refresh its date.
    if (m_refreshing)
        stamp();
    cancel();
    m_header->refreshLastUpdatedDate();
}

void PullRefreshBands::cancel() {
    m_refreshing = false;
    m_loadingMore = false;
    if (const auto table = m_table.lock()) {
        m_header->finishLoading(*table);
        m_footer->finishLoading(*table);
    }
}

void PullRefreshBands::stamp() {
    m_lastRefresh = DateFormatter::now();
}

void PullRefreshBands::placeFooter(const TableView& table, View& footer) {
    const Rect frame = footer.frame();
    // Content shorter than the table still puts the band below the visible area: content 200 in a
    // table of 400 gives y 400, content 900 gives y 900.
    const double below = std::max(table.contentSize().height, table.bounds().height);
    if (frame.y != below)
        footer.setFrame({frame.x, below, frame.width, frame.height});
}

void PullRefreshBands::scrollViewDidScroll(ScrollView& scrollView) {
    // A band stops following the scroll only during its own load; a release of the drag is ignored
    // during either.
    if (!m_refreshing)
        m_header->scrollViewDidScroll(scrollView);
    if (!m_loadingMore && m_actions.more)
        m_footer->scrollViewDidScroll(scrollView);
}

void PullRefreshBands::scrollViewDidEndDragging(ScrollView& scrollView) {
    if (!isLoading()) {
        m_header->scrollViewDidEndDragging(scrollView);
        if (m_actions.more)
            m_footer->scrollViewDidEndDragging(scrollView);
    }
}

void PullRefreshBands::pullRefreshViewDidTrigger(PullRefreshView& view) {
    // When one release sets off both bands, the second is turned away here.
    if (isLoading())
        return;
    if (&view == m_header.get()) {
        // The flag is set before the action runs, so an action that calls finish at once does not
        // leave the load marked as running.
        m_refreshing = true;
        if (m_actions.refresh)
            m_actions.refresh();
    } else {
        m_loadingMore = true;
        if (m_actions.more)
            m_actions.more();
    }
}

bool PullRefreshBands::pullRefreshViewIsLoading(PullRefreshView& view) {
    return &view == m_header.get() ? m_refreshing : m_loadingMore;
}

std::optional<double> PullRefreshBands::pullRefreshViewLastUpdated(PullRefreshView&) {
    // Empty until the first refresh has finished or stamp was called.
    return m_lastRefresh;
}
