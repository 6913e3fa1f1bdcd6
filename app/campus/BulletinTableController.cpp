/*
 * Requests the bulletins of the selected category, with itself as the receiver of the reply, and
 * shows them in BulletinCell rows. Loading more sends nothing and merely ends on the next run loop
 * turn.
 */
#include "app/campus/BulletinTableController.h"

#include "app/api/CVNetworkManager.h"
#include "app/campus/BulletinCell.h"
#include "app/model/BulletinType.h"

void BulletinTableController::viewDidLoad() {
    CampusListController::viewDidLoad();
    // For a later controller this does nothing, as CampusLayouts skips a name it already has.
    BulletinCell::registerLayout();
    setCellNibName(BulletinCell::kLayoutName);
}

bool BulletinTableController::refreshAction() {
    // Without a category the request goes out without its keys.
    const std::string type = m_selectedType ? m_selectedType->type() : std::string();
    const std::string id = m_selectedType ? m_selectedType->bulletinTypeId() : std::string();
    setReqHeader(gNetworkManager().getBulletinListByType(type, id, this));
    return true;
}

bool BulletinTableController::moreAction() {
    return endWithoutRequest();
}
