#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZCommonTableViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <vector>

class AlumniTouchInfo;
class RecentChat;

namespace platform {
class Button;
class View;
} // namespace platform

// "校友会": the signed-in user's recent conversations, or the contact tree of friends, class
// groups and alumni associations with one section open at a time; a conversation or a contact
// opens its chat. The add menu opens the classmate search, the associations and the class groups.
class AlumnusViewController final : public QZCommonTableViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public SignedInScreen {
public:
    static constexpr double kMessageRowHeight = 70;
    static constexpr double kContactRowHeight = 50;

    AlumnusViewController();
    ~AlumnusViewController() override;

    void msgAction();
    void linkAction();
    void showMenu();
    void addClassMateAction();
    void addAlumnusAction();
    void addClassGroupAction();

    bool isContactsMode() const;
    bool isMessagesMode() const;
    const std::vector<std::shared_ptr<RecentChat>>& recentChats() const { return m_recentChats; }
    const std::vector<std::shared_ptr<AlumniTouchInfo>>& linkArray() const { return m_linkArray; }
    bool isOpen() const { return m_isOpen; }
    const std::optional<platform::IndexPath>& selectIndex() const { return m_selectIndex; }
    const std::shared_ptr<platform::TableView>& messageTable() const { return m_messageTable; }
    const std::shared_ptr<platform::View>& menuView() const { return m_menuView; }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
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
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void reloadTable();
    void loadRecentChats();
    void requestContacts();
    void push(const char* className);
    void openChat(const std::string& nickName, const std::string& header,
                  const std::string& otherId, const std::string& revType);
    void selectContact(platform::IndexPath indexPath);
    void toggleSection(platform::IndexPath indexPath);
    // Opens (first) or closes the section at selectIndex, then, with next, opens tapped.
    void didSelectCellRowFirstDo(bool first, bool next, platform::IndexPath tapped);
    // The contacts of a section; none for a section that does not exist.
    std::size_t contactCount(int section) const;

    std::shared_ptr<platform::Button> m_msgBtn;
    std::shared_ptr<platform::Button> m_linkBtn;
    std::shared_ptr<platform::TableView> m_messageTable;
    std::shared_ptr<platform::View> m_menuView;
    std::shared_ptr<platform::Button> m_tempBtn;
    // The rows of each mode, kept apart: the messages mode shows the conversations, the contacts
    // mode the sections of the last contact reply.
    std::vector<std::shared_ptr<RecentChat>> m_recentChats;
    std::vector<std::shared_ptr<AlumniTouchInfo>> m_linkArray;
    bool m_isOpen = false;
    std::optional<platform::IndexPath> m_selectIndex;
    platform::Observation m_receiveObservation;
};
