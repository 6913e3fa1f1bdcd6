/*
 * Shows a grid of items and keeps cells only for those that meet the visible area. reloadData asks
 * the data source and the delegate for counts and sizes, stores a frame per item in m_sections and
 * then calls tile, which swaps cells in and out; scrolling runs tile alone on the stored frames.
 * Cells that leave go to a pool by reuse identifier and are handed out again from there. The
 * selection is one index path, which cells merely reflect, so it outlives them. m_tiling blocks
 * nested passes while outside code is being called.
 */
#include "platform/ui/CollectionView.h"

#include "platform/RunLoop.h"
#include "platform/ui/VisibleCells.h"

#include <algorithm>

namespace platform {
namespace {

// Edges that merely touch do not count: an item ending at 100 is not visible in an area starting
// at 100. An item without width or height never gets a cell.
bool intersects(const Rect& a, const Rect& b) {
    return a.width > 0 && a.height > 0 && a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() &&
           b.y < a.maxY();
}

} // namespace

Size CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(CollectionView&,
                                                              CollectionViewFlowLayout& layout,
                                                              IndexPath) {
    return layout.itemSize();
}

EdgeInsets
CollectionViewDelegateFlowLayout::insetForSectionAtIndex(CollectionView&,
                                                         CollectionViewFlowLayout& layout, int) {
    return layout.sectionInset();
}

double CollectionViewDelegateFlowLayout::minimumLineSpacingForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.minimumLineSpacing();
}

double CollectionViewDelegateFlowLayout::minimumInteritemSpacingForSectionAtIndex(
    CollectionView&, CollectionViewFlowLayout& layout, int) {
    return layout.minimumInteritemSpacing();
}

// A missing layout is replaced by a default one, so m_layout is never null;
// setCollectionViewLayout keeps this by ignoring null.
CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewFlowLayout> layout)
    : ScrollView(frame),
      m_layout(layout ? std::move(layout) : std::make_shared<CollectionViewFlowLayout>()) {
    setAlwaysBounceVertical(true);
}

CollectionView::~CollectionView() = default;

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout) {
    if (layout)
        m_layout = std::move(layout);
}

void CollectionView::setDelegate(CollectionViewDelegate* delegate) {
    m_delegate = delegate;
    // Null when the delegate does not size items itself; computeLayout then takes the layout's own
    // values.
    m_flowDelegate = dynamic_cast<CollectionViewDelegateFlowLayout*>(delegate);
    ScrollView::setDelegate(delegate);
}

void CollectionView::registerClass(CellFactory factory, const std::string& identifier) {
    m_factories[identifier] = std::move(factory);
}

// The index path plays no part in the choice. The identifier stored on a new cell decides which
// pool recycle puts it in later.
std::shared_ptr<CollectionViewCell>
CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& identifier, IndexPath) {
    if (auto it = m_pool.find(identifier); it != m_pool.end() && !it->second.empty()) {
        auto cell = it->second.back();
        it->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    std::shared_ptr<CollectionViewCell> cell;
    if (auto it = m_factories.find(identifier); it != m_factories.end() && it->second)
        cell = it->second();
    if (!cell)
        cell = std::make_shared<CollectionViewCell>();
    cell->m_reuseIdentifier = identifier;
    return cell;
}

// Sections are stacked: the bottom of one, returned by layoutSection, is the top of the next. The
// data source and delegate are fetched again before each call because the call before may have
// cleared them. Negative counts are treated as 0.
void CollectionView::computeLayout() {
    m_sections.clear();
    const double width = frame().width;
    // Remembered so that layoutSubviews can tell a width change, which moves line breaks, from
    // other layout passes.
    m_laidOutWidth = width;
    double y = 0;
    auto* ds = m_dataSource.get();
    const int sections = ds ? std::max(0, ds->numberOfSectionsInCollectionView(*this)) : 0;
    m_sections.resize(std::size_t(sections));
    for (int s = 0; s < sections; ++s) {
        ds = m_dataSource.get();
        const int items = ds ? std::max(0, ds->numberOfItemsInSection(*this, s)) : 0;
        CollectionViewSectionMetrics metrics;
        metrics.itemSizes.reserve(std::size_t(items));
        for (int i = 0; i < items; ++i) {
            auto* d = m_flowDelegate.get();
            metrics.itemSizes.push_back(d ? d->sizeForItemAtIndexPath(*this, *m_layout, {s, i})
                                          : m_layout->itemSize());
        }
        auto* d = m_flowDelegate.get();
        metrics.inset =
            d ? d->insetForSectionAtIndex(*this, *m_layout, s) : m_layout->sectionInset();
        d = m_flowDelegate.get();
        metrics.lineSpacing = d ? d->minimumLineSpacingForSectionAtIndex(*this, *m_layout, s)
                                : m_layout->minimumLineSpacing();
        d = m_flowDelegate.get();
        metrics.interitemSpacing =
            d ? d->minimumInteritemSpacingForSectionAtIndex(*this, *m_layout, s)
              : m_layout->minimumInteritemSpacing();
        y = CollectionViewFlowLayout::layoutSection(width, y, metrics, m_sections[std::size_t(s)]);
    }
    setContentSize({width, y});
}

void CollectionView::recycle(const std::shared_ptr<CollectionViewCell>& cell) {
    if (cell->superview() == this)
        cell->removeFromSuperview();
    if (cell->reuseIdentifier().empty())
        return;
    auto& pool = m_pool[cell->reuseIdentifier()];
    // A cell listed twice in the pool could be handed out for two items at once.
    if (std::find(pool.begin(), pool.end(), cell) == pool.end())
        pool.push_back(cell);
}

void CollectionView::tile() {
    if (!m_loaded || m_tiling)
        return;
    // Keeps the view alive if the data source releases it during a call. Unlike shared_from_this,
    // this gives null instead of throwing when no shared pointer owns the view.
    auto keep = weak_from_this().lock();
    m_tiling = true;
    const Rect visible = bounds();
    // Filled by rising section and then row, the order the binary search below relies on.
    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& items = m_sections[std::size_t(s)];
        for (int i = 0; i < int(items.size()); ++i)
            if (intersects(items[std::size_t(i)], visible))
                wanted.push_back({s, i});
    }
    // Cells that left are recycled before new ones are requested, so the data source can get them
    // back in this same pass.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        auto cell = it->second;
        it = m_visible.erase(it);
        recycle(cell);
    }
    for (const IndexPath& path : wanted) {
        if (m_visible.count(path))
            continue;
        auto* ds = m_dataSource.get();
        auto cell = ds ? ds->cellForItemAtIndexPath(*this, path) : nullptr;
        // The item is not recorded as visible, so the next pass asks for its cell again.
        if (!cell)
            continue;
        if (cell->superview() && cell->superview() != this)
            cell->removeFromSuperview();
        cell->setFrame(rectForItemAtIndexPath(path));
        // A cell from the pool comes back unselected, so the state is restored here from the
        // stored path.
        cell->setSelected(m_selected == path);
        if (cell->superview() != this)
            insertSubview(cell, 0);
        m_visible[path] = cell;
    }
    m_tiling = false;
}

void CollectionView::reloadData() {
    if (m_tiling) {
        // Asked from inside a data source call: once the current pass is over.
        std::weak_ptr<View> weak = weak_from_this();
        // The weak pointer lets the view go away before the posted call runs, which then does
        // nothing.
        RunLoop::post([weak] {
            if (auto self = std::static_pointer_cast<CollectionView>(weak.lock()))
                self->reloadData();
        });
        return;
    }
    auto keep = weak_from_this().lock();
    m_loaded = true;
    m_tiling = true; // no nested passes while the data source answers
    // The map is emptied before recycling, so lookups no longer find cells that are already in the
    // pool.
    auto cells = std::move(m_visible);
    m_visible.clear();
    for (auto& [path, cell] : cells)
        recycle(cell);
    computeLayout();
    // Must be cleared before the call to tile, which returns at once while it is set.
    m_tiling = false;
    // The selection is kept by position, not by content: if a new item is inserted in front, the
    // same row number stays selected.
    if (m_selected && !isValid(*m_selected))
        m_selected.reset();
    tile();
}

int CollectionView::numberOfItemsInSection(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[std::size_t(section)].size());
}

bool CollectionView::isValid(IndexPath p) const {
    return p.row >= 0 && p.row < numberOfItemsInSection(p.section);
}

Rect CollectionView::rectForItemAtIndexPath(IndexPath p) const {
    return isValid(p) ? m_sections[std::size_t(p.section)][std::size_t(p.row)] : Rect{};
}

// Searches the stored frames, not the cells, so items off screen are found too; where frames
// overlap, the first in order wins.
std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point point) const {
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& items = m_sections[std::size_t(s)];
        for (int i = 0; i < int(items.size()); ++i)
            if (items[std::size_t(i)].contains(point))
                return IndexPath{s, i};
    }
    return std::nullopt;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    return visible_cells::pathOf(m_visible, cell);
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath p) const {
    return visible_cells::cellAt(m_visible, p);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    return visible_cells::cells(m_visible);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return visible_cells::paths(m_visible);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    if (m_selected)
        return {*m_selected};
    return {};
}

// An item off screen has no cell to change; tile applies the selection once it appears.
void CollectionView::setCellSelected(IndexPath p, bool selected) {
    if (auto cell = cellForItemAtIndexPath(p))
        cell->setSelected(selected);
}

void CollectionView::selectItemAtIndexPath(IndexPath p) {
    // Before the first load there are no counts, and every path would be turned away as invalid.
    if (!m_loaded)
        reloadData();
    if (!isValid(p))
        return;
    if (m_selected)
        setCellSelected(*m_selected, false);
    m_selected = p;
    setCellSelected(p, true);
}

void CollectionView::deselectItemAtIndexPath(IndexPath p) {
    if (m_selected == p)
        m_selected.reset();
    setCellSelected(p, false);
}

void CollectionView::layoutSubviews() {
    if (!m_loaded)
        return;
    if (frame().width != m_laidOutWidth)
        reloadData();
    else
        tile();
}

void CollectionView::didMoveToWindow() {
    // The first load waits for a window; layout passes and scrolling do nothing until then unless
    // reloadData is called directly.
    if (window() && !m_loaded)
        reloadData();
}

void CollectionView::contentOffsetDidChange() {
    tile();
}

// The old item is fully deselected before the new one is set, so in didDeselectItemAtIndexPath the
// delegate sees no selection, and in didSelectItemAtIndexPath already the new one. Tapping the
// selected item again skips the deselection but still asks and tells the delegate.
void CollectionView::contentTapped(Point point) {
    if (!m_allowsSelection)
        return;
    const auto path = indexPathForItemAtPoint(point);
    if (!path)
        return;
    auto keep = weak_from_this().lock();
    if (auto* d = m_delegate.get(); d && !d->shouldSelectItemAtIndexPath(*this, *path))
        return;
    if (m_selected && *m_selected != *path) {
        const IndexPath old = *m_selected;
        m_selected.reset();
        setCellSelected(old, false);
        if (auto* d = m_delegate.get())
            d->didDeselectItemAtIndexPath(*this, old);
    }
    m_selected = path;
    setCellSelected(*path, true);
    if (auto* d = m_delegate.get())
        d->didSelectItemAtIndexPath(*this, *path);
}

} // namespace platform
