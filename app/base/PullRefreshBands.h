#pragma once

#include "PXLibrary/PullRefreshView.h"

#include <functional>
#include <memory>
#include <optional>

class LoadMoreTableFooterView;
class RefreshTableHeaderView;

namespace platform {
class ScrollView;
class View;
class TableView;
} // namespace platform

// The pull-down and pull-up bands of a screen that drives its own table: black text and arrows
// on a clear ground, at most one load at a time, and the time of the last finished refresh.
// Without a load-more action there is no pull-up band.
class PullRefreshBands final : public PullRefreshViewDelegate {
public:
    struct Actions {
        std::function<void()> refresh;
        std::function<void()> more;
    };

    PullRefreshBands(const std::shared_ptr<platform::TableView>& table, Actions actions);
    ~PullRefreshBands() override;

    bool isRefreshing() const { return m_refreshing; }
    bool isLoadingMore() const { return m_loadingMore; }
    bool isLoading() const { return m_refreshing || m_loadingMore; }

    // The refresh band opens as at the end of a pull; the action is not called.
    void showRefreshing();
    // Marks a refresh under way without opening a band; it takes over from a load-more.
    void markRefreshing();
    // Marks a load-more under way without opening a band.
    void markLoadingMore();
    // Ends whatever load runs: both bands close; after a refresh the time is stamped.
    void finish();
    // Both bands close and the time stays (a load whose answer is not awaited).
    void cancel();
    // The present becomes the last refresh time, for a screen that stamps every load.
    void stamp();

    // The table's scroll events, handed on by its delegate.
    void scrollViewDidScroll(platform::ScrollView& scrollView);
    void scrollViewDidEndDragging(platform::ScrollView& scrollView);

    void pullRefreshViewDidTrigger(PullRefreshView& view) override;
    bool pullRefreshViewIsLoading(PullRefreshView& view) override;
    std::optional<double> pullRefreshViewLastUpdated(PullRefreshView& view) override;

    const std::shared_ptr<RefreshTableHeaderView>& header() const { return m_header; }
    const std::shared_ptr<LoadMoreTableFooterView>& footer() const { return m_footer; }

private:
    // The load-more band below the last row; the table's rows change it through its content size.
    static void placeFooter(const platform::TableView& table, platform::View& footer);

    std::weak_ptr<platform::TableView> m_table;
    Actions m_actions;
    std::shared_ptr<RefreshTableHeaderView> m_header;
    std::shared_ptr<LoadMoreTableFooterView> m_footer;
    bool m_refreshing = false;
    bool m_loadingMore = false;
    std::optional<double> m_lastRefresh;
};
