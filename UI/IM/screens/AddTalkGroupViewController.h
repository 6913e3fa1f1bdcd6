#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "app/model/GroupMemberList.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class TextField;
} // namespace platform

// "创建讨论组": names a new discussion group, picks its people department by department and
// creates it through the chat client.
class AddTalkGroupViewController final : public QZBaseViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public SignedInScreen {
public:
    AddTalkGroupViewController();

    // Asks the main service for the departments and their people.
    void requestDataById();
    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;
    // The departments of the member reply added to groupArr.
    bool analyzeResult(const std::shared_ptr<NetworkHeader>& header) override;

    // Chooses all of a department's people, or none when they all are (the button's tag is the
    // department's index).
    void selectAllperson(platform::Button& button);
    void saveTalk();

    const std::vector<std::shared_ptr<GroupMemberList>>& groupArr() const { return m_groupArr; }
    const std::vector<std::shared_ptr<GroupMember>>& markObjects() const { return m_markObjects; }
    const std::shared_ptr<platform::TableView>& receiverTableView() const {
        return m_receiverTableView;
    }

    int numberOfSectionsInTableView(platform::TableView& tableView) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;

private:
    // Opens the department of selectIndex (first), after closing the open one (next).
    void didSelectCellRowFirstDo(bool firstDoInsert, bool nextDoInsert, int section);
    bool isMarked(const GroupMember& member) const;
    void toggle(const std::shared_ptr<GroupMember>& member);
    // Adds the people chosen to the group made and keeps it; self closes when it is still there.
    static void addChosen(const std::weak_ptr<platform::ViewController>& self,
                          const std::string& name, const std::string& groupId,
                          const std::vector<std::shared_ptr<GroupMember>>& chosen);

    std::shared_ptr<platform::TextField> m_groupName;
    std::shared_ptr<platform::Button> m_btn;
    std::shared_ptr<platform::TableView> m_receiverTableView;
    std::vector<std::shared_ptr<GroupMemberList>> m_groupArr;
    std::vector<std::shared_ptr<GroupMember>> m_markObjects; // in the order chosen
    std::vector<std::shared_ptr<GroupMemberList>> m_markGroup;
    bool m_isOpen = false;
    std::optional<int> m_selectIndex; // the open department
};
