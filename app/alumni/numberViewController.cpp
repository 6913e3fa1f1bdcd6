/*
 * Loads the members of an association or a class group and lists them in a table, where a tap
 * opens the member's profile. The type flag picks the request in viewDidLoad and later the record
 * type used to read the reply, so it must be set before loading and stay the same until the reply
 * is in. Both record types are reduced to Member, which leaves the table methods free of that
 * choice.
 */
#include "app/alumni/numberViewController.h"
#include "app/alumni/AlumniLook.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/alumni/MemberCell.h"
#include "app/alumni/UserInfoViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/AlumunsMember.h"
#include "app/model/SchoolMan.h"
#include "app/ui/Dialog.h"
#include "platform/ui/NavigationController.h"

namespace {

// The members of either reply, in reply order; empty when the reply carries none.
template <class Record>
std::vector<numberViewController::Member> membersOf(const NetworkHeader& header) {
    // Record has to match the request that was sent. A missing list gives an empty result, and
    // null records are skipped, so three records with one null make two rows.
    std::vector<numberViewController::Member> members;
    if (const auto* list = header.dataList<Record>())
        for (const auto& record : *list)
            if (record)
                members.push_back({record->userId(), record->name(), record->head()});
    return members;
}

} // namespace

numberViewController::numberViewController() {
    setTitle("成员列表");
}

numberViewController::~numberViewController() = default;

void numberViewController::setSetting(const std::string& name, const std::string& value) {
    // Names other than these two are ignored without an error.
    if (name == "aid")
        m_aid = value;
    else if (name == "typeFlag")
        m_typeFlag = value;
}

void numberViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    // The table has to exist before the request goes out, since networkFinished reloads it.
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Plain);
    // The comparison is by content, and an empty or unknown flag falls to the association list.
    if (m_typeFlag == kGroup)
        gNetworkManager().alumnusGroupMeberList(m_aid, this);
    else
        gNetworkManager().alumnusMeberList(m_aid, this);
    showWaitProgress();
}

void numberViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Hidden before the checks, so that an early return cannot leave the wait display up.
    hideWaitProgress();
    if (!header)
        return;
    auto members =
        m_typeFlag == kGroup ? membersOf<SchoolMan>(*header) : membersOf<AlumunsMember>(*header);
    // An empty reply shows a toast and leaves the rows as they were.
    if (members.empty()) {
        Dialog::simpleToast("暂无成员");
        return;
    }
    m_tableData = std::move(members);
    m_tableView->reloadData();
}

void numberViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    // Without a header the message is empty, and an empty message shows no toast.
    if (const auto message = header ? header->failureMessage() : ""; !message.empty())
        Dialog::simpleToast(message);
}

int numberViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
numberViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                            platform::IndexPath indexPath) {
    auto cell = reusableCell<MemberCell>(tableView);
    const auto row = rowIndex(indexPath);
    // Guards the index into the vector; a row past its end gets a cell without member data.
    if (row < m_tableData.size())
        cell->setMember(m_tableData[row].name, m_tableData[row].head);
    return cell;
}

double numberViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return MemberCell::kHeight;
}

void numberViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                   platform::IndexPath indexPath) {
    // Done before the checks, so the highlight goes away even when no profile opens.
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    auto* nav = navigationController();
    if (!nav || row >= m_tableData.size())
        return;
    auto profile = std::make_shared<UserInfoViewController>();
    // Set before the push, so the profile screen has its id when it loads.
    profile->setUid(m_tableData[row].userId);
    nav->pushViewController(profile, true);
}
