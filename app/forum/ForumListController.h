#pragma once

#include "PXLibrary/NetworkHeader.h"
#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class PullRefreshBands;

// The base of the forum's lists: a table with a pull-down refresh and a pull-up load-more, 15
// records a page from page 0. A refresh asks page 0 and replaces the rows (an empty page clears
// them); a load-more asks the next page and appends. A page counts as loaded only when its reply
// came, so a failed load-more is asked again. Only the latest page request is heard.
class ForumListController : public QZCommonTableViewController,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate {
public:
    static constexpr const char* kPageSize = "15";

    ForumListController();
    ~ForumListController() override;

    void refreshTable();
    void loadMoreDataToTable();

    // The page the next load-more asks for.
    int pageIndex() const { return m_nextPage; }
    bool isRefreshing() const;
    bool isLoading() const;
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    // Refreshes on each appearance unless a refresh runs (see refreshesOnAppear).
    void viewWillAppear(bool animated) override;

    // Sends the request of page (decimal text), "loadMore" or "refresh"; none when it cannot go.
    virtual std::shared_ptr<NetworkHeader> requestPage(const std::string& page,
                                                       const std::string& more) = 0;
    // A page reply: takes its records; more tells a load-more from a refresh.
    virtual void pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) = 0;
    // Replies to the screen's other requests.
    virtual void otherFinished(const std::shared_ptr<NetworkHeader>&) {}
    virtual void otherFailed(const std::shared_ptr<NetworkHeader>&) {}
    // The table's frame in the view; the whole view unless overridden.
    virtual platform::Rect tableFrame();
    // False for a list that never loads more.
    virtual bool pagesMore() const { return true; }
    // False for a list that loads once, when its screen says.
    virtual bool refreshesOnAppear() const { return true; }

    // Replaces (refresh) or extends (load-more) rows with the reply's records; true when any came.
    template <class T>
    static bool takeRows(std::vector<std::shared_ptr<T>>& rows, const NetworkHeader& header,
                         bool more) {
        const auto* list = header.dataList<T>();
        const bool any = list && !list->empty();
        if (!more)
            rows = any ? *list : std::vector<std::shared_ptr<T>>{};
        else if (any)
            rows.insert(rows.end(), list->begin(), list->end());
        return any;
    }

    void showProgress();
    void hideProgress();

private:
    void sendPage(bool more);

    std::shared_ptr<platform::TableView> m_tableView;
    std::unique_ptr<PullRefreshBands> m_bands;
    CurrentRequest m_page;
    int m_nextPage = 1;
};
