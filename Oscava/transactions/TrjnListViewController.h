#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Oscava/entry/CardListViewController.h"
#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// What one transaction list asks for and how it reads the replies.
struct TrjnListStyle {
    std::string title;
    std::string dateText;
    // The count's "type": "1" today, "2" a period.
    std::string countType;
    // "begindate" and "enddate"; empty for today.
    std::string beginDate;
    std::string endDate;
    std::string pagePath;
    int pageTag = 0;
    // The page's dates go with the page request (a period).
    bool pageHasDates = false;
    // Transactions read as AWeekAndHistoryModel records and types coded by "Value" (else
    // HttpDataItem rows and types coded by "Code").
    bool readsModels = false;
};

// A transaction list: a header with the date, the consume-type drop-down and the count; below it
// the transactions as cards, ten a page, and a load-more row. The count and the pages go through
// the screen's client, the consume types through a client of their own.
class TrjnListViewController : public CardListViewController, public SignedInScreen {
public:
    // The seven shown lines of a transaction.
    using Lines = std::array<std::string, 7>;
    struct ConsumeType {
        std::string name;
        std::string code;
    };

    static constexpr int kCountTag = 7000;
    static constexpr int kConsumeTypeTag = 700;

    // 0: the count request; anything else: the page request for the current page.
    void startDownLoad(int which);
    // The drop-down button: asks the consume types once the first page has come, then opens or
    // closes the drop-down.
    void buttonCLicked();
    void tapPress();
    // Load more: the next page unless the end is reached or a page is outstanding.
    void dataIsLoaded();
    void dataLoadingCompleteAnimation();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    // A transaction's lines: the texts as they came (null as empty), the two amounts in yuan.
    static Lines lines(const nlohmann::json& jnDateTime, const nlohmann::json& mercName,
                       const nlohmann::json& tranName, const nlohmann::json& sysName,
                       const nlohmann::json& posCode, const nlohmann::json& tranAmt,
                       const nlohmann::json& cardBalance);

    const std::vector<Lines>& dataArray() const { return m_dataArray; }
    const std::vector<ConsumeType>& typeArray() const { return m_typeArray; }
    const std::string& mTrancode() const { return m_trancode; }
    int pageNumber() const { return m_page; }
    bool isDropDownOpen() const;

protected:
    void viewDidLoad() override;
    // Asked when the view loads.
    virtual TrjnListStyle style() const = 0;

private:
    void buildHeader(platform::View& root);
    void countReply(const std::string& bytes);
    void pageReply(const std::string& bytes);
    void typeReply(const std::string& bytes);
    void chooseType(std::size_t index);
    // Shows or hides the notice that nothing was found.
    void WhenTheDownloadDataIsEmpty();
    // Given the last page's records, marks the list at its end or not.
    void toDeterminewhetherTheAcquisitionCompleted(std::size_t pageRecords);
    void closeDropDown();

    TrjnListStyle m_style;
    std::shared_ptr<platform::Label> m_typeLabel;
    std::shared_ptr<platform::Label> m_numberLabel;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::ImageView> m_typeImageView;
    std::shared_ptr<platform::TableView> m_typeTableView;
    std::shared_ptr<platform::Label> m_emptyLabel;
    std::shared_ptr<platform::ActivityIndicatorView> m_cellAiv;
    Spinner m_aiv;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::unique_ptr<HttpDownLoadData> m_typeHd;
    std::vector<Lines> m_dataArray;
    std::vector<ConsumeType> m_typeArray;
    std::string m_trancode;
    bool m_mIsCellAiv = false;
    bool m_mIsEglst = false;
    bool m_mIsEglstDownLoad = false;
    int m_page = 1;
};

} // namespace oscava
