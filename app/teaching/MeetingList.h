#pragma once

#include "PXLibrary/PullRefreshView.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LoadMoreTableFooterView;
class Meeting;
class RefreshTableHeaderView;

// The meetings of one tab in a table that refreshes when pulled down and asks for more when
// pulled up; the screen answers each pull and ends its indicator.
class MeetingList final : public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public PullRefreshViewDelegate {
public:
    struct Handlers {
        std::function<void()> refresh;
        std::function<void()> loadMore;
        std::function<void(const std::shared_ptr<Meeting>&)> open;
        std::function<void()> rowShown;
    };

    MeetingList(const std::string& name, const platform::Rect& frame, Handlers handlers);
    ~MeetingList() override;

    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::vector<std::shared_ptr<Meeting>>& meetings() const { return m_meetings; }
    void setMeetings(std::vector<std::shared_ptr<Meeting>> meetings);
    void append(const std::vector<std::shared_ptr<Meeting>>& meetings);
    void clear();

    bool isRefreshing() const { return m_refreshing; }
    bool isLoading() const { return m_loading; }
    std::optional<double> lastRefresh() const { return m_lastRefresh; }
    // The refresh ends now; with loadMore the load-more ends too.
    void endLoading(bool loadMore);
    // Both indicators end, the last refresh time stays (a pull whose answer is not awaited).
    void stopIndicators();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
    void pullRefreshViewDidTrigger(PullRefreshView& view) override;
    bool pullRefreshViewIsLoading(PullRefreshView& view) override;
    std::optional<double> pullRefreshViewLastUpdated(PullRefreshView& view) override;

private:
    Handlers m_handlers;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<RefreshTableHeaderView> m_refreshHeader;
    std::shared_ptr<LoadMoreTableFooterView> m_loadMoreFooter;
    std::vector<std::shared_ptr<Meeting>> m_meetings;
    bool m_refreshing = false;
    bool m_loading = false;
    std::optional<double> m_lastRefresh;
};
