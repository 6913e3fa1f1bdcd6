#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

class GroupInfo;
class LinkUserInfo;

// "成员列表": the members of a discussion group; a chat with one of them; the group's creator
// removes members or dissolves the group, anybody else leaves it.
class GroupMemberListViewController final : public QZCommonTableViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public platform::AlertViewDelegate,
                                            public SignedInScreen {
public:
    static constexpr int kDissolveAlert = 11001;
    static constexpr int kLeaveAlert = 11002;

    GroupMemberListViewController();

    const std::string& groupId() const { return m_groupId; }
    void setGroupId(std::string groupId) { m_groupId = std::move(groupId); }
    const std::shared_ptr<platform::TableView>& memberTable() const { return m_memberTable; }

    void startIM(const LinkUserInfo& member);
    void revGroup();
    void outGroup();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::View> viewForFooterInSection(platform::TableView& tableView,
                                                           int section) override;
    bool canEditRowAtIndexPath(platform::TableView& tableView,
                               platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView,
                            platform::TableViewCellEditingStyle editingStyle,
                            platform::IndexPath indexPath) override;
    void clickedButtonAtIndex(platform::AlertOverlay& alert, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // The group in the app-wide state, or nothing once it is gone.
    std::shared_ptr<GroupInfo> group() const;
    bool isCreator() const;
    // The group is gone for this user (already forgotten with its conversation): back to the
    // list.
    void left(const std::string& toast);

    std::string m_groupId;
    std::shared_ptr<platform::TableView> m_memberTable;
};
