#pragma once

#include "PXLibrary/LoadMoreTableFooterView.h"
#include "PXLibrary/NetworkProtocol.h"
#include "PXLibrary/RefreshTableHeaderView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

// A table screen that refreshes when pulled down and loads the next page when pulled up at its
// end; it counts pages and decides from each reply whether a further page may be loaded. It
// shows no rows itself.
class PullRefreshTableViewController : public platform::ViewController,
                                       public NetworkProtocol,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public PullRefreshViewDelegate {
public:
    static constexpr std::uint32_t kRefresh = 1;
    static constexpr std::uint32_t kMore = 2;
    static constexpr std::uint32_t kLastPage = 100;

    PullRefreshTableViewController();
    ~PullRefreshTableViewController() override;

    // The screen's view (loaded on first use).
    std::shared_ptr<platform::TableView> tableView();

    // A refresh on the first appearance only.
    void appear();
    // A refresh whose header band opens at once, as at the end of a pull.
    bool refreshManually();
    bool refreshManually(float inset);
    // False while a refresh or a load-more is under way.
    virtual bool refresh();
    // False while a load-more is under way.
    virtual bool more();
    virtual void clearTable() {}

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    void enableMore();
    void disableMore();
    void enableReload();
    void disableReload();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;

    void reloadTableViewDataSource();
    void moreTableViewDataSource();
    void doneLoadingTableViewData(bool animated = true);
    void doneMoreingTableViewData(bool animated = true);

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    void pullRefreshViewDidTrigger(PullRefreshView& view) override;
    bool pullRefreshViewIsLoading(PullRefreshView& view) override;
    std::optional<double> pullRefreshViewLastUpdated(PullRefreshView& view) override;

    std::uint32_t page() const { return m_page; }
    void setPage(std::uint32_t page) { m_page = page; }
    std::uint32_t refreshType() const { return m_refreshType; }
    std::uint32_t pagemax() const { return m_pagemax; }
    void setPagemax(std::uint32_t pagemax) { m_pagemax = pagemax; }
    // The page size: pagemax, or 20 when it is 0.
    std::uint32_t pageSize() const { return m_pagemax == 0 ? 20 : m_pagemax; }
    bool hasData() const { return m_hasData; }
    bool moreable() const { return m_moreable; }
    bool reloadable() const { return m_reloadable; }
    bool isReloading() const { return m_reloading; }
    bool isMoreing() const { return m_moreing; }
    const std::shared_ptr<RefreshTableHeaderView>& refreshHeaderView() const {
        return m_refreshHeaderView;
    }
    const std::shared_ptr<LoadMoreTableFooterView>& refreshFooterView() const {
        return m_refreshFooterView;
    }
    std::map<std::string, std::shared_ptr<void>>& richViewCache() { return m_richViewCache; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    // Rows in the reply: the length of its list, 0 for anything that is no list.
    virtual std::size_t replyItemCount(const NetworkHeader& header) const;
    // The loading state ends after a reply or a failure.
    void endLoading();

private:
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<RefreshTableHeaderView> m_refreshHeaderView;
    std::shared_ptr<LoadMoreTableFooterView> m_refreshFooterView;
    bool m_reloading = false;
    bool m_moreing = false;
    std::uint32_t m_page = 1;
    std::uint32_t m_refreshType = 0;
    std::uint32_t m_pagemax = 0;
    std::map<std::string, std::shared_ptr<void>> m_richViewCache;
    bool m_hasData = false;
    bool m_moreable = true;
    bool m_reloadable = true;
};
