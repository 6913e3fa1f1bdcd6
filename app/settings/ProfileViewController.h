#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "PXLibrary/WriteAction.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>
#include <vector>

class UserInfo;

namespace platform {
class ActionSheet;
class Image;
class ImageView;
class StringPickerSheet;
} // namespace platform

// The own profile ("个人资料"): twelve rows in five sections, re-read each time the screen is
// shown; each row changes its field through a sheet, a picker or the one-field editor, and the
// avatar row uploads a new picture.
class ProfileViewController final : public QZCommonTableViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public platform::ImagePickerControllerDelegate,
                                    public SignedInScreen {
public:
    ProfileViewController();
    ~ProfileViewController() override;

    const std::shared_ptr<UserInfo>& detial() const { return m_detial; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::ImageView>& headerImg() const { return m_headerImg; }
    const std::vector<std::string>& yearArr() const { return m_yearArr; }
    // The label of a row, "" outside the table.
    static std::string labelAt(platform::IndexPath indexPath);
    // The detail text a row shows for the profile.
    static std::string detailOf(const UserInfo& info, platform::IndexPath indexPath);

    // Pops back to the profile screen in from's stack, else to the screen below from.
    static void returnTo(platform::ViewController& from);

    void doEdit(const std::string& label);
    void openCamral();
    void LocalPhoto();
    void takePhoto();
    void uploadHeaderByImage(const platform::Image& image);
    void getYear();

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::Image& image,
                               const nlohmann::json& editingInfo) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void requestProfile();
    void openSexSheet();
    void openYearPicker(platform::IndexPath indexPath);
    void openClassPicker();
    void pushFaculty(const std::string& typeFlag, bool withProfile);
    void pick(platform::ImagePickerSourceType sourceType);
    // Saves one field of the profile (request 126) as write; false when nothing went out (the
    // write is still pending, or nobody is signed in).
    bool save(const std::string& key, const std::string& value, WriteAction& write);
    void fillAvatar(platform::TableViewCell& cell);

    std::shared_ptr<UserInfo> m_detial;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::ImageView> m_headerImg;
    std::vector<std::string> m_yearArr;
    std::string m_startYear;
    std::string m_sex;
    std::shared_ptr<platform::ActionSheet> m_sexActionSheet;
    std::shared_ptr<platform::ActionSheet> m_imageActionSheet;
    std::shared_ptr<platform::StringPickerSheet> m_sheetPicker;
    // taps do nothing while they are pending
    WriteAction m_savingSex;
    WriteAction m_savingYear;
    WriteAction m_uploadingAvatar;
};
