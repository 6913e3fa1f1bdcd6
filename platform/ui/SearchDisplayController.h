#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <string>

namespace platform {

class SearchDisplayController;
class ViewController;

class SearchDisplayDelegate : public DelegateAnchor {
public:
    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController& /*controller*/) {}
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController& /*controller*/) {}
    virtual void didLoadSearchResultsTableView(SearchDisplayController& /*controller*/,
                                               TableView& /*tableView*/) {}
    virtual void willShowSearchResultsTableView(SearchDisplayController& /*controller*/,
                                                TableView& /*tableView*/) {}
    virtual void didShowSearchResultsTableView(SearchDisplayController& /*controller*/,
                                               TableView& /*tableView*/) {}
    virtual void willHideSearchResultsTableView(SearchDisplayController& /*controller*/,
                                                TableView& /*tableView*/) {}
    virtual void didHideSearchResultsTableView(SearchDisplayController& /*controller*/,
                                               TableView& /*tableView*/) {}
    // Every typed change of the search text while searching; true reloads the results table.
    virtual bool shouldReloadTableForSearchString(SearchDisplayController& /*controller*/,
                                                  const std::string& /*searchString*/) {
        return true;
    }
};

// Live search over a screen: editing the search bar begins a search (the cancel button shows
// and the screen's content dims); while the text is not empty a results table lies over the
// content below the bar, reloaded on every change; the cancel button or a tap on the dimmed
// content ends the search, empties the text and puts the keyboard away. When a reload leaves
// the results table without rows, the table's own label (a direct subview) says so.
class SearchDisplayController final {
public:
    static constexpr const char* kNoResultsText = "无结果";

    // The screen's view gets the dimming and the results table.
    SearchDisplayController(std::shared_ptr<SearchBar> searchBar,
                            ViewController& contentsController);
    ~SearchDisplayController();
    SearchDisplayController(const SearchDisplayController&) = delete;
    SearchDisplayController& operator=(const SearchDisplayController&) = delete;

    const std::shared_ptr<SearchBar>& searchBar() const { return m_searchBar; }
    SearchDisplayDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(SearchDisplayDelegate* delegate) { m_delegate = delegate; }
    TableViewDataSource* searchResultsDataSource() const { return m_resultsDataSource.get(); }
    void setSearchResultsDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* searchResultsDelegate() const { return m_resultsDelegate.get(); }
    void setSearchResultsDelegate(TableViewDelegate* delegate);

    // Made on first use, placed below the bar over the rest of the screen's view.
    const std::shared_ptr<TableView>& searchResultsTableView();
    bool isSearchResultsTableViewShown() const;

    bool isActive() const { return m_active; }
    void setActive(bool visible, bool animated);

private:
    struct BarObserver;
    friend struct BarObserver;

    void searchTextChanged(const std::string& text);
    void update(bool animated);
    void showResults(bool shown);
    void updateNoResultsLabel();
    void place(const std::shared_ptr<View>& view);
    Rect contentRect() const;

    std::shared_ptr<SearchBar> m_searchBar;
    std::weak_ptr<View> m_contentsView;
    std::unique_ptr<BarObserver> m_observer;
    DelegateRef<SearchDisplayDelegate> m_delegate;
    DelegateRef<TableViewDataSource> m_resultsDataSource;
    DelegateRef<TableViewDelegate> m_resultsDelegate;
    std::shared_ptr<TableView> m_resultsTable;
    std::shared_ptr<Label> m_noResultsLabel;
    std::shared_ptr<View> m_dimmingView;
    bool m_active = false;
};

} // namespace platform
