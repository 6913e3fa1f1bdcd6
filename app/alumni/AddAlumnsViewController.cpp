/*
 * Loads the list of associations when the view loads and shows one row for each record. Both the
 * list request and a join application report to the same two callbacks, which tell them apart by
 * request type. The row number ties everything together: it indexes m_tableData, is stored as the
 * join button's tag, and selects the record for the details screen. A successful application or
 * any failure ends the screen through leave.
 */
#include "app/alumni/AddAlumnsViewController.h"
#include "app/alumni/AlumniLook.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/alumni/AlumnsCell.h"
#include "app/alumni/AlumunsDetialViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/Alumnus.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {

// Associations are joined with this type; class groups use "2".
constexpr const char* kJoinAssociation = "3";

} // namespace

AddAlumnsViewController::AddAlumnsViewController() = default;

AddAlumnsViewController::~AddAlumnsViewController() = default;

void AddAlumnsViewController::viewDidLoad() {
    QZCommonTableViewController::viewDidLoad();
    setTitle("加入校友会");
    // The table is made before the request goes out, since the reply handler reloads it without a
    // null check.
    m_tableView = AlumniLook::addTable(*this, platform::TableViewStyle::Plain);
    const auto user = gSetting().loginUser();
    gNetworkManager().alumnusList(user ? user->userId() : "", this);
    showWaitProgress();
}

// The tag is the row number. A negative tag, a row beyond the current data and a null record are
// all ignored, so no request is sent for them.
void AddAlumnsViewController::joinAction(int tag) {
    const auto row = static_cast<std::size_t>(tag);
    if (tag < 0 || row >= m_tableData.size() || !m_tableData[row])
        return;
    const auto user = gSetting().loginUser();
    gNetworkManager().joinAlumuns(kJoinAssociation, m_tableData[row]->alumniId(),
                                  user ? user->userId() : "", this);
    showWaitProgress();
}

void AddAlumnsViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    if (!header)
        return;
    // The progress indicator has been hidden by now for either kind of reply; what follows depends
    // on which request was answered.
    switch (reqTypeOf(*header)) {
    case ReqType::AlumnusList: {
        const auto* list = header->dataList<Alumnus>();
        // A reply without a list empties the table instead of keeping the previous rows.
        m_tableData = list ? *list : std::vector<std::shared_ptr<Alumnus>>{};
        m_tableView->reloadData();
        break;
    }
    case ReqType::JoinAlumnus:
        Dialog::simpleToast("申请成功，请等待审核");
        leave();
        break;
    default:
        break;
    }
}

// This covers a failed list request as well as a failed application: the message is shown if there
// is one, and the screen closes either way.
void AddAlumnsViewController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    hideWaitProgress();
    if (const auto message = header ? header->failureMessage() : ""; !message.empty())
        Dialog::simpleToast(message);
    leave();
}

void AddAlumnsViewController::leave() {
    auto* nav = navigationController();
    if (!nav)
        return;
    // Back to the screen below this one, whatever it opened since
    const auto& stack = nav->viewControllers();
    // Starts at 1 because the root has no screen below it. With a stack of list, this screen and
    // details, the match is at 1 and the pop goes to index 0, taking the details along. If this
    // screen is the root or is not on the stack, nothing happens.
    for (std::size_t i = 1; i < stack.size(); ++i)
        if (stack[i].get() == this) {
            nav->popToViewController(stack[i - 1].get(), true);
            return;
        }
}

int AddAlumnsViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
AddAlumnsViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                               platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AlumnsCell>(
        tableView.dequeueReusableCellWithIdentifier(AlumnsCell::kReuseIdentifier));
    if (!cell) {
        // The touch action is added only to a new cell; a reused one already carries it.
        cell = std::make_shared<AlumnsCell>();
        // The row is read from the button's tag when it is touched
        auto* button = cell->joinBtn().get();
        // The capture is a raw pointer because the button owns this action: a shared pointer to
        // itself would keep it alive for good.
        cell->joinBtn()->addAction(platform::ControlEvent::TouchUpInside,
                                   [this, button] { joinAction(button->tag()); });
    }
    const auto row = rowIndex(indexPath);
    // Set on each call, as a reused cell may have served another row before.
    cell->joinBtn()->setTag(indexPath.row);
    if (row < m_tableData.size() && m_tableData[row])
        cell->setAlumnus(*m_tableData[row]);
    return cell;
}

double AddAlumnsViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return AlumnsCell::kHeight;
}

// The highlight is removed first, so the row does not stay selected when there is nothing to open.
void AddAlumnsViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                      platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto row = rowIndex(indexPath);
    auto* nav = navigationController();
    if (!nav || row >= m_tableData.size() || !m_tableData[row])
        return;
    auto detail = std::make_shared<AlumunsDetialViewController>();
    // The record is handed over before the push, so the details screen has it when it is shown.
    detail->setDetialAlumnus(m_tableData[row]);
    nav->pushViewController(detail, true);
}
