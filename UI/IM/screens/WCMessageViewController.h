/*
 * Declares the conversation list screen, which is its own table's data source and delegate over
 * one row list. A row is either a recent chat or a group, and switching tabs replaces the whole
 * list rather than keeping one per tab. A tapped row ends in openChat, which pushes a chat or, for
 * the channel kinds, just marks the conversation read.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <variant>
#include <vector>

class ChatViewOjb;
class GroupInfo;
class RecentChat;

namespace platform {
class Button;
} // namespace platform

// "消息": the signed-in user's recent conversations, newest first, and a second tab with the
// discussion groups; a row opens its chat.
class WCMessageViewController final : public QZCommonTableViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public SignedInScreen {
public:
    // Posting this makes the screen work out its tab bar icon again through showPoint.
    static constexpr const char* kPointNotification = "IM_NOTIFICATION_POINT";

    using Row = std::variant<std::shared_ptr<RecentChat>, std::shared_ptr<GroupInfo>>;

    WCMessageViewController();
    ~WCMessageViewController() override;

    void recentAction();
    void groupAction();
    void creatTalk();
    void showPoint();

    // The rows loaded last, in the order the table shows them.
    const std::vector<Row>& recentPeople() const { return m_recentPeople; }
    const std::shared_ptr<platform::TableView>& messageTable() const { return m_messageTable; }

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    bool canEditRowAtIndexPath(platform::TableView& tableView,
                               platform::IndexPath indexPath) override;
    void commitEditingStyle(platform::TableView& tableView,
                            platform::TableViewCellEditingStyle editingStyle,
                            platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Answered from the selected state of m_recentPersonBtn; no field repeats it.
    bool isRecentTab() const;
    void loadRecent();
    void loadGroups();
    void openChat(const std::shared_ptr<ChatViewOjb>& target);

    std::shared_ptr<platform::Button> m_recentPersonBtn;
    std::shared_ptr<platform::Button> m_talkGroupBtn;
    std::shared_ptr<platform::Button> m_btn;
    std::shared_ptr<platform::TableView> m_messageTable;
    // Shared by both tabs, so loadRecent and loadGroups clear it first. Its indexes are the
    // table's row numbers.
    std::vector<Row> m_recentPeople;
    // The handlers behind these three capture the screen, so the registrations are kept as its
    // members.
    platform::Observation m_receiveObservation;
    platform::Observation m_reloadObservation;
    platform::Observation m_pointObservation;
};
