/*
 * Declares a table screen that shows one person's profile and serves as its own table data source,
 * table delegate and text view delegate, so row requests, taps and text edits come back to the
 * object holding the data. Whose profile it is comes from an id text, which has to be set before
 * the screen loads; numberViewController does so with setUid and then pushes the screen. The
 * profile, the table and the request box sit in shared pointers, which the getters expose without
 * copying what they point to.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "app/base/ScreenSettings.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because the header just holds shared pointers to these
// classes or takes references to them; code that calls their members needs the full headers.
class AlumuiUserInfo;
class UIPlaceHolderTextView;

namespace platform {
class Button;
class View;
} // namespace platform

// "校友信息": another user's profile, with a friend request carrying a verification text and a
// chat with that user. Settings by name: "uid", "flag" ("MakeFriendBefore" opens the request box
// at once).
class UserInfoViewController final : public QZCommonTableViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::TextViewDelegate,
                                     public ScreenSettings,
                                     public SignedInScreen {
public:
    // A value for the flag, not the name of a setting. numberViewController sets no flag when it
    // opens a profile, so the request box does not open by itself on that path.
    static constexpr const char* kMakeFriendBefore = "MakeFriendBefore";

    UserInfoViewController();
    ~UserInfoViewController() override;

    const std::string& uid() const { return m_uid; }
    // Taken by value and moved in, so a caller passing a temporary pays for no copy.
    void setUid(std::string value) { m_uid = std::move(value); }
    const std::string& flag() const { return m_flag; }
    void setFlag(std::string value) { m_flag = std::move(value); }
    // This getter and the two after it return the member itself by reference. The pointer can be
    // null, which callers have to allow for, and the reference must not outlive the screen.
    const std::shared_ptr<AlumuiUserInfo>& userInfo() const { return m_userInfo; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    const std::shared_ptr<platform::View>& alertView() const { return m_alertView; }

    // The detail text of a row for the profile; "" outside the rows.
    static std::string detailOf(const AlumuiUserInfo& info, platform::IndexPath indexPath);

    void makeFriend();
    void hiddenAlert();
    void sendAction();
    void sendMsg();

    void setSetting(const std::string& name, const std::string& value) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    // Overridden because this table has several groups of rows; numberViewController shows one
    // list and leaves the interface's default in place.
    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView,
                                                           int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    void textViewDidBeginEditing(platform::TextView& textView) override;
    void textViewDidEndEditing(platform::TextView& textView) override;

protected:
    void viewDidLoad() override;

private:
    void buildAlert();
    void setAlertShown(bool shown);
    // Back to the alumni hub: the second screen of the stack, or the screen below this one.
    void popToHub();

    std::string m_uid;
    std::string m_flag;
    // The number of groups is fixed at four by the type, while the number of titles in a group may
    // differ.
    std::array<std::vector<std::string>, 4> m_titles;
    std::shared_ptr<AlumuiUserInfo> m_userInfo;
    std::shared_ptr<platform::TableView> m_tableView;
    std::shared_ptr<platform::View> m_footerView;
    std::shared_ptr<platform::View> m_alertView;
    std::shared_ptr<UIPlaceHolderTextView> m_addContentTV;
    std::shared_ptr<platform::Button> m_cancelBtn;
    std::shared_ptr<platform::Button> m_sendBtn;
    std::shared_ptr<platform::Button> m_tempBtn;
};
