/*
 * Declares a screen that is the delegate of its own table and search bar and also receives its
 * network answers. The views are created when the view loads, so the accessors return null before
 * that.
 */
#pragma once

#include "PXLibrary/PXTableDelegate.h"
#include "app/base/QZBaseViewController.h"
#include "platform/ui/SearchBar.h"

#include <memory>
#include <string>
#include <vector>

class Campas;
class YellowPageTableController;

namespace platform {
class Button;
// Only declared here, so the constructor and destructor have to be defined where the full type is
// known.
class SearchDisplayController;
class View;
} // namespace platform

// The yellow pages: the departments of one campus as a list, a campus button in the navigation
// bar with a menu of campuses, and a search bar kept above the list.
class YellowPageViewController final : public QZBaseViewController,
                                       public PXTableDelegate,
                                       public platform::SearchBarDelegate {
public:
    YellowPageViewController();
    ~YellowPageViewController() override;

    void requestCampusData();
    void addSelectTypeBtn();
    // Rebuilds the menu on each call, whichever of the two buttons is passed.
    void showTypesSelectList(platform::Button& button);
    // The title must stay valid until it has been set on the button; the menu is closed after
    // that.
    void selectCampus(const std::string& title);
    void searchAction();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void DidSelectItem(PXTableController& table, const std::shared_ptr<PXTableBean>& item,
                       platform::IndexPath AtIndexPath) override;
    void searchBarTextDidBeginEditing(platform::SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(platform::SearchBar& searchBar) override;

    const std::shared_ptr<YellowPageTableController>& table() const { return m_table; }
    const std::vector<std::shared_ptr<Campas>>& campusArr() const { return m_campusArr; }
    const std::shared_ptr<platform::Button>& selectTypeBtn() const { return m_selectTypeBtn; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return m_searchBar; }
    // The campus menu while it shows.
    const std::shared_ptr<platform::View>& campusMenu() const { return m_campusMenu; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // Can be called with no menu open; afterwards m_campusMenu is null.
    void closeCampusMenu();

    std::shared_ptr<YellowPageTableController> m_table;
    std::shared_ptr<platform::SearchBar> m_searchBar;
    std::unique_ptr<platform::SearchDisplayController> m_searchDisplay;
    // Holds no null entries; its order is the order of the menu, and the first entry gives the
    // button its initial title.
    std::vector<std::shared_ptr<Campas>> m_campusArr;
    // Both buttons are owned here but have the navigation bar as parent while the screen shows.
    std::shared_ptr<platform::Button> m_selectTypeBtn;
    std::shared_ptr<platform::Button> m_arrowBtn;
    std::shared_ptr<platform::View> m_campusMenu;
};
