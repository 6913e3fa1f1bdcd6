/*
 * Shows the address book of department "2" in a table whose refresh and load-more actions send the
 * same request.
 */
#include "app/DeveloperDepartmentTable.h"

#include "app/CVNetworkManager.h"
#include "app/DeveloperDepartmentCell.h"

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

bool DeveloperDepartmentTable::send() {
    setReqHeader(gNetworkManager().getYellowBook("2", this));
    // A null header means no request was made, and the action reports false.
    return reqHeader() != nullptr;
}
