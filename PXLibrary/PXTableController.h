#pragma once

#include "PXLibrary/PXTableBean.h"
#include "PXLibrary/PXTableDelegate.h"
#include "PXLibrary/PullRefreshTableViewController.h"
#include "platform/ui/LayoutFactory.h"

#include <memory>
#include <string>
#include <vector>

// A paged list whose rows are beans, each drawn by a cell of the layout named cellNibName. A
// refresh replaces the rows, a load-more appends them; subclasses send their requests in
// refreshAction and moreAction.
class PXTableController : public PullRefreshTableViewController, public platform::LayoutOwner {
public:
    static constexpr std::uint32_t kTableCacheType = 5;

    PXTableController();
    ~PXTableController() override;

    // Hooks in which a subclass sends its request; here nothing, true.
    virtual bool refreshAction();
    virtual bool moreAction();

    bool refresh() override;
    bool more() override;
    // Numbers the rows, sums their heights to place the footer below the last row, and
    // decides the page counter and load-more from the row count.
    void reloadCacheView();
    void clearTable() override;
    void reloadWithDatas(std::vector<std::shared_ptr<PXTableBean>> datas);

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<PXTableBean>>& tableDatas() const { return m_tableDatas; }
    void setTableDatas(std::vector<std::shared_ptr<PXTableBean>> datas) {
        m_tableDatas = std::move(datas);
    }
    const std::string& cellNibName() const { return m_cellNibName; }
    void setCellNibName(const std::string& name) { m_cellNibName = name; }
    PXTableDelegate* delg() const { return m_delg.get(); }
    void setDelg(PXTableDelegate* delegate) { m_delg = delegate; }
    // The key of this list's table in the shared cache: the controller's address.
    const std::string& cacheKey() const { return m_cacheKey; }

protected:
    void viewDidLoad() override;

private:
    std::vector<std::shared_ptr<PXTableBean>> m_tableDatas;
    std::string m_cellNibName;
    platform::DelegateRef<PXTableDelegate> m_delg;
    std::string m_cacheKey;
};
