/*
 * Runs a live search over a small directory screen, mostly through driver scripts, and checks the
 * results table, the dimmed content and the order of the callbacks. Directory serves as data
 * source and delegate for its own table and for the results table at once, and rows() tells the
 * two apart by address. Typing leads to shouldReloadTableForSearchString, which refills results
 * before the table reads them. The callbacks the tests follow append to one log, so their order
 * across the bar, the display and the tables can be compared.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/SearchDisplayController.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewController.h"

#include <algorithm>

using namespace platform;

namespace {

// A directory screen: a table of departments under a search bar, filtered live by name.
class Directory final : public ViewController,
                        public TableViewDataSource,
                        public TableViewDelegate,
                        public SearchBarDelegate,
                        public SearchDisplayDelegate {
public:
    // The names are chosen to overlap: "计算" is in the first and the third, while "计算中" is in the
    // third alone, because in the first another character follows "计算".
    std::vector<std::string> departments{"计算机中心", "教务处", "计算中心机房", "图书馆"};
    std::vector<std::string> results;
    std::vector<std::string> log;
    bool refuseEditing = false;
    std::shared_ptr<TableView> table;
    std::shared_ptr<SearchBar> searchBar;
    // Declared after the table and the bar, so it is destroyed before them. A test also resets it
    // early to see how the bar does without it.
    std::unique_ptr<SearchDisplayController> display;

protected:
    void viewDidLoad() override {
        table = std::make_shared<TableView>(Rect{0, 44, 320, 460});
        table->setName("yellowBookTableView");
        table->setDataSource(this);
        table->setDelegate(this);
        view()->addSubview(table);
        searchBar = std::make_shared<SearchBar>(Rect{0, 0, 320, 40});
        searchBar->setName("searchBar");
        searchBar->setPlaceholder("输入部门名称");
        searchBar->setDelegate(this);
        // Brings the bar from 40 to 44 points high, which makes it end where the table begins.
        searchBar->sizeToFit();
        // Added after the table, so the bar is the last subview. The test that looks for the
        // dimmed content counts back from it.
        view()->addSubview(searchBar);
        display = std::make_unique<SearchDisplayController>(searchBar, *this);
        display->setDelegate(this);
        display->setSearchResultsDataSource(this);
        display->setSearchResultsDelegate(this);
    }

    int numberOfRowsInSection(TableView& tableView, int) override {
        return int(rows(tableView).size());
    }
    // Serves both tables. A reused cell still carries the text of its former row, so the text is
    // set on both paths, and at() throws if the row is not in the list.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                         IndexPath p) override {
        auto cell = tableView.dequeueReusableCellWithIdentifier("YellwBookCell");
        if (!cell)
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "YellwBookCell");
        cell->textLabel()->setText(rows(tableView).at(std::size_t(p.row)));
        return cell;
    }
    void didSelectRowAtIndexPath(TableView& tableView, IndexPath p) override {
        log.push_back("select " + rows(tableView).at(std::size_t(p.row)));
    }

    bool searchBarShouldBeginEditing(SearchBar&) override { return !refuseEditing; }
    void searchBarTextDidBeginEditing(SearchBar& bar) override {
        log.push_back("begin editing");
        // The button has to be shown before the loop, which looks for it among the bar's subviews
        // and gives it the title that the scripts tap.
        bar.setShowsCancelButton(true, true);
        for (auto& sub : bar.subviews())
            if (auto button = std::dynamic_pointer_cast<Button>(sub))
                button->setTitle("取消");
    }
    void textDidChange(SearchBar&, const std::string& text) override {
        log.push_back("text " + text);
    }
    void searchBarSearchButtonClicked(SearchBar& bar) override {
        log.push_back("search " + bar.text());
    }
    void searchBarCancelButtonClicked(SearchBar&) override { log.push_back("cancel"); }

    void searchDisplayControllerWillBeginSearch(SearchDisplayController& c) override {
        log.push_back("will begin");
        c.searchResultsTableView()->setDelegate(this);
    }
    void searchDisplayControllerDidEndSearch(SearchDisplayController&) override {
        log.push_back("did end");
    }
    bool shouldReloadTableForSearchString(SearchDisplayController& c,
                                          const std::string& text) override {
        // results must be complete before this returns true, because the reload that follows takes
        // its row count and its texts from there.
        results.clear();
        std::copy_if(departments.begin(), departments.end(), std::back_inserter(results),
                     [&](const std::string& name) { return name.find(text) != std::string::npos; });
        auto resultsTable = c.searchResultsTableView();
        if (results.empty()) {
            // The label belongs to the results table and is reached through its subviews. It is
            // reworded just when nothing matches.
            for (auto& sub : resultsTable->subviews())
                if (auto label = std::dynamic_pointer_cast<Label>(sub))
                    label->setText("没有结果");
        }
        return true;
    }

private:
    const std::vector<std::string>& rows(TableView& tableView) const {
        // Static, because the function returns a reference that has to outlive the call.
        static const std::vector<std::string> none;
        if (&tableView == table.get())
            return departments;
        // display is null until the end of viewDidLoad and again after a test resets it, and a
        // table may ask for its rows at such times.
        if (display && &tableView == display->searchResultsTableView().get())
            return results;
        return none;
    }
};

class SearchDisplayTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<Directory>();
        window->setRootViewController(screen);
        UIDriver::settle();
    }
    // Reads the cells on display rather than results, so it shows what the table really took over.
    // It needs a live display.
    std::vector<std::string> resultTexts() const {
        std::vector<std::string> texts;
        for (auto& cell : screen->display->searchResultsTableView()->visibleCells())
            texts.push_back(cell->textLabel()->text());
        return texts;
    }
    std::shared_ptr<Directory> screen;
};

TEST_F(SearchDisplayTest, TypingFiltersTheResultsTableLiveOverTheScreensTable) {
    auto& display = *screen->display;
    EXPECT_EQ(screen->searchBar->frame(), (Rect{0, 0, 320, 44})) << "sized to fit";
    ASSERT_TRUE(run("expect \"输入部门名称\"\ntype @searchBar \"计算\"").ok) << output;
    EXPECT_TRUE(display.isActive());
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    ASSERT_TRUE(display.isSearchResultsTableViewShown());
    auto results = display.searchResultsTableView();
    EXPECT_EQ(results->superview(), screen->view().get());
    // The results reach from the bar's lower edge at 44 to the window's end: 44 + 524 = 568.
    EXPECT_EQ(results->frame(), (Rect{0, 44, 320, 524})) << "below the bar, over the content";
    EXPECT_EQ(resultTexts(), (std::vector<std::string>{"计算机中心", "计算中心机房"}));
    EXPECT_EQ(screen->table->visibleCells().size(), 4u) << "the screen's own table keeps its rows";

    // Each change filters again; a row of the results goes to the results' delegate.
    ASSERT_TRUE(run("type @searchBar \"计算中\"\ntap \"计算中心机房\"").ok) << output;
    EXPECT_EQ(resultTexts(), (std::vector<std::string>{"计算中心机房"}));
    // The tapped name is row 0 of the results but row 2 of departments. Had rows() picked the
    // wrong list for the results table, the log would name "计算机中心".
    EXPECT_EQ(screen->log.back(), "select 计算中心机房");

    // No match: the results table's own label says so.
    ASSERT_TRUE(run("type @searchBar \"食堂\"\nexpect \"没有结果\"").ok) << output;
    EXPECT_TRUE(resultTexts().empty());
    // Emptying the text takes the results away and dims the content again.
    ASSERT_TRUE(run("type @searchBar \"\"\nexpect-not \"没有结果\"").ok) << output;
    // An empty text hides the results but does not end the search, so the next typing carries on
    // in the same session.
    EXPECT_FALSE(display.isSearchResultsTableViewShown());
    EXPECT_TRUE(display.isActive());
    ASSERT_TRUE(run("type @searchBar \"图\"\nexpect-not \"没有结果\"").ok) << output;
    EXPECT_EQ(resultTexts(), (std::vector<std::string>{"图书馆"}));
    // Each type command replaces the whole text and reports one change. There were five: "计算",
    // "计算中", "食堂", the empty text and "图".
    EXPECT_EQ(std::count_if(screen->log.begin(), screen->log.end(),
                            [](const std::string& e) { return e.rfind("text ", 0) == 0; }),
              5);
}

TEST_F(SearchDisplayTest, CancelAndTheDimmedContentEndTheSearch) {
    // The second pass also shows that a search can start again after one has ended.
    for (const char* how : {"tap \"取消\"", "dim"}) {
        screen->log.clear();
        ASSERT_TRUE(screen->searchBar->becomeFirstResponder());
        EXPECT_EQ(screen->log, (std::vector<std::string>{"will begin", "begin editing"})) << how;
        EXPECT_TRUE(screen->searchBar->showsCancelButton());
        if (std::string(how) == "dim") {
            // The dimmed content lies over the screen's table, under the bar.
            auto dimmed = screen->view()->subviews().at(screen->view()->subviews().size() - 2);
            // If no dimmed view had been added, the last but one subview would be the table
            // itself, and this stops the test there.
            ASSERT_NE(dimmed, screen->table);
            EXPECT_EQ(dimmed->frame(), (Rect{0, 44, 320, 524}));
            ASSERT_TRUE(driver->tap(*dimmed));
        } else {
            ASSERT_TRUE(run("type @searchBar \"教\"\nexpect \"教务处\"\n" + std::string(how)).ok)
                << output;
            // Entries 0 and 1 are "will begin" and "begin editing", checked above.
            EXPECT_EQ(screen->log.at(2), "text 教");
            EXPECT_EQ(screen->log.at(3), "cancel");
        }
        UIDriver::settle();
        EXPECT_EQ(screen->log.back(), "did end") << how;
        EXPECT_FALSE(screen->display->isActive());
        EXPECT_FALSE(screen->display->isSearchResultsTableViewShown());
        EXPECT_EQ(screen->searchBar->text(), "");
        EXPECT_FALSE(screen->searchBar->isFirstResponder());
        EXPECT_FALSE(screen->searchBar->showsCancelButton());
        // A dimmed view or results table left behind would raise the count and cover the screen's
        // own table.
        EXPECT_EQ(screen->view()->subviews().size(), 2u) << how << ": only the table and the bar";
    }
}

TEST_F(SearchDisplayTest, SearchButtonRefusedEditingAndAGoneDisplay) {
    ASSERT_TRUE(run("type @searchBar \"图书\"").ok) << output;
    screen->searchBar->pressSearchButton();
    EXPECT_EQ(screen->log.back(), "search 图书");
    EXPECT_TRUE(screen->searchBar->isFirstResponder()) << "the keyboard stays";
    TextInput::endEditing(*screen->view(), true);

    // A delegate that refuses editing keeps the search from starting.
    screen->display->setActive(false, false);
    screen->refuseEditing = true;
    // The refusal comes from searchBarShouldBeginEditing, and the search display must not become
    // active on its own.
    EXPECT_FALSE(screen->searchBar->becomeFirstResponder());
    EXPECT_FALSE(screen->display->isActive());

    // Without its search display the bar still talks to its delegate.
    screen->refuseEditing = false;
    screen->display.reset();
    screen->log.clear();
    ASSERT_TRUE(run("type @searchBar \"教\"").ok) << output;
    // "will begin" is absent because it comes from the display; the bar's own callbacks still
    // arrive.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"begin editing", "text 教"}));
    screen->searchBar->pressCancelButton();
    EXPECT_EQ(screen->log.back(), "cancel");
    EXPECT_EQ(screen->view()->subviews().size(), 2u);
}

} // namespace
