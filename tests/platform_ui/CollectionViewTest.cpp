/*
 * Checks the flow layout's arithmetic on its own, then a collection view in a window fed by a
 * scripted data source. The data source hands out reusable cells and logs selection, and its
 * public switches shape each test. These must be set before show(), because the grid loads as soon
 * as it joins the window; later changes need a reload. Expected positions follow from a 320 by 400
 * grid with 70 by 90 items, insets of 5 and spacings of 10.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <set>

using namespace platform;

namespace {

struct LayoutCase {
    const char* name;
    double width;
    // Insets run top, left, bottom, right; after them come the spacing between lines and then the
    // spacing between items.
    CollectionViewSectionMetrics section;
    std::vector<Rect> frames;
    // Where the section stops, bottom inset included; the next section would start there.
    double end;
};

TEST(CollectionViewFlowLayoutTest, LinesFillTheWidthAndColumnsLineUp) {
    // In the first row the room is 320 - 20 = 300, exactly 145 + 10 + 145, and the end is 5 + 100
    // + 10 + 100 + 5 = 220. In the second, three items of 90 leave 50 points over two gaps, so
    // items start 25 apart at 0, 115 and 230; a fourth would need 390. The last line reuses that
    // 25 to stay in column. In the third, the item 20 high sits (40 - 20) / 2 = 10 down its line.
    const std::vector<LayoutCase> cases = {
        {"two columns between insets",
         320,
         {{{145, 100}, {145, 100}, {145, 100}}, {5, 10, 5, 10}, 10, 10},
         {{10, 5, 145, 100}, {165, 5, 145, 100}, {10, 115, 145, 100}},
         220},
        {"full lines spread out, the last line keeps their spacing",
         320,
         {{{90, 40}, {90, 40}, {90, 40}, {90, 40}, {90, 40}}, {}, 8, 10},
         {{0, 0, 90, 40}, {115, 0, 90, 40}, {230, 0, 90, 40}, {0, 48, 90, 40}, {115, 48, 90, 40}},
         88},
        {"a single line keeps the minimum spacing; items centred in the line",
         200,
         {{{40, 20}, {40, 40}}, {}, 10, 10},
         {{0, 10, 40, 20}, {50, 0, 40, 40}},
         40},
        {"an item wider than the room stands alone",
         100,
         {{{120, 30}, {20, 30}}, {0, 10, 0, 10}, 5, 5},
         {{10, 0, 120, 30}, {10, 35, 20, 30}},
         65},
        {"an empty section is its insets", 320, {{}, {7, 0, 3, 0}, 10, 10}, {}, 10},
    };
    for (const auto& c : cases) {
        std::vector<Rect> frames;
        EXPECT_EQ(CollectionViewFlowLayout::layoutSection(c.width, 0, c.section, frames), c.end)
            << c.name;
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

class Tile final : public CollectionViewCell {
public:
    Tile() : label(std::make_shared<Label>(Rect{0, 0, 70, 20})) {
        contentView()->addSubview(label);
    }
    std::shared_ptr<Label> label;
};

// Numbered items in sections; cells come from the registered class.
struct Items final : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    // One entry per section; by default a single empty section.
    std::vector<int> counts{0};
    // Counts calls to the registered factory, that is, cells built and not cells shown.
    int made = 0;
    // Addresses of the cells handed out. When its size equals made, no cell was built without
    // being used.
    std::set<const CollectionViewCell*> distinct;
    std::vector<std::string> log;
    std::set<IndexPath> refused;
    // When set, replaces the size of the items in section 0 only; other sections keep the layout's
    // item size.
    std::optional<Size> bigFirstSection;
    bool nullCells = false;

    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int section) override {
        return counts.at(std::size_t(section));
    }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view,
                                                               IndexPath p) override {
        if (nullCells)
            return nullptr;
        // The cast is unchecked and holds because the factory registered under "Tile" makes
        // nothing but Tile objects.
        auto cell =
            std::static_pointer_cast<Tile>(view.dequeueReusableCellWithReuseIdentifier("Tile", p));
        distinct.insert(cell.get());
        // The text is set on each request, since a reused cell still shows its previous item.
        // Scripts find tiles by it: section 0, item 3 reads 项0.3.
        cell->label->setText("项" + std::to_string(p.section) + "." + std::to_string(p.item()));
        return cell;
    }
    Size sizeForItemAtIndexPath(CollectionView& view, CollectionViewFlowLayout& layout,
                                IndexPath p) override {
        if (bigFirstSection && p.section == 0)
            return *bigFirstSection;
        return CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(view, layout, p);
    }
    // A refusal must also leave the current selection alone, so it is decided before anything is
    // deselected.
    bool shouldSelectItemAtIndexPath(CollectionView&, IndexPath p) override {
        return !refused.count(p);
    }
    void didSelectItemAtIndexPath(CollectionView&, IndexPath p) override {
        log.push_back("select " + std::to_string(p.item()));
    }
    void didDeselectItemAtIndexPath(CollectionView&, IndexPath p) override {
        log.push_back("deselect " + std::to_string(p.item()));
    }
};

class CollectionViewTest : public ScreenTest {
protected:
    // Builds the grid with its cell class, data source and delegate in place before it is added,
    // because loading asks all three.
    void show() {
        root = std::make_shared<ViewController>();
        window->setRootViewController(root);
        auto layout = std::make_shared<CollectionViewFlowLayout>();
        layout->setItemSize({70, 90});
        layout->setMinimumLineSpacing(10);
        layout->setMinimumInteritemSpacing(10);
        layout->setSectionInset({5, 5, 5, 5});
        // The insets leave 310 points of width, which is exactly four columns: 4 * 70 + 3 * 10.
        grid = std::make_shared<CollectionView>(Rect{0, 64, 320, 400}, layout);
        grid->setName("collectionView");
        grid->registerClass(
            [this] {
                ++items.made;
                return std::make_shared<Tile>();
            },
            "Tile");
        grid->setDataSource(&items);
        grid->setDelegate(&items);
        root->view()->addSubview(grid); // loads on joining the window
    }
    // Gives null for an item without a cell on screen, so callers that use the result directly
    // must pass a visible one.
    std::shared_ptr<Tile> tile(IndexPath p) const {
        return std::static_pointer_cast<Tile>(grid->cellForItemAtIndexPath(p));
    }
    std::shared_ptr<ViewController> root;
    std::shared_ptr<CollectionView> grid;
    Items items;
};

TEST_F(CollectionViewTest, OnlyItemsOnScreenHaveCellsAndCellsAreReused) {
    items.counts = {200}; // four columns of 70 in 310 points: 50 lines of 100 points
    show();
    EXPECT_EQ(grid->contentSize(), (Size{320, 5 + 50 * 90 + 49 * 10 + 5}));
    // Item 5 is the second in the second line: x = 5 + 80, y = 5 + 100.
    EXPECT_EQ(grid->rectForItemAtIndexPath({0, 5}), (Rect{85, 105, 70, 90}));
    // Lines start at 5, 105, 205 and 305; the fifth would start at 405, just below the visible
    // 400.
    EXPECT_EQ(grid->visibleCells().size(), 16u) << "four lines of four reach into 400 points";
    EXPECT_EQ(items.made, 16);
    const double end = grid->contentSize().height - 400;
    // Steps of 45 are shorter than a line, so lines enter and leave singly. The loop stops at
    // 4590, hence the separate move to the exact end at 4600.
    for (double y = 0; y <= end; y += 45)
        grid->setContentOffset({0, y});
    grid->setContentOffset({0, end});
    // At some offsets five lines show at once, which takes 20 cells; the limit allows one more
    // line of four.
    EXPECT_LE(items.made, 24) << "scrolling through 200 items reuses the cells";
    EXPECT_EQ(items.distinct.size(), std::size_t(items.made));
    EXPECT_EQ(grid->cellForItemAtIndexPath({0, 0}), nullptr);
    EXPECT_EQ(tile({0, 199})->label->text(), "项0.199");
    ASSERT_TRUE(run("expect \"项0.199\"\nexpect-not \"项0.0\"").ok) << output;
    // A reload hands the cells back to the pool and asks again.
    items.counts = {3};
    grid->reloadData();
    EXPECT_EQ(grid->indexPathsForVisibleItems(), (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}}));
    // One line of items makes the content 5 + 90 + 5 = 100 high, less than the view, so the only
    // offset left is zero.
    EXPECT_EQ(grid->contentOffset(), (Point{0, 0})) << "the offset moves back into the content";
    EXPECT_LE(items.made, 24);
}

TEST_F(CollectionViewTest, SectionsStackAndTheDelegateSizesItems) {
    items.counts = {2, 5, 0};
    items.bigFirstSection = Size{300, 50};
    show();
    ASSERT_EQ(grid->numberOfSections(), 3);
    EXPECT_EQ(grid->numberOfItemsInSection(1), 5);
    // Section 0: two lines of one wide item; section 1 starts after its bottom inset.
    EXPECT_EQ(grid->rectForItemAtIndexPath({0, 1}), (Rect{5, 65, 300, 50}));
    // Section 0 ends at 5 + 50 + 10 + 50 + 5 = 120, and the top inset of section 1 adds 5.
    EXPECT_EQ(grid->rectForItemAtIndexPath({1, 0}), (Rect{5, 120 + 5, 70, 90}));
    EXPECT_EQ(grid->rectForItemAtIndexPath({1, 4}), (Rect{5, 125 + 100, 70, 90}));
    EXPECT_EQ(grid->contentSize().height, 125 + 190 + 5 + 10) << "the empty section keeps insets";
    // The second column spans x from 85 to 155, so 100 hits it, while 80 falls in the gap between
    // 75 and 85.
    EXPECT_EQ(grid->indexPathForItemAtPoint({100, 140}), (IndexPath{1, 1}));
    EXPECT_EQ(grid->indexPathForItemAtPoint({80, 140}), std::nullopt) << "the spacing";
    // Paths past the last item or before the first section give an empty rectangle instead of
    // failing.
    EXPECT_EQ(grid->rectForItemAtIndexPath({1, 5}), Rect{});
    EXPECT_EQ(grid->rectForItemAtIndexPath({-1, 0}), Rect{});
}

TEST_F(CollectionViewTest, TapsSelectOneItemAtATime) {
    items.counts = {40};
    items.refused = {{0, 2}};
    show();
    auto selectedBackground = std::make_shared<View>();
    tile({0, 1})->setSelectedBackgroundView(selectedBackground);
    ASSERT_TRUE(run("tap \"项0.1\"\ntap \"项0.3\"\ntap \"项0.2\"").ok) << output;
    // Moving the selection reports the old item before the new one. The refused item 2 adds no
    // entry, and item 3 stays selected.
    EXPECT_EQ(items.log, (std::vector<std::string>{"select 1", "deselect 1", "select 3"}));
    EXPECT_EQ(grid->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 3}}));
    EXPECT_TRUE(tile({0, 3})->isSelected());
    EXPECT_FALSE(tile({0, 1})->isSelected());
    EXPECT_EQ(selectedBackground->superview(), nullptr) << "shown only while selected";
    // The selection follows the item, not the cell, through scrolling.
    grid->setContentOffset({0, grid->contentSize().height - 400});
    for (auto& cell : grid->visibleCells())
        EXPECT_FALSE(cell->isSelected());
    grid->setContentOffset({0, 0});
    EXPECT_TRUE(tile({0, 3})->isSelected());
    // Selecting in code tells no delegate; a reload that drops the item drops the selection.
    grid->selectItemAtIndexPath({0, 0});
    EXPECT_TRUE(tile({0, 0})->isSelected());
    EXPECT_FALSE(tile({0, 3})->isSelected());
    items.counts = {0};
    grid->reloadData();
    EXPECT_TRUE(grid->indexPathsForSelectedItems().empty());
    // Still the three entries from the taps: neither the selection in code nor the reload has
    // added one.
    EXPECT_EQ(items.log.size(), 3u);
}

TEST_F(CollectionViewTest, MissingCellsAndUnregisteredIdentifiersCrashNothing) {
    items.counts = {4};
    items.nullCells = true;
    show();
    EXPECT_TRUE(grid->visibleCells().empty()) << "no cell leaves a gap";
    EXPECT_TRUE(run("tap @collectionView").ok) << output;
    // An identifier nobody registered yields a plain cell that carries it, not null.
    auto plain = grid->dequeueReusableCellWithReuseIdentifier("nothing", {0, 0});
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->reuseIdentifier(), "nothing");
    // Without a data source a reload leaves no sections, whatever was loaded before.
    grid->setDataSource(nullptr);
    grid->reloadData();
    EXPECT_EQ(grid->numberOfSections(), 0);
}

} // namespace
