/*
 * Fetches departments with their people, lets the user mark some of them in a table that unfolds
 * one department at a time, and creates a group from the marks. The reply fills m_groupArr, which
 * the table reads as one section per department; taps change the open department or the marks and
 * then reload the table, so the cells are drawn from that state. Saving takes two requests in a
 * row: the first creates the group and yields its id, the second adds the people under that id.
 * Only after the second succeeds is the group stored in the global settings.
 */
#include "UI/IM/screens/AddTalkGroupViewController.h"

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "UI/IM/service/GroupCommandAnswer.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kBandHeight = 40;
constexpr const char* kDepartmentCell = "departmentCell";
constexpr const char* kPersonCell = "personCell";
constexpr const char* kCreateFailed = "创建讨论组失败";
constexpr const char* kRefused = "网络错误，请稍后再试";

// Compares addresses, not contents: two records with equal data count as different people or
// departments. This works because the marks share their objects with m_groupArr.
template <class T> bool contains(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == item; });
}

} // namespace

AddTalkGroupViewController::AddTalkGroupViewController() {
    setTitle("创建讨论组");
}

void AddTalkGroupViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    const auto bounds = view()->bounds();

    m_btn = std::make_shared<platform::Button>(Rect{0, 0, 44, 30});
    m_btn->setName("btn");
    m_btn->setTitle("保存");
    m_btn->setTitleFont(platform::Font::boldSystemFont(15));
    const auto fitted = platform::Font::boldSystemFont(15).sizeOfText("保存", 200);
    m_btn->setFrame({0, 0, fitted.width, fitted.height});
    m_btn->addAction(platform::ControlEvent::TouchUpInside, [this] { saveTalk(); });
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(m_btn));

    auto band = std::make_shared<platform::View>(Rect{0, 0, 320, kBandHeight});
    view()->addSubview(band);
    m_groupName = std::make_shared<platform::TextField>(Rect{20, 10, 280, 30});
    m_groupName->setName("groupName");
    m_groupName->setPlaceholder("请输入讨论组名称");
    m_groupName->setClearButtonMode(platform::TextFieldViewMode::Always);
    m_groupName->setBackground(
        platform::Image::named("input_kk.png").resizableImage({15, 7, 15, 7}));
    band->addSubview(m_groupName);

    m_receiverTableView = TableFactory::make(
        {.frame = Rect{0, kBandHeight, bounds.width, bounds.height - kBandHeight},
         .dataSource = this,
         .delegate = this,
         .name = "receiverTableView",
         .flexible = true,
         .parent = view().get()});
    m_receiverTableView->setSectionHeaderHeight(0);
    m_receiverTableView->setSectionFooterHeight(0);
    // Asked for last, since the reply handler uses the table made above.
    requestDataById();
}

void AddTalkGroupViewController::requestDataById() {
    auto user = gSetting().loginUser();
    // Without a signed-in user the request goes out with an empty id. The answer comes back to
    // networkFinished or networkFailed, and both take down the wait display started here.
    gNetworkManager().groupMember(user ? user->userId() : "", this);
    showWaitProgress();
}

void AddTalkGroupViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    analyzeResult(header);
    m_receiverTableView->setSeparatorStyle(header->hasData()
                                               ? platform::TableViewCellSeparatorStyle::SingleLine
                                               : platform::TableViewCellSeparatorStyle::None);
    m_receiverTableView->reloadData();
    hideWaitProgress();
}

void AddTalkGroupViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    hideWaitProgress();
}

bool AddTalkGroupViewController::analyzeResult(const std::shared_ptr<NetworkHeader>& header) {
    // Replies to other kinds of request leave the list alone, and the result is true either way.
    if (!header || reqTypeOf(*header) != ReqType::GroupMember)
        return true;
    // The pointer is null when the reply carries no department list. Departments are appended to
    // those already held, so the section numbers of earlier ones stay valid.
    if (const auto* departments = header->dataList<GroupMemberList>())
        m_groupArr.insert(m_groupArr.end(), departments->begin(), departments->end());
    return true;
}

int AddTalkGroupViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<int>(m_groupArr.size());
}

int AddTalkGroupViewController::numberOfRowsInSection(platform::TableView&, int section) {
    if (section < 0 || section >= static_cast<int>(m_groupArr.size()))
        return 0;
    // Row 0 is the department itself and is always there. A department of 5 people has 6 rows
    // while open and 1 while closed.
    const bool open = m_isOpen && m_selectIndex == section;
    return 1 + (open ? static_cast<int>(m_groupArr[section]->memberList().size()) : 0);
}

std::shared_ptr<platform::TableViewCell>
AddTalkGroupViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                                  platform::IndexPath indexPath) {
    const bool department = indexPath.row == 0;
    // The two kinds of row are reused separately, because a department cell keeps a button as its
    // accessory view while a person cell shows a checkmark.
    const char* identifier = department ? kDepartmentCell : kPersonCell;
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         identifier);
    if (indexPath.section >= static_cast<int>(m_groupArr.size()))
        return cell;
    const auto& group = m_groupArr[indexPath.section];
    if (department) {
        cell->textLabel()->setText(group->depName());
        // A reused department cell already has its button, so the button and its action are made
        // once per cell and not added again at each reload.
        auto all = std::dynamic_pointer_cast<platform::Button>(cell->accessoryView());
        if (!all) {
            all = std::make_shared<platform::Button>(Rect{0, 0, 50, 30});
            all->setTitle("全选");
            all->setTitle("取消", platform::StateSelected);
            all->setTitleColor(platform::Color::fromRGB(40, 120, 220));
            // The button owns this action, so holding the button strongly in it would form a cycle
            // that is never freed.
            all->addAction(platform::ControlEvent::TouchUpInside,
                           [this, weak = std::weak_ptr<platform::Button>(all)] {
                               if (auto button = weak.lock())
                                   selectAllperson(*button);
                           });
            cell->setAccessoryView(all);
        }
        // Set on every pass, as a reused cell may have served another department. The tap handler
        // reads the tag to find its department, so a stale one would mark the wrong people.
        all->setName("selectAll" + std::to_string(indexPath.section));
        all->setTag(indexPath.section);
        all->setSelected(contains(m_markGroup, group.get()));
        return cell;
    }
    // The department takes row 0, so row 3 is the person at index 2.
    const auto index = rowIndex(indexPath) - 1;
    if (index >= group->memberList().size())
        return cell;
    const auto& member = *group->memberList()[index];
    cell->textLabel()->setText("    " + member.briskUserName());
    // Black marks the people whose row reacts to a tap; didSelectRowAtIndexPath tests the same
    // status. Both colours are set outright, since a reused cell keeps its last one.
    cell->textLabel()->setTextColor(member.activeStatus() == "1" ? platform::Color::blackColor()
                                                                 : platform::Color::grayColor());
    cell->setAccessoryType(isMarked(member) ? platform::TableViewCellAccessoryType::Checkmark
                                            : platform::TableViewCellAccessoryType::None);
    return cell;
}

bool AddTalkGroupViewController::isMarked(const GroupMember& member) const {
    return contains(m_markObjects, &member);
}

// A newly marked person goes to the end, which keeps m_markObjects in the order of choosing;
// unmarking leaves the order of the rest unchanged.
void AddTalkGroupViewController::toggle(const std::shared_ptr<GroupMember>& member) {
    const auto at = std::find(m_markObjects.begin(), m_markObjects.end(), member);
    if (at != m_markObjects.end())
        m_markObjects.erase(at);
    else
        m_markObjects.push_back(member);
}

void AddTalkGroupViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                         platform::IndexPath indexPath) {
    if (indexPath.section < static_cast<int>(m_groupArr.size())) {
        const auto& group = m_groupArr[indexPath.section];
        // A person's row changes that person's mark. A department's row has three cases: it is the
        // open one and closes, another is open and gives way to it, or none is open and it opens.
        if (indexPath.row > 0) {
            const auto index = rowIndex(indexPath) - 1;
            if (index < group->memberList().size() &&
                group->memberList()[index]->activeStatus() == "1") {
                toggle(group->memberList()[index]);
                tableView.reloadData();
            }
        } else if (m_isOpen && m_selectIndex == indexPath.section) {
            // The index is cleared only after the reload, which does no harm:
            // numberOfRowsInSection tests m_isOpen first, and that is already false.
            m_isOpen = false;
            didSelectCellRowFirstDo(false, false, indexPath.section);
            m_selectIndex.reset();
        } else if (m_isOpen) {
            // With department 2 open and 4 tapped, the call moves m_selectIndex to 4, and its
            // single reload folds the one and unfolds the other.
            didSelectCellRowFirstDo(false, true, indexPath.section);
        } else {
            // Must be set before the call, which stores the section only for nextDoInsert and then
            // reloads; otherwise the department would still be drawn closed.
            m_selectIndex = indexPath.section;
            didSelectCellRowFirstDo(true, false, indexPath.section);
        }
    }
    // Runs in every case, including a tap on a person who can't be chosen, so that no row stays
    // highlighted.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void AddTalkGroupViewController::didSelectCellRowFirstDo(bool firstDoInsert, bool nextDoInsert,
                                                         int section) {
    // Either flag leaves a department open; both false means all are closed.
    m_isOpen = firstDoInsert || nextDoInsert;
    if (nextDoInsert)
        m_selectIndex = section;
    m_receiverTableView->reloadData();
}

void AddTalkGroupViewController::selectAllperson(platform::Button& button) {
    const int index = button.tag();
    if (index < 0 || index >= static_cast<int>(m_groupArr.size()))
        return;
    const auto& group = m_groupArr[index];
    if (button.isSelected()) {
        for (const auto& member : group->memberList())
            std::erase(m_markObjects, member);
        // m_markGroup has to follow the button, because the reload below sets each button's state
        // from it again.
        std::erase(m_markGroup, group);
        button.setSelected(false);
    } else {
        // People marked one by one beforehand are skipped, so nobody is in m_markObjects twice and
        // each id is sent once.
        for (const auto& member : group->memberList())
            if (!isMarked(*member))
                m_markObjects.push_back(member);
        m_markGroup.push_back(group);
        button.setSelected(true);
    }
    m_receiverTableView->reloadData();
}

void AddTalkGroupViewController::scrollViewDidScroll(platform::ScrollView&) {
    // Scrolling the list ends the editing of the group name, which puts the keyboard away.
    platform::TextInput::endEditing(*view(), true);
}

void AddTalkGroupViewController::saveTalk() {
    const std::string name = m_groupName->text();
    // The name is checked before the people, so with both missing only the message about the name
    // is shown.
    if (name.empty()) {
        Dialog::simpleToast("请填写讨论组名称");
        return;
    }
    if (m_markObjects.empty()) {
        Dialog::simpleToast("请选择讨论组成员");
        return;
    }
    // The group made gets the people chosen, also when the screen has gone meanwhile
    IMMessageManager::shareMessageInstance().createGroup(
        name, "1", "", weak_from_this(),
        [](const IMMessageManager::Answer& answer) {
            if (const auto failure = GroupCommandAnswer::failure(answer, kCreateFailed, kRefused))
                Dialog::simpleToast(*failure);
        },
        [self = weak_from_this(), name,
         chosen = m_markObjects](const IMMessageManager::Answer& answer) {
            // The id of the new group is known only from this answer, so the people can't be added
            // any earlier. The list was copied when saving began, and marks changed since then
            // don't affect it.
            if (GroupCommandAnswer::succeeded(answer))
                addChosen(self, name, PXRecordRule::text(answer.argument, "id"), chosen);
        });
}

void AddTalkGroupViewController::addChosen(
    const std::weak_ptr<platform::ViewController>& self, const std::string& name,
    const std::string& groupId, const std::vector<std::shared_ptr<GroupMember>>& chosen) {
    std::vector<std::string> ids;
    for (const auto& member : chosen)
        ids.push_back(member->userId());
    // The first callback deals with the user, showing the result and closing the screen; the
    // second stores the group. The second captures its data by value and doesn't need the screen.
    IMMessageManager::shareMessageInstance().addMemberToGroup(
        groupId, ids, self,
        [self](const IMMessageManager::Answer& added) {
            if (GroupCommandAnswer::succeeded(added)) {
                Dialog::simpleToast("创建讨论组成功");
            } else if (added.outcome != IMMessageManager::Answer::Outcome::Acknowledged) {
                // A refused addition closes the screen without a word; one that never reached
                // the service, or got no answer, is told
                Dialog::simpleToast(*GroupCommandAnswer::failure(added, kCreateFailed, {}));
            }
            // Locking gives null once the screen is gone, and a screen outside a navigation stack
            // has no controller; nothing is closed in either case. Otherwise the screen closes
            // after a failed addition too.
            auto screen = self.lock();
            if (auto* nav = screen ? screen->navigationController() : nullptr)
                nav->popViewController(*screen, true);
        },
        [name, groupId, chosen](const IMMessageManager::Answer& added) {
            if (!GroupCommandAnswer::succeeded(added))
                return;
            // Builds the local record from what was sent, without asking the service again. The
            // type "1" is the value passed to createGroup, and the signed-in user is entered as
            // creator, or an empty id if there is none.
            auto group = std::make_shared<GroupInfo>();
            group->setGroupName(name);
            group->setGroupId(groupId);
            group->setGroupType("1");
            auto user = gSetting().loginUser();
            group->setCreateUserId(user ? user->userId() : "");
            // Only the chosen people are entered as members here; the creator is among them only
            // if chosen too.
            for (const auto& member : chosen) {
                auto mem = std::make_shared<LinkUserInfo>();
                mem->setUserId(member->userId());
                mem->setName(member->briskUserName());
                group->mems().push_back(mem);
            }
            // Replaces any entry already held under this id.
            gSetting().imGroupInfo()[groupId] = group;
        });
}
