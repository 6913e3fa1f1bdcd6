/*
 * Drives a table view through data sources and delegates written for the tests, and checks which
 * rows get cells, where things are laid out and what taps, swipes and deletes do. The tests change
 * their data first and then tell the table, by a reload or by naming the deleted rows, because the
 * table comes back to the callbacks for its content. Counters in those callbacks show how often
 * cells were made, asked for or laid out. A data source local to a test is detached before it goes
 * out of scope, since the fixture's table outlives it.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/TableView.h"

#include <algorithm>
#include <set>

using namespace platform;

namespace {

// Sections of numbered rows; every row's cell comes from the pool when it can.
struct Rows final : TableViewDataSource, TableViewDelegate {
    std::vector<std::vector<std::string>> sections;
    std::vector<std::optional<std::string>> titles;
    int made = 0;
    std::set<const TableViewCell*> distinct;
    // Row numbers without their section, sorted, so the first element is the lowest row asked for.
    std::set<int> askedRows;
    std::vector<std::string> log;
    bool deselectOnSelect = false;
    std::function<double(IndexPath)> height;

    int numberOfSectionsInTableView(TableView&) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView&, int section) override {
        return int(sections.at(std::size_t(section)).size());
    }
    // Takes a cell from the pool and makes one only when the pool has none. The identifier must be
    // the same in both calls, or the cells would not be found again. The text is set on both paths
    // because a reused cell still carries that of its former row.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath p) override {
        auto cell = table.dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            ++made;
        }
        distinct.insert(cell.get());
        askedRows.insert(p.row);
        cell->textLabel()->setText(sections[std::size_t(p.section)][std::size_t(p.row)]);
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, int section) override {
        return std::size_t(section) < titles.size() ? titles[std::size_t(section)] : std::nullopt;
    }
    bool canEditRowAtIndexPath(TableView&, IndexPath p) override { return p.row % 2 == 0; }
    // Takes the row out of the data before telling the table, so that the data source already
    // answers with the new count if asked. The log entry comes first because it needs the text
    // that is about to go.
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle, IndexPath p) override {
        log.push_back("delete " + sections[std::size_t(p.section)][std::size_t(p.row)]);
        auto& rows = sections[std::size_t(p.section)];
        rows.erase(rows.begin() + p.row);
        table.deleteRowsAtIndexPaths({p}, TableViewRowAnimation::Fade);
    }
    double heightForRowAtIndexPath(TableView& table, IndexPath p) override {
        return height ? height(p) : table.rowHeight();
    }
    void didSelectRowAtIndexPath(TableView& table, IndexPath p) override {
        log.push_back("select " + std::to_string(p.section) + "." + std::to_string(p.row));
        if (deselectOnSelect)
            table.deselectRowAtIndexPath(p, true);
    }
    void didDeselectRowAtIndexPath(TableView&, IndexPath p) override {
        log.push_back("deselect " + std::to_string(p.section) + "." + std::to_string(p.row));
    }
};

// For example, numbered("行", 3) gives 行0, 行1 and 行2.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(prefix + std::to_string(i));
    return rows;
}

class TableViewTest : public ScreenTest {
protected:
    // May be called more than once: it builds a new controller and table, while rows and its
    // counters carry over. Data source and delegate are set before the table joins the window,
    // since that is when it loads.
    void show(TableViewStyle style = TableViewStyle::Plain) {
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        table = std::make_shared<TableView>(Rect{0, 64, 320, 440}, style);
        table->setName("tableView");
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        root->view()->addSubview(table); // loads its rows on joining the window
    }
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (auto& cell : table->visibleCells())
            texts.push_back(cell->textLabel()->text());
        return texts;
    }
    std::shared_ptr<ViewController> root;
    std::shared_ptr<TableView> table;
    Rows rows;
};

TEST_F(TableViewTest, OnlyVisibleRowsHaveCellsAndCellsAreReused) {
    rows.sections = {numbered("行", 200)};
    show();
    EXPECT_EQ(table->contentSize(), (Size{320, 200 * 44}));
    EXPECT_EQ(table->visibleCells().size(), 10u) << "440 points of 44-point rows";
    EXPECT_EQ(rows.made, 10);
    // 37 does not divide 44, so the offsets cut through rows: at 37 the view reaches down to 477
    // and touches rows 0 to 10. That is why an eleventh cell is allowed below.
    for (double y = 0; y <= 200 * 44 - 440; y += 37)
        table->setContentOffset({0, y});
    // The loop stops at 8325. This goes on to the end at 8360, which is 190 × 44, so row 190 is
    // the first one shown.
    table->setContentOffset({0, 200 * 44 - 440});
    EXPECT_LE(rows.made, 11) << "scrolling through 200 rows reuses the cells";
    EXPECT_EQ(rows.distinct.size(), std::size_t(rows.made));
    EXPECT_EQ(shownTexts().front(), "行190");
    EXPECT_EQ(shownTexts().back(), "行199");
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0}), nullptr);
    ASSERT_TRUE(run("expect \"行199\"\nexpect-not \"行189\"").ok);
    // Reloading hands the cells on screen back to the pool and asks again.
    rows.sections = {numbered("新", 3)};
    table->reloadData();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"新0", "新1", "新2"}));
    EXPECT_LE(rows.made, 11);
}

TEST_F(TableViewTest, ReloadShowingARowAsksOnlyForTheRowsSeenThere) {
    rows.sections = {numbered("行", 200)};
    show();
    // Forgets the rows asked for by show(), so that only those of the next reload are counted.
    rows.askedRows.clear();
    rows.sections = {numbered("新", 100)};
    table->reloadDataShowingRow({0, 99}, TableViewScrollPosition::Bottom);
    EXPECT_EQ(table->contentOffset().y, 100 * 44 - 440);
    EXPECT_EQ(shownTexts().front(), "新90");
    EXPECT_EQ(shownTexts().back(), "新99");
    EXPECT_EQ(*rows.askedRows.begin(), 90) << "the rows at the top were never built";
    EXPECT_EQ(rows.made, 10) << "the cells on screen before went back to the pool";
    // A row that does not exist leaves the table where it was, reloaded.
    rows.sections = {numbered("旧", 3)};
    table->reloadDataShowingRow({0, 7}, TableViewScrollPosition::Bottom);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"旧0", "旧1", "旧2"}));
}

TEST_F(TableViewTest, SectionsHeadersFootersAndRowHeightsLayOut) {
    rows.sections = {numbered("甲", 2), numbered("乙", 3), {}};
    rows.titles = {std::string("教学楼"), std::nullopt, std::string("空")};
    rows.height = [](IndexPath p) { return p.section == 1 ? 60.0 : 44.0; };
    show();
    auto header = std::make_shared<View>(Rect{0, 0, 100, 30});
    auto footer = std::make_shared<View>(Rect{0, 0, 100, 1});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    // header 30 | "教学楼" 22 | 2 × 44 | (no title: no header) 3 × 60 | "空" 22 | footer 1
    EXPECT_EQ(table->rectForHeaderInSection(0), (Rect{0, 30, 320, 22}));
    // 30 + 22 + 44 = 96. The rows of section 1 begin at 30 + 22 + 88 = 140, so its third row lies
    // at 140 + 2 × 60 = 260 and ends at 320, where the header of section 2 follows.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}), (Rect{0, 96, 320, 44}));
    EXPECT_EQ(table->rectForHeaderInSection(1).height, 0);
    EXPECT_EQ(table->rectForRowAtIndexPath({1, 2}), (Rect{0, 260, 320, 60}));
    EXPECT_EQ(table->rectForHeaderInSection(2), (Rect{0, 320, 320, 22}));
    // Section 2 has a title but no rows, so the footer comes right under its header, at 320 + 22.
    // Both views are widened from 100 to the table's 320 and keep their height.
    EXPECT_EQ(footer->frame(), (Rect{0, 342, 320, 1}));
    EXPECT_EQ(header->frame(), (Rect{0, 0, 320, 30}));
    EXPECT_EQ(table->contentSize().height, 343);
    EXPECT_EQ(table->rectForRowAtIndexPath({2, 0}), Rect{}) << "no such row";
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 261}), (IndexPath{1, 2}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 40}), std::nullopt) << "a header is no row";
    ASSERT_TRUE(run("expect \"教学楼\"\nexpect \"空\"").ok);

    // Grouped sections always have their standard header and footer.
    show(TableViewStyle::Grouped);
    // This new table was given no header view, so only the section's own 10 points lie above the
    // first row. Section 1 follows two rows of 44 and a footer of 10, at 108.
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).y, 10);
    EXPECT_EQ(table->rectForHeaderInSection(1).y, 10 + 88 + 10);
}

TEST_F(TableViewTest, TapSelectsAndAnimatedDeselectionClearsTheRow) {
    rows.sections = {numbered("行", 5)};
    show();
    ASSERT_TRUE(run("tap \"行3\"").ok);
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 3})->isSelected());
    ASSERT_TRUE(run("tap \"行1\"").ok);
    // The old row is reported as deselected before the new one is reported as selected.
    EXPECT_EQ(rows.log, (std::vector<std::string>{"select 0.3", "deselect 0.3", "select 0.1"}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 3})->isSelected());

    rows.deselectOnSelect = true;
    ASSERT_TRUE(run("tap \"行4\"").ok);
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
    auto cell = table->cellForRowAtIndexPath({0, 4});
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(cell->selectedBackgroundView()->superview(), nullptr) << "faded out and gone";

    table->setAllowsSelection(false);
    rows.log.clear();
    ASSERT_TRUE(run("tap \"行2\"").ok);
    EXPECT_TRUE(rows.log.empty());
}

TEST_F(TableViewTest, SwipeOnAnEditableRowOffersDelete) {
    rows.sections = {numbered("会议", 4)};
    show();
    const Rect row0 = table->rectForRowAtIndexPath({0, 0});
    const Rect row1 = table->rectForRowAtIndexPath({0, 1});
    // Starts 20 points below the row's top, inside its 44, and moves 80 to the left. The delegate
    // lets only even row numbers be edited, so this swipe offers nothing and the next one does.
    table->dragBy({200, row1.y + 20}, {-80, 0});
    EXPECT_FALSE(run("expect \"删除\"").ok) << "row 1 cannot be edited";
    table->dragBy({200, row0.y + 20}, {-80, 0});
    EXPECT_EQ(table->contentOffset(), (Point{0, 0})) << "a swipe does not scroll";
    ASSERT_TRUE(run("expect \"删除\"").ok);
    // A tap elsewhere puts the button away without selecting.
    ASSERT_TRUE(run("tap \"会议3\"\nexpect-not \"删除\"").ok);
    EXPECT_TRUE(rows.log.empty());
    table->dragBy({200, row0.y + 20}, {-80, 0});
    ASSERT_TRUE(run("tap \"删除\"\nexpect-not \"会议0\"\nexpect \"会议1\"").ok);
    EXPECT_EQ(rows.log, (std::vector<std::string>{"delete 会议0"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), "会议1");
}

TEST_F(TableViewTest, ScrollsToARowAndKeepsTheSelectionThroughDeletes) {
    rows.sections = {numbered("行", 50)};
    show();
    struct Case {
        int row;
        TableViewScrollPosition position;
        double offset;
    };
    // Row 20 lies from 880 to 924. Bottom puts its lower edge at that of the view: 924 - 440 =
    // 484. Middle leaves (440 - 44) / 2 = 198 above it. In the last case row 0 at the bottom would
    // need a negative offset and is held at 0.
    const Case cases[] = {
        {20, TableViewScrollPosition::Top, 880},
        {20, TableViewScrollPosition::Bottom, 924 - 440},
        {20, TableViewScrollPosition::Middle, 880 - 198},
        {49, TableViewScrollPosition::Top, 2200 - 440}, // no further than the end
        {0, TableViewScrollPosition::Bottom, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        table->scrollToRowAtIndexPath({0, c.row}, c.position, true);
        // The scrolling is animated, so the offset is final only once the interface has settled.
        UIDriver::settle();
        EXPECT_EQ(table->contentOffset().y, c.offset);
    }
    table->scrollToRowAtIndexPath({3, 0}, TableViewScrollPosition::Top, false); // no such row
    table->selectRowAtIndexPath({0, 5}, false, TableViewScrollPosition::None);
    rows.sections[0].erase(rows.sections[0].begin() + 2);
    table->deleteRowsAtIndexPaths({{0, 2}}, TableViewRowAnimation::Fade);
    // A row above the selected one is gone, so the selection moves from 5 to 4 together with its
    // cell. A reload, in contrast, drops it.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 4}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 4})->isSelected());
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// A data source that finds more rows while it answers, and reloads there and then.
TEST_F(TableViewTest, ReloadFromInsideTheDataSourceRunsAfterThePass) {
    enum class Inside { RowCount, Cell };
    struct Growing final : TableViewDataSource {
        Inside inside = Inside::RowCount;
        std::vector<std::string> items{"a", "b"};
        int depth = 0;
        int deepest = 0;
        // Grows once and then does nothing: without the size check each new pass would ask for
        // another reload. The items change before the reload is requested, so the later pass finds
        // all five.
        void grow(TableView& table) {
            if (items.size() > 2)
                return;
            items = {"a", "b", "c", "d", "e"};
            table.reloadData();
        }
        int numberOfRowsInSection(TableView& table, int) override {
            if (inside == Inside::RowCount)
                grow(table);
            return int(items.size());
        }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                             IndexPath p) override {
            // depth exceeds 1 only when a cell is asked for while another is still being built,
            // which is what happens if reloadData starts its pass at once instead of waiting.
            deepest = std::max(deepest, ++depth);
            if (inside == Inside::Cell)
                grow(table);
            auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
            cell->textLabel()->setText(items.at(std::size_t(p.row)));
            --depth;
            return cell;
        }
    };
    for (const Inside inside : {Inside::RowCount, Inside::Cell}) {
        SCOPED_TRACE(inside == Inside::RowCount ? "row count" : "cell");
        Growing growing;
        growing.inside = inside;
        show();
        table->setDelegate(nullptr);
        table->setDataSource(&growing);
        table->reloadData();
        UIDriver::settle();
        EXPECT_EQ(growing.deepest, 1) << "no pass runs inside another";
        EXPECT_EQ(table->numberOfRowsInSection(0), 5);
        EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        table->setDataSource(nullptr);
    }
}

// However often a cell's setup asks for a layout, the cell is laid out once per row it takes, at
// that row's size: new cells, reused ones of the same size and reused ones of another.
TEST_F(TableViewTest, ACellIsLaidOutOnceAtItsRowsSizeWhateverItsSetupAsks) {
    struct Counted final : TableViewCell {
        Counted() : TableViewCell(TableViewCellStyle::Default, "counted") {}
        std::vector<Size> layouts; // the size at each layout
        void layoutSubviews() override {
            TableViewCell::layoutSubviews();
            layouts.push_back(bounds().size());
        }
    };
    struct Setup final : TableViewDataSource, TableViewDelegate {
        std::vector<std::shared_ptr<Counted>> configured;
        int numberOfRowsInSection(TableView&, int) override { return 60; }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, IndexPath) override {
            auto cell = std::dynamic_pointer_cast<Counted>(
                table.dequeueReusableCellWithIdentifier("counted"));
            if (!cell)
                cell = std::make_shared<Counted>();
            // A reused cell still has the sizes from its former row; from here on only layouts for
            // the new row count.
            cell->layouts.clear();
            for (int i = 0; i < 3; ++i) {
                cell->textLabel()->setText("第" + std::to_string(i) + "次");
                cell->setNeedsLayout();
            }
            configured.push_back(cell);
            return cell;
        }
        // Rows 0 to 29 take 30 × 80 = 2400 points and the others 1500. At offset 2000 the view
        // reaches 2440 and takes in row 30, the first of the lower ones; at 3400 it begins with
        // row 50.
        double heightForRowAtIndexPath(TableView&, IndexPath p) override {
            return p.row < 30 ? 80 : 50;
        }
    } setup;
    // Checks the cells set up since the last call, then forgets them. The first assertion keeps a
    // step that set up no cell from passing unnoticed.
    const auto laidOutOnce = [&] {
        ASSERT_FALSE(setup.configured.empty());
        for (const auto& cell : setup.configured) {
            ASSERT_EQ(cell->layouts.size(), 1u);
            EXPECT_EQ(cell->layouts.front(), cell->bounds().size());
        }
        setup.configured.clear();
    };
    show();
    table->setDelegate(&setup);
    table->setDataSource(&setup);
    table->reloadData();
    laidOutOnce();
    // Down through rows of one height, then into rows of another
    for (double y : {400.0, 2000.0, 2400.0 + 20 * 50}) {
        SCOPED_TRACE(y);
        table->setContentOffset({0, y});
        laidOutOnce();
    }
    table->setDataSource(nullptr);
    table->setDelegate(nullptr);
}

TEST_F(TableViewTest, OddDataSourcesShowBlankRows) {
    // A negative row count is taken as 0. A null cell still leaves a blank one in its place, so
    // both rows of section 1 count as visible.
    struct Odd final : TableViewDataSource {
        int numberOfSectionsInTableView(TableView&) override { return 2; }
        int numberOfRowsInSection(TableView&, int section) override {
            return section == 0 ? -5 : 2;
        }
        std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, IndexPath) override {
            return nullptr;
        }
    } odd;
    show();
    table->setDelegate(nullptr);
    table->setDataSource(&odd);
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    EXPECT_EQ(table->visibleCells().size(), 2u);
    table->setDataSource(nullptr);
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
}

} // namespace
