/*
 * Lists clubs the signed-in user can join, page by page. Pages arrive through requestPage and
 * pageArrived; a join takes a separate path, from the cell's button through jionAction and the
 * question to attentionClub, whose answer comes to otherFinished and reloads the list. Tapping the
 * row itself opens the club's details instead.
 */
#include "app/forum/ClubListViewController.h"

#include "PXLibrary/TableRows.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/forum/ClubJoin.h"
#include "app/forum/CulbListCell.h"
#include "app/forum/DetialsViewController.h"
#include "app/forum/ForumUser.h"
#include "app/model/Club.h"
#include "app/state/User.h"
#include "app/ui/Dialog.h"
#include "platform/WhileAlive.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {
constexpr const char* kCellId = "clubCellId";
} // namespace

void ClubListViewController::viewDidLoad() {
    ForumListController::viewDidLoad();
    setTitle("申请加入社团");
}

std::shared_ptr<NetworkHeader> ClubListViewController::requestPage(const std::string& page,
                                                                   const std::string& more) {
    // The user is looked up for each page; without one there is no request and the result is null.
    const auto user = ForumUser::signedIn(*this);
    return user ? gNetworkManager().getClubList(user->userId(), page, kPageSize, more, this)
                : nullptr;
}

void ClubListViewController::pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) {
    if (!takeRows(m_tableData, *header, more))
        Dialog::simpleToast("已加载全部！");
}

void ClubListViewController::otherFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Answers of other types end here, so the success message appears only for a join.
    if (reqTypeOf(*header) != ReqType::AttentionClub)
        return;
    Dialog::simpleToast("加入社团成功！");
    // A refresh already under way is left to finish instead of starting a second one.
    if (!isRefreshing())
        refreshTable();
}

void ClubListViewController::jionAction(const std::shared_ptr<Club>& club) {
    if (!club)
        return;
    // The question can still be open when this screen is gone, so the action uses the screen that
    // whileAlive passes in and captures only the club. The user is looked up after the
    // confirmation, not when the question opens.
    ClubJoin::confirm(platform::whileAlive(this, [club](ClubListViewController& screen) {
        if (const auto user = ForumUser::signedIn(screen))
            gNetworkManager().attentionClub(user->userId(), club->fid(), &screen);
    }));
}

int ClubListViewController::numberOfRowsInSection(platform::TableView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::TableViewCell>
ClubListViewController::cellForRowAtIndexPath(platform::TableView& tableView,
                                              platform::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<CulbListCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellId));
    // The action is added only when a cell is created. Adding it on reuse as well would give the
    // button several actions, and one tap would ask several times.
    if (!cell) {
        cell = std::make_shared<CulbListCell>(kCellId);
        // The button joins the club its cell shows when tapped, whatever row the cell moved to.
        std::weak_ptr<CulbListCell> weakCell = cell;
        cell->joinBtn()->addAction(platform::ControlEvent::TouchUpInside, [this, weakCell] {
            // The cell owns the button and the button owns this action, so a shared pointer here
            // would keep the cell alive for good; the weak one is locked for each tap.
            if (const auto shown = weakCell.lock())
                jionAction(shown->club());
        });
    }
    // A row beyond the current data returns the cell without new content instead of reading past
    // the end.
    if (rowIndex(indexPath) < m_tableData.size())
        cell->configerCellWithData(m_tableData[indexPath.row]);
    return cell;
}

double ClubListViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return CulbListCell::kHeight;
}

void ClubListViewController::didSelectRowAtIndexPath(platform::TableView& tableView,
                                                     platform::IndexPath indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    // The list may have changed since the row was drawn, so the index is checked again before the
    // club is read.
    if (rowIndex(indexPath) >= m_tableData.size())
        return;
    auto details = std::make_shared<DetialsViewController>();
    details->setClub(m_tableData[indexPath.row]);
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::move(details), true);
}
