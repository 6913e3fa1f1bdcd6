/*
 * Runs a search over a content view: while active it shows either a dimming view, when the search
 * text is empty, or a results table, when it is not. Events arrive from the search bar through
 * BarObserver and lead to setActive() or searchTextChanged(), and both end up in update(), which
 * picks the view from m_active and the bar's text. Both views are created on first need and then
 * reused. Delegate calls may destroy the controller, so methods take a token from m_observer and
 * test it after such calls.
 */
#include "platform/ui/SearchDisplayController.h"

#include "platform/ui/TextInput.h"
#include "platform/ui/ViewController.h"

namespace platform {

// What the search bar tells the search display.
struct SearchDisplayController::BarObserver final : SearchBarDelegate {
    SearchDisplayController& owner;
    explicit BarObserver(SearchDisplayController& controller) : owner(controller) {}

    // Comes each time the field starts editing; setActive() ignores it when the search is already
    // running.
    void searchBarTextDidBeginEditing(SearchBar&) override { owner.setActive(true, true); }
    void textDidChange(SearchBar&, const std::string& searchText) override {
        owner.searchTextChanged(searchText);
    }
    void searchBarCancelButtonClicked(SearchBar&) override { owner.setActive(false, true); }
};

SearchDisplayController::SearchDisplayController(std::shared_ptr<SearchBar> searchBar,
                                                 ViewController& contentsController)
    : m_searchBar(searchBar ? std::move(searchBar) : std::make_shared<SearchBar>()),
      m_contentsView(contentsController.view()), m_observer(std::make_unique<BarObserver>(*this)) {
    // Uses the bar's second listener slot, which leaves its ordinary delegate free for the
    // application.
    m_searchBar->m_display = m_observer.get();
}

// The content view shares ownership of whatever was added to it, so both views would stay on
// screen unless taken out here. Either may be null if it was never needed.
SearchDisplayController::~SearchDisplayController() {
    for (const auto& view : {std::shared_ptr<View>(m_resultsTable), m_dimmingView})
        if (view)
            view->removeFromSuperview();
}

// Kept as well as passed on, because the table may not exist yet; searchResultsTableView() hands
// the kept value to a new one. The delegate setter below works the same way.
void SearchDisplayController::setSearchResultsDataSource(TableViewDataSource* dataSource) {
    m_resultsDataSource = dataSource;
    if (m_resultsTable)
        m_resultsTable->setDataSource(dataSource);
}

void SearchDisplayController::setSearchResultsDelegate(TableViewDelegate* delegate) {
    m_resultsDelegate = delegate;
    if (m_resultsTable)
        m_resultsTable->setDelegate(delegate);
}

// The area below the bar when the bar is a direct subview of the content view, otherwise the whole
// view. With a 320 by 480 view and a bar ending at y 44 this gives (0, 44, 320, 436). The height
// stops at 0, and the rectangle is empty once the content view is gone.
Rect SearchDisplayController::contentRect() const {
    auto view = m_contentsView.lock();
    if (!view)
        return {};
    const Size size = view->frame().size();
    const double top = m_searchBar->superview() == view.get() ? m_searchBar->frame().maxY() : 0;
    return {0, top, size.width, std::max(0.0, size.height - top)};
}

// Creates the table and its label together, so the label exists whenever the table does;
// updateNoResultsLabel() relies on that. The member is set before the delegate is told, so a
// delegate that asks for the table again gets this one instead of starting a second creation.
const std::shared_ptr<TableView>& SearchDisplayController::searchResultsTableView() {
    if (m_resultsTable)
        return m_resultsTable;
    const Rect frame = contentRect();
    m_resultsTable = std::make_shared<TableView>(frame);
    m_resultsTable->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    m_resultsTable->setDataSource(m_resultsDataSource.get());
    m_resultsTable->setDelegate(m_resultsDelegate.get());
    m_noResultsLabel = std::make_shared<Label>(Rect{0, 44, frame.width, 44});
    m_noResultsLabel->setAutoresizingMask(FlexibleWidth);
    m_noResultsLabel->setText(kNoResultsText);
    m_noResultsLabel->setFont(Font::boldSystemFont(20));
    m_noResultsLabel->setTextColor(Color::fromRGB(142, 142, 147));
    m_noResultsLabel->setTextAlignment(TextAlignment::Center);
    m_noResultsLabel->setHidden(true);
    m_resultsTable->addSubview(m_noResultsLabel);
    if (auto* d = m_delegate.get())
        d->didLoadSearchResultsTableView(*this, *m_resultsTable);
    return m_resultsTable;
}

bool SearchDisplayController::isSearchResultsTableViewShown() const {
    return m_resultsTable && m_resultsTable->superview();
}

// The will-calls come while m_active still has its old value, the did-calls after the bar and the
// views have changed. A call that asks for the current state does nothing.
void SearchDisplayController::setActive(bool visible, bool animated) {
    if (visible == m_active)
        return;
    LifetimeGuard::Token alive = m_observer->anchor();
    // A copy of the pointer, so the bar outlives the controller if a delegate call destroys it.
    auto bar = m_searchBar;
    if (visible) {
        if (auto* d = m_delegate.get())
            d->searchDisplayControllerWillBeginSearch(*this);
        if (alive.expired())
            return;
        m_active = true;
        bar->setShowsCancelButton(true, animated);
        update(animated);
        if (auto* d = m_delegate.get(); d && !alive.expired())
            d->searchDisplayControllerDidBeginSearch(*this);
        return;
    }
    if (auto* d = m_delegate.get())
        d->searchDisplayControllerWillEndSearch(*this);
    if (alive.expired())
        return;
    // Cleared before the text and the keyboard go, so a text change reported from here on is
    // ignored by searchTextChanged().
    m_active = false;
    bar->setText({});
    TextInput::endEditing(*bar, true);
    // Ending the editing runs the bar's delegate, which may have destroyed the controller.
    if (alive.expired())
        return;
    bar->setShowsCancelButton(false, animated);
    update(animated);
    if (auto* d = m_delegate.get(); d && !alive.expired())
        d->searchDisplayControllerDidEndSearch(*this);
}

// Reloads first and shows the table afterwards, so it appears with rows for the new text. Without
// a delegate it reloads on every change; a delegate that answers false leaves the table's data as
// it is.
void SearchDisplayController::searchTextChanged(const std::string& text) {
    if (!m_active)
        return;
    LifetimeGuard::Token alive = m_observer->anchor();
    auto* d = m_delegate.get();
    const bool reload = !d || d->shouldReloadTableForSearchString(*this, text);
    if (alive.expired())
        return;
    if (reload)
        searchResultsTableView()->reloadData();
    update(false);
    if (!alive.expired())
        updateNoResultsLabel();
}

// Inactive shows neither view, active with empty text shows the dimming, and active with text
// shows the results. Typing the first letter therefore swaps the dimming for the table, and
// deleting the last one swaps it back.
void SearchDisplayController::update(bool animated) {
    const bool results = m_active && !m_searchBar->text().empty();
    const bool dimmed = m_active && !results;
    if (dimmed && !m_dimmingView) {
        m_dimmingView = std::make_shared<View>();
        m_dimmingView->setBackgroundColor(Color(0, 0, 0, 0.4));
        m_dimmingView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        // A tap on the dimmed area cancels the search. The token guards the captured this in case
        // the view outlives the controller.
        LifetimeGuard::Token alive = m_observer->anchor();
        m_dimmingView->addTapHandler([this, alive] {
            if (!alive.expired())
                setActive(false, true);
        });
    }
    if (dimmed && !m_dimmingView->superview()) {
        m_dimmingView->setFrame(contentRect());
        place(m_dimmingView);
        if (animated) {
            m_dimmingView->setAlpha(0);
            auto dim = m_dimmingView;
            View::animate(0.25, [dim] { dim->setAlpha(1); });
        }
    } else if (!dimmed && m_dimmingView) {
        // Stops a fade-in that is still running and restores full alpha, since the same view is
        // used again and a later showing without animation does not set its alpha.
        m_dimmingView->removeAllAnimations();
        m_dimmingView->setAlpha(1);
        m_dimmingView->removeFromSuperview();
    }
    // Last, because it calls the delegate and nothing here may touch the controller after that.
    showResults(results);
}

// Compares with whether the table has a superview, so the delegate hears only of real changes. The
// local copy keeps the table alive during the calls.
void SearchDisplayController::showResults(bool shown) {
    if (shown == isSearchResultsTableViewShown())
        return;
    LifetimeGuard::Token alive = m_observer->anchor();
    auto table = searchResultsTableView();
    if (auto* d = m_delegate.get())
        shown ? d->willShowSearchResultsTableView(*this, *table)
              : d->willHideSearchResultsTableView(*this, *table);
    if (alive.expired())
        return;
    if (shown)
        place(table);
    else
        table->removeFromSuperview();
    if (auto* d = m_delegate.get(); d && !alive.expired())
        shown ? d->didShowSearchResultsTableView(*this, *table)
              : d->didHideSearchResultsTableView(*this, *table);
}

// Adds up the rows of all sections: 0 and 3 give 3 and hide the label, while 0 in total shows it,
// but only when there is search text.
void SearchDisplayController::updateNoResultsLabel() {
    if (!m_resultsTable)
        return;
    int rows = 0;
    for (int s = 0; s < m_resultsTable->numberOfSections(); ++s)
        rows += m_resultsTable->numberOfRowsInSection(s);
    m_noResultsLabel->setHidden(rows > 0 || m_searchBar->text().empty());
}

void SearchDisplayController::place(const std::shared_ptr<View>& view) {
    auto contents = m_contentsView.lock();
    if (!contents)
        return;
    // Over the content, under the bar.
    contents->addSubview(view);
    // The added view lands on top of its siblings, so a bar in the same parent has to be raised
    // again to stay visible and usable.
    if (m_searchBar->superview() == contents.get())
        contents->bringSubviewToFront(m_searchBar.get());
}

} // namespace platform
