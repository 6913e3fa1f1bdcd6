/*
 * Declares a screen that is its own data source, table delegate and receiver of network answers,
 * so the paging state, the rows and the deletions under way all live in this one object. The table
 * reads m_tableData, the answers change it, and m_bands turns the scroll events passed to it into
 * refreshes and further pages. The views and the bands are null until viewDidLoad.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PayOrder;
class PullRefreshBands;

namespace platform {
class Label;
} // namespace platform

// "我的捐赠": the donor's donations page by page under a totals line; an unpaid one is paid
// again when tapped or deleted by a swipe.
class MyDonateViewController final : public QZCommonTableViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public SignedInScreen {
public:
    static constexpr const char* kPageSize = "15";

    MyDonateViewController();
    ~MyDonateViewController() override;

    // Starts again at page 1. It is called by the pull band, by viewWillAppear and by the refresh
    // notification.
    void refreshTable();
    void loadMoreDataToTable();

    const std::vector<std::shared_ptr<PayOrder>>& tableData() const { return m_tableData; }
    int pageIndex() const { return m_pageIndex; }
    // True while a further page is loading; a refresh does not count.
    bool isLoading() const;
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    // Dereferences m_bands, so it may be called only after viewDidLoad.
    const PullRefreshBands& bands() const { return *m_bands; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView& tableView,
                               platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView,
                            platform::TableViewCellEditingStyle editingStyle,
                            platform::IndexPath indexPath) override;

    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // A donation deleted on screen whose deletion the service has not confirmed yet.
    struct PendingDelete {
        // The object deleteWait returned; the answer's header is compared with it by pointer to
        // find the entry.
        std::shared_ptr<NetworkHeader> request;
        // The index at the time of the swipe. Later changes to the list do not adjust it, so it is
        // limited to the list's size when used.
        std::size_t row = 0;
        std::shared_ptr<PayOrder> order;
    };

    // The signed-in user's id, or "1" when nobody is signed in or the id is empty.
    static std::string userId();
    void requestPage();
    void showPage(const std::shared_ptr<NetworkHeader>& header);
    void showTotals(const std::string& donor, const std::string& count, const std::string& fee);
    bool isUnpaid(platform::IndexPath indexPath) const;

    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::Label> m_topLabel;
    std::unique_ptr<PullRefreshBands> m_bands;
    std::vector<std::shared_ptr<PayOrder>> m_tableData;
    std::vector<PendingDelete> m_pendingDeletes;
    // The page last asked for, counted from 1; 0 until the first request. After a failed load-more
    // it is the page before.
    int m_pageIndex = 0;
    platform::Observation m_refreshObservation;
};
