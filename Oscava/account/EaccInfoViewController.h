/*
 * Declares a screen that is its own table data source and download delegate, so replies and table
 * queries meet in one object. The download callbacks write the account records and the table
 * methods read them, which is why a new reply must be followed by a table reload.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/EaccInfoModel.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The card's accounts "电子账户信息": one section of three rows per account.
class EaccInfoViewController final : public platform::ViewController,
                                     public HttpDownLoadDataDelegate,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public SignedInScreen {
public:
    // The account request (tag 4).
    void startDownLoad();
    // Takes the failure image away before asking again.
    void tapPress();
    void barButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;

    const std::vector<EaccInfoModel>& dataArray() const { return m_dataArray; }
    const std::vector<std::string>& nameArray() const { return m_nameArray; }
    // The value shown in row (0 to 2) of an account's section.
    static std::string rowValue(const EaccInfoModel& account, std::size_t row);

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::TableView> m_tableView;
    // One element per section; it is empty until a reply arrives, so the table starts without
    // sections.
    std::vector<EaccInfoModel> m_dataArray;
    // Filled in viewDidLoad, before the first request; its size is the row count of a section.
    std::vector<std::string> m_nameArray;
    // Null until a reply first holds no accounts.
    std::shared_ptr<platform::Label> m_emptyLabel;
    Spinner m_aiv;
    RetryImage m_faildImage;
    // Null until the first request. It calls back into this screen, which owns it.
    std::unique_ptr<HttpDownLoadData> m_hd;
};

} // namespace oscava
