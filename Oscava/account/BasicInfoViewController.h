#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Oscava/entry/BaseViewController.h"
#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/BasicInfoModel.h"
#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace oscava {

// The card owner: the card photo, the name, the loss and frozen badges and seven rows of card
// data.
class BasicInfoViewController final : public BaseViewController,
                                      public HttpDownLoadDataDelegate,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public SignedInScreen {
public:
    // The card data request (tag 1).
    void startDownLoad();
    // The card photo request (tag 16) for the owner of the card data shown.
    void startDownLoadHeadImage();
    // Shows the failure banner with text.
    void initWithFaildLabel(const std::string& text);
    void tapPress();
    void barButtonItemClicked();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;

    const std::vector<BasicInfoModel>& dataArray() const { return m_dataArray; }
    const std::vector<std::string>& nameArray() const { return m_nameArray; }
    // The value shown in row (0 to 6) for the owner, and the row's height.
    static std::string rowValue(const BasicInfoModel& owner, std::size_t row);
    static double rowHeight(const BasicInfoModel& owner, std::size_t row);

protected:
    void viewDidLoad() override;

private:
    // Builds the photo area, the name and the badges from the owner.
    void headImage(const BasicInfoModel& owner);
    void showMessage(const std::string& text);

    std::shared_ptr<platform::TableView> m_tableView;
    std::vector<BasicInfoModel> m_dataArray;
    std::vector<std::string> m_nameArray;
    std::shared_ptr<platform::View> m_headArea;
    std::shared_ptr<platform::ImageView> m_headImage;
    std::shared_ptr<platform::Label> m_message;
    Spinner m_aiv;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    double m_mHeight = 20;
};

} // namespace oscava
