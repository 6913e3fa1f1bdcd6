/*
 * Lists the class groups for a chosen entry year and faculty and lets the user apply to them or
 * create a new one. The form's buttons fill the shared choice, a query is sent once both parts are
 * there, and its reply replaces the rows. Applications run beside the query and are remembered by
 * class id, so a row can show that it is waiting before the server's list says so. List replies
 * are checked against the latest query, and outdated ones are dropped without touching the screen.
 */
#include "app/alumni/AddGroupViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/account/AccountStyle.h"
#include "app/alumni/AlumniLook.h"
#include "app/alumni/CreatClassViewController.h"
#include "app/alumni/GroupCell.h"
#include "app/alumni/GroupDetialViewController.h"
#include "app/alumni/SearchForm.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/AlumunsGroup.h"
#include "app/model/Faculty.h"
#include "app/settings/FacultyViewController.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StringPickerSheet.h"

namespace {
constexpr double kBoxHeight = 92;
constexpr double kRowHeight = 68;
} // namespace

// Constructor and destructor are defaulted here, not in the header, because SearchForm is a
// complete type only in this file and the unique_ptr to it needs that.
AddGroupViewController::AddGroupViewController() = default;

AddGroupViewController::~AddGroupViewController() = default;

void AddGroupViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("添加班级群组");
    const auto bounds = view()->bounds();
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Plain);

    m_classHeaderView = std::make_unique<SearchForm>(bounds.width, kBoxHeight, 2);
    auto yearBtn =
        m_classHeaderView->addChoice(0, "选择学年：", "yearBtn", 75, [this] { selectYear(); });
    auto deptBtn =
        m_classHeaderView->addChoice(1, "选择院系：", "deptBtn", 75, [this] { selectDept(); });
    m_classHeaderView->queryButton()->addAction(platform::ControlEvent::TouchUpInside,
                                                [this] { classFindAction(); });
    m_tableView->setTableHeaderView(m_classHeaderView->view());
    // The choice takes over both buttons only now, after they exist. Their actions reach it
    // through the screen at the time of the tap, so assigning it after wiring them is fine.
    m_choice = YearFacultyChoice(std::move(yearBtn), std::move(deptBtn));
}

void AddGroupViewController::viewWillAppear(bool animated) {
    QZCommonTableViewController::viewWillAppear(animated);
    // On the first appearance nothing is chosen and no query goes out. On a return from another
    // screen with both parts chosen, the list is asked for again, so changes made there can show.
    // A faculty with a blank id is skipped here, without a toast.
    if (!selectedYear().empty() && faculty() && !faculty()->facultyId().empty())
        classFindAction();
}

void AddGroupViewController::selectYear() {
    m_choice.selectYear();
}

void AddGroupViewController::selectDept() {
    YearFacultyChoice::selectDept(navigationController(), this);
}

void AddGroupViewController::chooseDept(const Faculty& faculty) {
    m_choice.chooseDept(faculty);
}

// Required by getDept, but groups are searched by year and faculty alone, so a class pick changes
// nothing.
void AddGroupViewController::chooseClass(const Grade&) {}

void AddGroupViewController::classFindAction() {
    if (selectedYear().empty()) {
        Dialog::simpleToast("请先选择入学年份");
        return;
    }
    if (!faculty()) {
        Dialog::simpleToast("请先选择院系专业");
        return;
    }
    // Built once, on the first query that passes both checks, so the button for a new class does
    // not appear before a year and a faculty are chosen.
    if (!m_footerView)
        makeFooter();
    // Tracking makes this the current query; the reply to an earlier one will then fail the
    // isCurrent check and be ignored.
    m_query.track(gNetworkManager().alumnusGroupList(faculty()->facultyId(), selectedYear(), this));
    showWaitProgress();
}

void AddGroupViewController::makeFooter() {
    const double width = view()->bounds().width;
    m_footerView = std::make_shared<platform::View>(platform::Rect{0, 0, width, 50});
    auto button = AccountStyle::formButton({10, 10, width - 20, 35}, "createClassBtn", "创建新班级",
                                           "loginBtn.png");
    // The year and faculty are read when the button is tapped, so the footer need not be rebuilt
    // when the choice changes.
    button->addAction(platform::ControlEvent::TouchUpInside, [this] { createClass(); });
    m_footerView->addSubview(button);
    m_tableView->setTableFooterView(m_footerView);
}

void AddGroupViewController::createClass() {
    auto creation = std::make_shared<CreatClassViewController>();
    creation->setYear(selectedYear());
    creation->setFid(faculty() ? faculty()->facultyId() : std::string());
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(creation), true);
}

void AddGroupViewController::joinAction(const std::shared_ptr<AlumunsGroup>& group) {
    // A class id already in the map has an application under way or answered since the last list,
    // so a second tap must not send another.
    if (!group || m_joining.contains(group->classId()))
        return;
    // Only a weak reference is kept: the entry does not prolong the request's life, and its expiry
    // later shows that the request is over. It has to be stored before the reload, which looks it
    // up to caption the button.
    m_joining[group->classId()] = gNetworkManager().joinAlumuns("2", group->classId(), "", this);
    showWaitProgress();
    m_tableView->reloadData();
}

// Matches by object identity, not by content. An expired entry locks to null and so cannot equal
// the address of a reply. The returned pointer aims at the map's own key and is valid only until
// that entry is erased.
const std::string* AddGroupViewController::joinOf(const NetworkHeader& header) const {
    for (const auto& [classId, request] : m_joining)
        if (request.lock().get() == &header)
            return &classId;
    return nullptr;
}

void AddGroupViewController::showGroups(const NetworkHeader& header) {
    hideWaitProgress();
    // Answered applications now show in the records themselves.
    std::erase_if(m_joining, [](const auto& entry) { return entry.second.expired(); });
    const auto* groups = header.dataList<AlumunsGroup>();
    // A missing list and an empty one are treated alike: the toast appears and old rows are
    // cleared, so groups of the previous choice do not stay under the new one.
    if (groups && !groups->empty()) {
        m_tableData = *groups;
    } else {
        Dialog::simpleToast("未查询到任何班级！");
        m_tableData.clear();
    }
    m_tableView->reloadData();
}

void AddGroupViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::AlumnusGroupList:
        if (m_query.isCurrent(*header))
            showGroups(*header);
        break;
    case ReqType::JoinAlumnus:
        // The map entry is left in place on purpose of display: the row keeps its waiting caption
        // until a later list reply finds the request expired and drops the entry.
        hideWaitProgress();
        if (!header->msg().empty())
            Dialog::simpleToast(header->msg());
        break;
    default:
        break;
    }
}

void AddGroupViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    // Only list queries can be outdated; a failed application is always handled. If the user asks
    // for 2010 and then 2011, a late failure for 2010 ends here and leaves the progress display of
    // the 2011 query alone.
    const bool stale =
        reqTypeOf(*header) == ReqType::AlumnusGroupList && !m_query.isCurrent(*header);
    if (stale)
        return;
    hideWaitProgress();
    if (const auto message = header->failureMessage(); !message.empty())
        Dialog::simpleToast(message);
    if (const auto* classId = joinOf(*header)) {
        // Not applied after all: the button offers joining again.
        m_joining.erase(*classId);
        m_tableView->reloadData();
    }
}

int AddGroupViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
AddGroupViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    auto cell = reusableCell<GroupCell>(tableView);
    const auto group = recordAt(m_tableData, indexPath);
    // An index without a record yields a cell with no content set instead of reading past the
    // list.
    if (!group)
        return cell;
    // This must come before the waiting state is applied, since the lines below replace the
    // caption and remove the action set up for the row. The lambda holds its own shared pointer,
    // so the group survives a replacement of the list.
    cell->reloadContent(*group, [this, group] { joinAction(group); });
    if (m_joining.contains(group->classId())) {
        cell->joinBtn()->setTitle(kApplying);
        cell->joinBtn()->removeActions(platform::ControlEvent::TouchUpInside);
    }
    return cell;
}

double AddGroupViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void AddGroupViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto record = recordAt(m_tableData, indexPath);
    if (!record)
        return;
    auto detail = std::make_shared<GroupDetialViewController>();
    detail->setGroupDetial(record);
    if (auto* nav = navigationController())
        nav->pushViewController(std::move(detail), true);
}
