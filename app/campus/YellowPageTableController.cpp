/*
 * Serves the list one page only: a refresh sends the request and keeps its header, while asking
 * for more ends at once without a request.
 */
#include "app/campus/YellowPageTableController.h"

#include "app/api/CVNetworkManager.h"
#include "app/campus/YellowPageCell.h"

void YellowPageTableController::viewDidLoad() {
    CampusListController::viewDidLoad();
    YellowPageCell::registerLayout();
    setCellNibName(YellowPageCell::kLayoutName);
}

bool YellowPageTableController::refreshAction() {
    setReqHeader(gNetworkManager().getYellowBook("2", this));
    return true;
}

bool YellowPageTableController::moreAction() {
    return endWithoutRequest();
}
