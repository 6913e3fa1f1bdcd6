/*
 * Loads the clubs for the list: refreshing and asking for more both go through send, which makes
 * the same request and keeps its header.
 */
#include "app/forum/CampusTableController.h"

#include "app/api/CVNetworkManager.h"
#include "app/forum/CampusCell.h"

void CampusTableController::viewDidLoad() {
    CVBaseTableController::viewDidLoad();
    CampusCell::registerLayout();
    setCellNibName(CampusCell::kLayoutName);
    setPagemax(kPageMax);
}

bool CampusTableController::refreshAction() {
    return send();
}

bool CampusTableController::moreAction() {
    return send();
}

bool CampusTableController::send() {
    setReqHeader(gNetworkManager().getCampuslist(this));
    return true;
}
