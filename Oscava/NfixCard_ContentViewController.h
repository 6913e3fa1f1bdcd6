#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/HttpDownLoadData.h"
#include "Oscava/NFixCardModel.h"
#include "Oscava/RetryImage.h"
#include "Oscava/SeizedCell.h"
#include "Oscava/Spinner.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// Found cards "拾卡信息": pages of 10, extended by the load-more row at the end of the list.
class NfixCard_ContentViewController final : public platform::ViewController,
                                             public HttpDownLoadDataDelegate,
                                             public platform::TableViewDataSource,
                                             public platform::TableViewDelegate {
public:
    // Requests the current page (tag 11).
    void startDownLoad();
    // Load more: asks the next page unless the end is reached or a page is outstanding.
    void dataIsLoaded();
    // Announces the end of the list.
    void dataLoadingCompleteAnimation();
    void tapPress();
    void leftBarButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    // Section 0: the cards; section 1: the load-more row once a card is listed.
    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForHeaderInSection(platform::TableView& tableView,
                                                           int section) override;
    // The load-more row runs dataIsLoaded; a card does nothing.
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    // The finder line of a card: "捡卡人: 无" when ToName is empty or "nil".
    static std::string finderText(const NFixCardModel& card);

    const std::vector<NFixCardModel>& dataArray() const { return m_dataArray; }
    // The load-more row's text: "加载更多", "加载中..." or "没有更多数据".
    const std::string& mString() const { return m_mString; }
    int pageNumber() const { return m_page; }

protected:
    void viewDidLoad() override;

private:
    // Shows "没有您要查询的记录" when nothing is loaded.
    void WhenTheDownloadDataIsEmpty();
    // Given the last page's records, decides whether the end is reached.
    void toDeterminewhetherTheAcquisitionCompleted(std::size_t pageRecords);
    static void fillCell(SeizedCell& cell, const NFixCardModel& card);
    void stepPageBack();
    void banner(const std::string& text);

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<NFixCardModel> m_dataArray;
    std::shared_ptr<platform::Label> m_emptyLabel;
    Spinner m_aiv;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::string m_mString;
    bool m_mIsEglst = false;
    bool m_mIsEglstDownLoad = false;
    int m_page = 1;
};

} // namespace oscava
