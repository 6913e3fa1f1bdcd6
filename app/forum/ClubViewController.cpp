/*
 * Shows the user's own clubs in a table, with a bar button that opens the list of clubs to join.
 * requestPage starts the read, pageArrived stores the rows in m_tableData, and the table callbacks
 * take the row count, the cells and the tapped club from that vector. A tapped row pushes the
 * topics screen of its club.
 */
#include "app/forum/ClubViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/state/User.h"
#include "app/forum/ClubDetialViewController.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/CulbListCell.h"
#include "app/forum/ForumUser.h"
#include "app/model/MyClub.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr const char* kCellId = "myClubCellId";
} // namespace

void ClubViewController::viewDidLoad() {
    ForumListController::viewDidLoad();
    setTitle("我的社团");
    auto join = CVUICreator::createRightButtonItem("申请加入", "", [this] { joinOn(); });
    // The item is moved into the navigation item just below and is empty from then on, so its view
    // gets its name first.
    if (join->customView())
        join->customView()->setName("joinOn");
    navigationItem().setRightBarButtonItem(std::move(join));
}

void ClubViewController::joinOn() {
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<ClubListViewController>(), true);
}

// Both paging arguments are ignored, since the list is asked for by user id alone. Without a
// signed-in user no request starts and the result is null.
std::shared_ptr<NetworkHeader> ClubViewController::requestPage(const std::string&,
                                                               const std::string&) {
    const auto user = ForumUser::signedIn(*this);
    return user ? gNetworkManager().getMyClubList(user->userId(), this) : nullptr;
}

void ClubViewController::pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) {
    // A false result from takeRows brings up the toast that no club has been joined yet.
    if (!takeRows(m_tableData, *header, more))
        Dialog::simpleToast("您还未加入任何社团！");
}

int ClubViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
ClubViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                          platform::IndexPath indexPath) {
    auto cell = reusableCell<CulbListCell>(tableView, kCellId);
    // The cell type is shared with the list of clubs to join. These clubs are already followed, so
    // the button has no use here.
    cell->joinBtn()->setHidden(true);
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    if (const auto record = recordAt(m_tableData, indexPath))
        cell->configerCellWithMyClub(*record);
    return cell;
}

double ClubViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return CulbListCell::kHeight;
}

void ClubViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                 platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // A row that m_tableData does not hold ends here before the vector is indexed: with 3 records,
    // rows 0 to 2 pass and row 3 does not.
    if (rowIndex(indexPath) >= m_tableData.size())
        return;
    auto topics = std::make_shared<ClubDetialViewController>();
    // The club is handed over before the push, so the screen already has it when it appears.
    topics->setClubDetial(m_tableData[indexPath.row]);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(topics), true);
}
