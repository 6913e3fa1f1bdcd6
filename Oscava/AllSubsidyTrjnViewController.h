#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/HttpDownLoadData.h"
#include "Oscava/RetryImage.h"
#include "Oscava/Spinner.h"
#include "Oscava/SubsidyTrjnModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

class GlideCell;

// The subsidy transactions "补助流水": pages of 10 in the order the card server sends them,
// extended by the footer row.
class AllSubsidyTrjnViewController final : public platform::ViewController,
                                           public HttpDownLoadDataDelegate,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate {
public:
    static constexpr int kSubsidyTag = 12;

    // Requests the page under the counter.
    void startDownLoad();
    // The footer row: the next page unless the end is reached or a page is outstanding.
    void dataIsLoaded();
    void dataLoadingCompleteAnimation();
    void tapPress();
    void leftBarButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    // Shows the record on the cell: the date cut at '-', '/' and blanks, the amount in yuan.
    static void fillCell(GlideCell& cell, const SubsidyTrjnModel& record);

    const std::vector<SubsidyTrjnModel>& dataArray() const { return m_dataArray; }
    const std::string& mString() const { return m_mString; }
    int pageNumber() const { return m_page; }

protected:
    void viewDidLoad() override;

private:
    void WhenTheDownloadDataIsEmpty();
    void toDeterminewhetherTheAcquisitionCompleted(std::size_t pageRecords);
    void banner(const std::string& text);

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<SubsidyTrjnModel> m_dataArray;
    Spinner m_aiv;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::string m_mString;
    bool m_mIsEglst = false;
    bool m_mIsEglstDownLoad = false;
    int m_page = 1;
};

} // namespace oscava
