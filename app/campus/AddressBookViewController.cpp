/*
 * Places a search bar above a child list controller and links the two: a search hands its text to
 * the list, which then refreshes.
 */
#include "app/campus/AddressBookViewController.h"

#include "app/ui/CVUICreator.h"
#include "app/campus/AddressBookTableController.h"
#include "app/campus/CampusSearch.h"
#include "platform/ui/NavigationController.h"

using namespace platform;

namespace {
constexpr double kSearchBarHeight = 40;
}

void AddressBookViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    setTitle("通讯录查询");
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));
    const Rect bounds = view()->bounds();
    m_table = std::make_shared<AddressBookTableController>();
    addChildViewController(m_table);
    // Asking for the child's view loads it, so the list is set up before any search can reach it.
    const auto& list = m_table->view();
    list->setFrame({0, SearchBar::kHeight, bounds.width, bounds.height - SearchBar::kHeight});
    list->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->addSubview(list);

    m_searchBar = std::make_shared<SearchBar>(Rect{0, 0, 320, kSearchBarHeight});
    m_searchBar->setName("searchBar_");
    m_searchBar->setDelegate(this);
    m_searchBar->setTintColor(Color::fromRGB(0, 122, 255));
    m_searchBar->setAutocapitalizationType(TextAutocapitalizationType::None);
    m_searchBar->sizeToFit();
    view()->addSubview(m_searchBar);
    // Focus is requested once the bar is in the view tree, so the user can type straight away.
    m_searchBar->becomeFirstResponder();
}

void AddressBookViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void AddressBookViewController::searchBarSearchButtonClicked(SearchBar& searchBar) {
    // The text has to be stored before the refresh, because the list's refreshAction reads it to
    // build the request.
    m_table->setSearchStr(CampusSearch::take(searchBar));
    m_table->refreshManually();
}
