#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/CardListViewController.h"
#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/GetsJSONValues.h"

namespace oscava {

// A list of records in pages of 10 under the top bar: section 0 holds the records, section 1 the
// footer row, which shows mString and loads the next page when tapped.
class CardPageListViewController : public CardListViewController {
public:
    // Requests the page under the counter.
    virtual void startDownLoad() = 0;
    // The footer row: the next page unless nothing is listed, the end is reached (announced
    // again) or a page is outstanding.
    void dataIsLoaded();
    // Announces the end of the list on the footer and in a banner.
    void dataLoadingCompleteAnimation();

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    // Section 1 has its row once a record is listed.
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    // The footer row's text: "加载更多", "加载中..." or "没有更多数据".
    const std::string& mString() const { return m_mString; }
    int pageNumber() const { return m_page; }

protected:
    static constexpr const char* kLoadMore = "加载更多";
    static constexpr const char* kLoading = "加载中...";
    static constexpr const char* kNoMore = "没有更多数据";

    virtual std::size_t recordCount() const = 0;
    // The background, the plain table at y 44 on it, the top bar and the title.
    void buildList(const std::string& title);
    // The footer row's cell (reuse identifier "cell"): mString centred on a clear row.
    std::shared_ptr<platform::TableViewCell> footerCell(platform::TableView& tableView);
    // One page back, never below 1.
    void stepPageBack();
    // Shows "没有您要查询的记录" once when nothing is loaded.
    void WhenTheDownloadDataIsEmpty();
    // Given the last page's records, marks the list at its end (and announces it) or not.
    void toDeterminewhetherTheAcquisitionCompleted(std::size_t pageRecords);
    // The spinner under the footer while a next page of more than four records loads.
    virtual void placeLoadingSpinner() = 0;
    // Reads the records of a page's reply, adds them at the end of records and shows the list:
    // the footer offers the next page, the notice when nothing is listed, the end when the page
    // brought none.
    template <class Record> void appendPage(std::vector<Record>& records, const std::string& reply);
    // A page that did not come: one page back, the footer offers it again, banner "数据加载失败".
    void pageFailed();

    std::shared_ptr<platform::TableView> m_tableView;
    Spinner m_aiv;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::shared_ptr<platform::Label> m_emptyLabel;
    std::string m_mString;
    bool m_mIsEglst = false;
    bool m_mIsEglstDownLoad = false;
    int m_page = 1;

private:
    void showAppended(std::size_t pageRecords);
};

template <class Record>
void CardPageListViewController::appendPage(std::vector<Record>& records,
                                            const std::string& reply) {
    auto page = GetsJSONValues::tranHttpDataToModel<Record>(reply);
    const std::size_t pageRecords = page.size();
    records.insert(records.end(), std::make_move_iterator(page.begin()),
                   std::make_move_iterator(page.end()));
    showAppended(pageRecords);
}

} // namespace oscava
