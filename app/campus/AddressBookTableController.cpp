/*
 * Runs the address book search for the stored text; an empty text sends no request, and neither
 * does asking for more, as results are a single page.
 */
#include "app/campus/AddressBookTableController.h"

#include "app/api/CVNetworkManager.h"
#include "app/campus/AddressCell.h"

void AddressBookTableController::viewDidLoad() {
    CampusListController::viewDidLoad();
    setPagemax(kPageSize);
    AddressCell::registerLayout();
    setCellNibName(AddressCell::kLayoutName);
}

bool AddressBookTableController::refreshAction() {
    if (m_searchStr.empty())
        return endWithoutRequest();
    setReqHeader(gNetworkManager().searchAddressBook(m_searchStr, this));
    return true;
}

bool AddressBookTableController::moreAction() {
    return endWithoutRequest();
}
