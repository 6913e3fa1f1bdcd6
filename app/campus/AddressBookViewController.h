/*
 * Declares a screen that pairs a search bar with a list controller. The screen is itself a search
 * bar delegate, so a press of the search button arrives in searchBarSearchButtonClicked.
 */
#pragma once

#include "app/base/CVBaseViewController.h"
#include "platform/ui/SearchBar.h"

#include <memory>

class AddressBookTableController;

// "通讯录查询": a person search of the university's address book.
class AddressBookViewController final : public CVBaseViewController,
                                        public platform::SearchBarDelegate {
public:
    void backAction();
    void searchBarSearchButtonClicked(platform::SearchBar& searchBar) override;

    const std::shared_ptr<AddressBookTableController>& table() const { return m_table; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return m_searchBar; }

protected:
    void viewDidLoad() override;

private:
    // Only forward-declared in this header, so code that uses what table() returns must include
    // the controller's own header.
    std::shared_ptr<AddressBookTableController> m_table;
    std::shared_ptr<platform::SearchBar> m_searchBar;
};
