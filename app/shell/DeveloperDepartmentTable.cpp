/*
 * Loads departments through the network manager and shows them with DeveloperDepartmentCell.
 */
#include "app/shell/DeveloperDepartmentTable.h"

#include "app/api/CVNetworkManager.h"
#include "app/shell/DeveloperDepartmentCell.h"

void DeveloperDepartmentTable::viewDidLoad() {
    CVBaseTableController::viewDidLoad();
    DeveloperDepartmentCell::registerLayout();
    setCellNibName(DeveloperDepartmentCell::kLayoutName);
}

bool DeveloperDepartmentTable::refreshAction() {
    return send();
}

bool DeveloperDepartmentTable::moreAction() {
    return send();
}

// Refresh and load-more share this one request; the result is false when no request header came
// back.
bool DeveloperDepartmentTable::send() {
    setReqHeader(gNetworkManager().getYellowBook("2", this));
    return reqHeader() != nullptr;
}
