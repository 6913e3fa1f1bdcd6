/*
 * Runs the alumni home screen, which shows either recent chats or a foldable contact tree in one
 * table. The selected state of the two bar buttons is the mode, and the data source methods branch
 * on it. Chats are read from the local database, contacts are requested from the server. At most
 * one contact section is open at a time, recorded by a flag and an index that the row counts
 * depend on, so both must be updated before rows are inserted or deleted. Tapping a chat or an
 * admitted contact leads to the same chat screen.
 */
#include "app/alumni/AlumnusViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableFactory.h"
#include "PXLibrary/TableRows.h"
#include "UI/IM/cells/WCRecentListCell.h"
#include "UI/IM/service/ContactFiling.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageManager.h"
#include "UI/IM/service/RecentChat.h"
#include "app/alumni/ChildCell.h"
#include "app/alumni/NamedScreen.h"
#include "app/alumni/ParentCell.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

using platform::IndexPath;
using platform::Rect;

namespace {

constexpr double kModeBarHeight = 40;

// The selected colour is more than decoration: the selected state it shows is what the mode checks
// read.
std::shared_ptr<platform::Button> modeButton(const Rect& frame, const char* name,
                                             const char* title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(platform::Color::darkGrayColor());
    button->setTitleColor(platform::Color::fromRGB(68, 119, 204), platform::StateSelected);
    button->setBackgroundColor(platform::Color::whiteColor());
    button->setBorder(0.5, platform::Color::fromRGB(220, 222, 226));
    return button;
}

// Entries are 40 points high, so the offsets 0, 40 and 80 used below fill the 120-point menu
// exactly.
std::shared_ptr<platform::Button> menuEntry(double y, const char* name, const char* title,
                                            std::function<void()> action) {
    auto button = std::make_shared<platform::Button>(Rect{0, y, 120, 40});
    button->setName(name);
    button->setTitle(title);
    button->setTitleColor(platform::Color::whiteColor());
    button->addAction(platform::ControlEvent::TouchUpInside, std::move(action));
    return button;
}

} // namespace

AlumnusViewController::AlumnusViewController() {
    setTitle("校友会");
    // Observing starts before the view is loaded. A notification that arrives that early is
    // harmless, because reloadTable finds no selected message button and returns.
    m_receiveObservation = platform::NotificationCenter::defaultCenter().addObserver(
        IMMessageManager::kReceiveNotification,
        [this](const platform::Notification&) { reloadTable(); });
}

AlumnusViewController::~AlumnusViewController() = default;

void AlumnusViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    auto menuItem = CVUICreator::createRightItemWithImage("person+", "", [this] { showMenu(); });
    menuItem->customView()->setName("menuButton");
    navigationItem().setRightBarButtonItem(menuItem);
    const auto bounds = view()->bounds();

    m_msgBtn = modeButton({0, 0, bounds.width / 2, kModeBarHeight}, "msgBtn", "消息");
    m_msgBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { msgAction(); });
    view()->addSubview(m_msgBtn);
    m_linkBtn =
        modeButton({bounds.width / 2, 0, bounds.width / 2, kModeBarHeight}, "linkBtn", "联系人");
    m_linkBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { linkAction(); });
    view()->addSubview(m_linkBtn);

    m_messageTable = TableFactory::make(
        {.frame = Rect{0, kModeBarHeight, bounds.width, bounds.height - kModeBarHeight},
         .dataSource = this,
         .delegate = this,
         .name = "messageTable",
         .flexible = true,
         .noEmptyRows = true,
         .parent = view().get()});
    m_messageTable->setSectionHeaderHeight(0);
    m_messageTable->setSectionFooterHeight(0);

    // An invisible cover over the whole view that closes the menu on a tap beside it. It is added
    // after the table and before the menu, so it catches taps meant for the table but not those on
    // the menu entries.
    m_tempBtn = std::make_shared<platform::Button>(bounds);
    m_tempBtn->setName("tempBtn");
    m_tempBtn->addAction(platform::ControlEvent::TouchUpInside, [this] { showMenu(); });
    m_tempBtn->setHidden(true);
    view()->addSubview(m_tempBtn);

    // Leaves a 5-point gap at the right: in a view 320 wide the menu spans 195 to 315.
    m_menuView = std::make_shared<platform::View>(Rect{bounds.width - 125, 0, 120, 120});
    m_menuView->setName("menuView");
    m_menuView->setBackgroundColor(platform::Color::fromRGB(50, 54, 60, 0.92));
    m_menuView->setCornerRadius(4);
    m_menuView->addSubview(
        menuEntry(0, "addClassMateBtn", "查找同学", [this] { addClassMateAction(); }));
    m_menuView->addSubview(
        menuEntry(40, "addAlumnusBtn", "加入校友会", [this] { addAlumnusAction(); }));
    m_menuView->addSubview(
        menuEntry(80, "addClassGroupBtn", "加入班级", [this] { addClassGroupAction(); }));
    m_menuView->setHidden(true);
    view()->addSubview(m_menuView);
}

void AlumnusViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    // On the first appearance neither button is selected, so the other branch runs and makes
    // messages the starting mode. Later appearances keep the mode and refresh its data.
    if (isContactsMode()) {
        m_msgBtn->setSelected(false);
        requestContacts();
    } else {
        m_msgBtn->setSelected(true);
        m_linkBtn->setSelected(false);
        loadRecentChats();
    }
    m_messageTable->reloadData();
}

// The null check covers calls made before viewDidLoad has created the button; then neither mode
// applies.
bool AlumnusViewController::isContactsMode() const {
    return m_linkBtn && m_linkBtn->isSelected();
}

bool AlumnusViewController::isMessagesMode() const {
    return m_msgBtn && m_msgBtn->isSelected();
}

// Without a signed-in user the list becomes empty and the database is not asked, so chats of a
// former user do not linger.
void AlumnusViewController::loadRecentChats() {
    const auto userId = gSetting().loginUserId();
    m_recentChats = userId.empty() ? std::vector<std::shared_ptr<RecentChat>>{}
                                   : IMDBManager::shareDBManager().getRecentChat(userId);
}

void AlumnusViewController::requestContacts() {
    gNetworkManager().getAlumnus(gSetting().loginUserId(), this);
}

void AlumnusViewController::msgAction() {
    m_msgBtn->setSelected(true);
    m_linkBtn->setSelected(false);
    loadRecentChats();
    m_messageTable->reloadData();
}

void AlumnusViewController::linkAction() {
    m_msgBtn->setSelected(false);
    m_linkBtn->setSelected(true);
    // Contacts already loaded are shown at once; the server is asked only when there are none.
    m_messageTable->reloadData();
    if (m_linkArray.empty())
        requestContacts();
}

// In contacts mode a new message needs no work here, since switching back to messages reads the
// chats afresh.
void AlumnusViewController::reloadTable() {
    if (!isMessagesMode() || !m_messageTable)
        return;
    loadRecentChats();
    m_messageTable->reloadData();
}

// A toggle, not an opener: the menu and its cover swap visibility together, so calling this with
// the menu closed opens it.
void AlumnusViewController::showMenu() {
    const bool shown = !m_menuView->isHidden();
    m_menuView->setHidden(shown);
    m_tempBtn->setHidden(shown);
}

// Does nothing if the screen has no navigation controller or the factory does not know the name.
void AlumnusViewController::push(const char* className) {
    auto* nav = navigationController();
    if (auto screen = platform::ScreenFactory::make(className); nav && screen)
        nav->pushViewController(std::move(screen), true);
}

void AlumnusViewController::addClassMateAction() {
    push("AddClassmateViewController");
    showMenu();
}

void AlumnusViewController::addAlumnusAction() {
    push("AddAlumnsViewController");
    showMenu();
}

void AlumnusViewController::addClassGroupAction() {
    push("AddGroupViewController");
}

void AlumnusViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    const auto* sections = header ? header->dataList<AlumniTouchInfo>() : nullptr;
    // A missing or empty reply leaves the contacts already on screen in place.
    if (!sections || sections->empty())
        return;
    m_linkArray = *sections;
    ContactFiling::file(m_linkArray);
    // An open section that the new tree lacks is closed
    if (m_selectIndex && m_selectIndex->section >= static_cast<int>(m_linkArray.size())) {
        // With section 3 open and a new tree of three sections (0 to 2), 3 >= 3 holds and the open
        // state is dropped; otherwise it would refer to a section that no longer exists.
        m_isOpen = false;
        m_selectIndex.reset();
    }
    m_messageTable->reloadData();
}

void AlumnusViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    const std::string message = header ? header->msg() : "";
    Dialog::simpleToast(message.empty() ? "获取校友信息失败" : message);
}

// Gives 0 for an index outside the tree and for a null section. Callers rely on this: once a
// contact index is below the count, the section can be dereferenced without further checks.
std::size_t AlumnusViewController::contactCount(int section) const {
    if (section < 0 || section >= static_cast<int>(m_linkArray.size()) || !m_linkArray[section])
        return 0;
    return m_linkArray[section]->list().size();
}

int AlumnusViewController::numberOfSectionsInTableView(platform::TableView&) {
    if (isContactsMode())
        return static_cast<int>(m_linkArray.size());
    return 1;
}

int AlumnusViewController::numberOfRowsInSection(platform::TableView&, int section) {
    if (isMessagesMode())
        return static_cast<int>(m_recentChats.size());
    if (!isContactsMode())
        return 0;
    // Row 0 is the section's own heading and is always there. A section of 4 contacts has 1 row
    // while closed and 5 while open.
    const bool open = m_isOpen && m_selectIndex && m_selectIndex->section == section;
    return 1 + (open ? static_cast<int>(contactCount(section)) : 0);
}

std::shared_ptr<platform::TableViewCell>
AlumnusViewController::cellForRowAtIndexPath(platform::TableView& tableView, IndexPath indexPath) {
    if (isContactsMode() && indexPath.row == 0) {
        auto cell = reusableCell<ParentCell>(tableView);
        const auto section = sectionIndex(indexPath);
        cell->titleLabel()->setText(section < m_linkArray.size() && m_linkArray[section]
                                        ? m_linkArray[section]->name()
                                        : "");
        // Rows inserted or deleted lay the headers out again: only the open one points down
        cell->changeArrowWithUp(m_isOpen && m_selectIndex == indexPath);
        return cell;
    }
    if (isContactsMode()) {
        auto cell = reusableCell<ChildCell>(tableView);
        // Contacts start at row 1, so row 1 shows contact 0. The heading at row 0 was dealt with
        // above, so the subtraction does not go below zero.
        const auto contact = rowIndex(indexPath) - 1;
        if (contact < contactCount(indexPath.section)) {
            const auto& section = *m_linkArray[indexPath.section];
            if (const auto& member = section.list()[contact])
                cell->setContact(*member, section.code());
        }
        return cell;
    }
    if (const auto chat = recordAt(m_recentChats, indexPath)) {
        auto cell = reusableCell<WCRecentListCell>(tableView);
        cell->setRecentChat(*chat);
        return cell;
    }
    // Reached when no chat belongs to the index; the table still needs a cell, so it gets a blank
    // one.
    return std::make_shared<platform::TableViewCell>();
}

// Only chats can be deleted by the user; contact rows offer no editing.
bool AlumnusViewController::canEditRowAtIndexPath(platform::TableView&, IndexPath) {
    return isMessagesMode();
}

void AlumnusViewController::commitEditingStyle(platform::TableView& tableView,
                                               platform::TableViewCellEditingStyle editingStyle,
                                               IndexPath indexPath) {
    const auto row = rowIndex(indexPath);
    if (editingStyle != platform::TableViewCellEditingStyle::Delete || !isMessagesMode() ||
        row >= m_recentChats.size() || !m_recentChats[row])
        return;
    const auto& chat = *m_recentChats[row];
    // The order matters: the database call uses the chat, which may be gone once the list lets go
    // of it, and the list must be one shorter before the table removes the row and counts again.
    IMDBManager::shareDBManager().delRecentChat(gSetting().loginUserId(), chat.revType(),
                                                chat.otherId());
    m_recentChats.erase(m_recentChats.begin() + indexPath.row);
    tableView.deleteRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::Fade);
}

double AlumnusViewController::heightForRowAtIndexPath(platform::TableView&, IndexPath) {
    return isContactsMode() ? kContactRowHeight : kMessageRowHeight;
}

double AlumnusViewController::heightForHeaderInSection(platform::TableView&, int) {
    return 0;
}

double AlumnusViewController::heightForFooterInSection(platform::TableView&, int) {
    return 0;
}

void AlumnusViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                    IndexPath indexPath) {
    if (isMessagesMode()) {
        const auto row = rowIndex(indexPath);
        if (row < m_recentChats.size() && m_recentChats[row]) {
            const auto& chat = *m_recentChats[row];
            openChat(chat.otherName(), chat.otherHeader(), chat.otherId(), chat.revType());
        }
        return;
    }
    if (!isContactsMode())
        return;
    if (indexPath.row == 0)
        toggleSection(indexPath);
    else
        selectContact(indexPath);
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Shares the heading offset with the cell code: the tapped row less one is the contact. A member
// whose isJoin is "0" gets the waiting toast; other values open the chat, with the section's code
// in the place that a recent chat fills with its revType.
void AlumnusViewController::selectContact(IndexPath indexPath) {
    const auto contact = rowIndex(indexPath) - 1;
    if (contact >= contactCount(indexPath.section))
        return;
    const auto& section = *m_linkArray[indexPath.section];
    const auto& member = section.list()[contact];
    if (!member)
        return;
    if (member->isJoin() == "0") {
        Dialog::simpleToast("请等待审核！");
        return;
    }
    openChat(member->name(), member->head(), member->id(), section.code());
}

void AlumnusViewController::openChat(const std::string& nickName, const std::string& header,
                                     const std::string& otherId, const std::string& revType) {
    auto* nav = navigationController();
    if (!nav)
        return;
    NamedScreen::push(
        *nav, NamedScreen::kChat,
        {{"nickName", nickName}, {"header", header}, {"otherId", otherId}, {"revType", revType}});
}

// Handles three cases: a tap on the open heading closes it, a tap on another heading swaps the
// two, and a tap with none open opens it. Only headings get here, so equal index paths mean the
// same section.
void AlumnusViewController::toggleSection(IndexPath indexPath) {
    if (m_isOpen && m_selectIndex == indexPath) {
        m_isOpen = false;
        didSelectCellRowFirstDo(false, false, indexPath);
        // Cleared only after the call, which needs the index to know which rows to remove.
        m_selectIndex.reset();
    } else if (m_isOpen) {
        // The index still names the old section here; the call closes that one first and then
        // moves on to the tapped one.
        didSelectCellRowFirstDo(false, true, indexPath);
    } else {
        m_selectIndex = indexPath;
        didSelectCellRowFirstDo(true, false, indexPath);
    }
}

// Opens or closes the section in m_selectIndex, then with next set opens the tapped one. With
// section 1 open and section 4 tapped, the call (false, true) removes the rows of 1, sets the
// index to 4 and calls itself with (true, false), which inserts the rows of 4. That inner call has
// next false, so the recursion ends there.
void AlumnusViewController::didSelectCellRowFirstDo(bool first, bool next, IndexPath tapped) {
    // Set before any row changes, because numberOfRowsInSection reads it and has to give the new
    // count when the table updates.
    m_isOpen = first;
    if (!m_selectIndex)
        return;
    const auto open = *m_selectIndex;
    // If no heading cell is returned, only this arrow change is skipped; the cell code sets the
    // arrow from the same state when it fills the row.
    if (auto cell =
            std::dynamic_pointer_cast<ParentCell>(m_messageTable->cellForRowAtIndexPath(open)))
        cell->changeArrowWithUp(first);
    const auto contacts = static_cast<int>(contactCount(open.section));
    // A section without contacts can still count as open, but there are no rows to insert or
    // delete.
    if (contacts > 0) {
        std::vector<IndexPath> rows;
        // Starts at 1 to leave the heading alone: section 2 with 3 contacts gives rows 1, 2 and 3
        // of section 2.
        for (int row = 1; row <= contacts; ++row)
            rows.push_back({open.section, row});
        if (first)
            m_messageTable->insertRowsAtIndexPaths(rows, platform::TableViewRowAnimation::Top);
        else
            m_messageTable->deleteRowsAtIndexPaths(rows, platform::TableViewRowAnimation::Top);
    }
    if (next) {
        // Flag and index must both describe the tapped section before the inner call, which takes
        // its target from the index and inserts rows counted by these two.
        m_isOpen = true;
        m_selectIndex = tapped;
        didSelectCellRowFirstDo(true, false, tapped);
    }
    // After a plain close the flag is false and the table stays where it is; an opened section has
    // its heading brought to the top.
    if (m_isOpen && m_selectIndex)
        m_messageTable->scrollToRowAtIndexPath(*m_selectIndex,
                                               platform::TableViewScrollPosition::Top, true);
}
