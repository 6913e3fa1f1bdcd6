/*
 * Lays out rows grouped in sections as stored vertical positions and keeps cells for the rows in
 * view. relayout empties the screen, has computeLayout ask the data source and delegate for counts
 * and heights, then calls tile, which fits cells and section views to the visible rectangle.
 * Scrolling and resizing go straight to tile and reuse the stored positions, so changed data shows
 * up fully after a reload or a row update. m_tiling keeps a pass from being entered again from a
 * callback. Touches are sorted into scrolls, taps and left swipes, and a swipe can lead through a
 * delete button to commitEditingStyle.
 */
#include "platform/ui/TableView.h"

#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/VisibleCells.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Measured from the touch's start to where it is lifted, so moving back to the right before
// lifting calls the swipe off.
constexpr double kSwipeDistance = 30;
constexpr double kTouchSlop = 5;

// The label leaves 15 on both sides of the 320 width (15 + 290 + 15). Its flexible mask lets it
// follow when placeSupplementary gives the view its real size.
std::shared_ptr<View> makeTitleView(const std::string& title, TableViewStyle style) {
    auto view = std::make_shared<View>(Rect{0, 0, 320, 22});
    auto label = std::make_shared<Label>(Rect{15, 0, 290, 22});
    label->setText(title);
    label->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    if (style == TableViewStyle::Plain) {
        view->setBackgroundColor(Color::fromRGB(247, 247, 247));
        label->setFont(Font::boldSystemFont(14));
    } else {
        label->setFont(Font::systemFont(14));
        label->setTextColor(Color::fromRGB(109, 109, 114));
    }
    view->addSubview(label);
    return view;
}

} // namespace

double TableViewDelegate::heightForRowAtIndexPath(TableView& tableView, IndexPath) {
    return tableView.rowHeight();
}

double TableViewDelegate::heightForHeaderInSection(TableView& tableView, int section) {
    return tableView.standardHeaderHeight(section);
}

double TableViewDelegate::heightForFooterInSection(TableView& tableView, int section) {
    return tableView.standardFooterHeight(section);
}

TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame), m_style(style),
      m_sectionHeaderHeight(style == TableViewStyle::Plain ? 22 : 10),
      m_sectionFooterHeight(style == TableViewStyle::Plain ? 22 : 10) {
    setBackgroundColor(style == TableViewStyle::Plain ? Color::whiteColor()
                                                      : Color::fromRGB(239, 239, 244));
    setAlwaysBounceVertical(true);
}

TableView::~TableView() = default;

// The delegate is stored twice: here with its table type, and in the base class as a scroll view
// delegate. Setting one without the other would split the callbacks between two objects.
void TableView::setDelegate(TableViewDelegate* delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(delegate);
}

double TableView::standardHeaderHeight(int section) {
    if (m_style == TableViewStyle::Grouped)
        return m_sectionHeaderHeight;
    // Asking for the height already fetches the view or title, because a plain section without
    // either takes no space. sectionView caches the answer, so tile does not ask again.
    return sectionView(section, true) ? m_sectionHeaderHeight : 0;
}

double TableView::standardFooterHeight(int section) {
    if (m_style == TableViewStyle::Grouped)
        return m_sectionFooterHeight;
    return sectionView(section, false) ? m_sectionFooterHeight : 0;
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    m_separatorStyle = style;
    // Cells in the pool are left as they are; tile sets their separator when they are next placed.
    for (auto& [path, cell] : m_visible)
        cell->setSeparator(style == TableViewCellSeparatorStyle::SingleLine, m_separatorColor);
    setNeedsDisplay();
}

void TableView::setSeparatorColor(const Color& color) {
    m_separatorColor = color;
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (m_tableHeader)
        m_tableHeader->removeFromSuperview();
    m_tableHeader = std::move(view);
    if (m_tableHeader)
        addSubview(m_tableHeader);
    // The header's height shifts every row, so positions are computed anew. Before the first load
    // there is nothing to move, and the load will take the header into account.
    if (m_loaded)
        relayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (m_tableFooter)
        m_tableFooter->removeFromSuperview();
    m_tableFooter = std::move(view);
    if (m_tableFooter)
        addSubview(m_tableFooter);
    if (m_loaded)
        relayout();
    setNeedsDisplay();
}

void TableView::setBackgroundView(std::shared_ptr<View> view) {
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) {
        // tile repeats this with the current bounds on each pass, which holds the view still while
        // the rows scroll.
        m_backgroundView->setFrame(bounds());
        insertSubview(m_backgroundView, 0);
    }
}

std::shared_ptr<View> TableView::sectionView(int section, bool header) {
    if (section < 0 || section >= int(m_sections.size()))
        return nullptr;
    {
        Section& s = m_sections[std::size_t(section)];
        // The flag, not the pointer, tells whether the question was put, so a section with no
        // header is not asked about again until computeLayout clears the sections.
        if (header ? s.headerAsked : s.footerAsked)
            return header ? s.header : s.footer;
        (header ? s.headerAsked : s.footerAsked) = true;
    }
    // No reference into m_sections is held from here on, since the callbacks may cause a reload
    // that rebuilds the vector. That is also why the index is checked again before the result is
    // stored.
    std::shared_ptr<View> view;
    if (auto* d = m_delegate.get())
        view = header ? d->viewForHeaderInSection(*this, section)
                      : d->viewForFooterInSection(*this, section);
    // A view from the delegate wins over a title from the data source.
    if (!view)
        if (auto* ds = m_dataSource.get())
            if (auto title = header ? ds->titleForHeaderInSection(*this, section)
                                    : ds->titleForFooterInSection(*this, section))
                view = makeTitleView(*title, m_style);
    if (section < int(m_sections.size()))
        (header ? m_sections[std::size_t(section)].header
                : m_sections[std::size_t(section)].footer) = view;
    return view;
}

void TableView::computeLayout() {
    m_sections.clear();
    auto* ds = m_dataSource.get();
    const int count = ds ? std::max(0, ds->numberOfSectionsInTableView(*this)) : 0;
    // The entries must exist before any height is asked for: standardHeaderHeight goes through
    // sectionView, which answers null for a section outside m_sections.
    m_sections.resize(std::size_t(count));
    double y = m_tableHeader ? m_tableHeader->frame().height : 0;
    // Negative, infinite and NaN heights count as zero. This keeps the row positions from ever
    // decreasing, which the binary searches in tile and indexPathForRowAtPoint depend on.
    auto height = [](double h) { return std::isfinite(h) ? std::max(0.0, h) : 0.0; };
    for (int s = 0; s < count; ++s) {
        // Fetched anew before each call, because an earlier callback may have replaced or cleared
        // the delegate.
        auto* d = m_delegate.get();
        const double headerHeight =
            height(d ? d->heightForHeaderInSection(*this, s) : standardHeaderHeight(s));
        ds = m_dataSource.get();
        const int rows = ds ? std::max(0, ds->numberOfRowsInSection(*this, s)) : 0;
        std::vector<double> rowY;
        rowY.reserve(std::size_t(rows) + 1);
        double rowTop = y + headerHeight;
        for (int r = 0; r < rows; ++r) {
            rowY.push_back(rowTop);
            d = m_delegate.get();
            rowTop += height(d ? d->heightForRowAtIndexPath(*this, {s, r}) : m_rowHeight);
        }
        // The closing entry is the end of the last row. With a header of 22 at the top and two
        // rows of 44, rowY becomes 22, 66, 110, and a section without rows holds just one entry.
        rowY.push_back(rowTop);
        d = m_delegate.get();
        const double footerHeight =
            height(d ? d->heightForFooterInSection(*this, s) : standardFooterHeight(s));
        Section& section = m_sections[std::size_t(s)];
        // The fields are set one by one because sectionView may already have put the header and
        // footer views into this entry during the height calls.
        section.headerY = y;
        section.headerHeight = headerHeight;
        section.rowY = std::move(rowY);
        section.footerHeight = footerHeight;
        y = rowTop + footerHeight;
    }
    // Kept without the table footer's height: tile places that footer here, and drawRect starts
    // the empty rows from here.
    m_sectionsEnd = y;
    if (m_tableFooter)
        y += m_tableFooter->frame().height;
    setContentSize({frame().width, y});
}

void TableView::recycle(const std::shared_ptr<TableViewCell>& cell) {
    if (cell->superview() == this)
        cell->removeFromSuperview();
    // A cell without an identifier could not be asked for again, so it is let go instead of
    // pooled.
    if (cell->reuseIdentifier().empty())
        return;
    auto& pool = m_pool[cell->reuseIdentifier()];
    // A cell held twice in the pool could be handed out for two rows at once.
    if (std::find(pool.begin(), pool.end(), cell) == pool.end())
        pool.push_back(cell);
}

void TableView::clearCellsAndHeaders() {
    auto cells = std::move(m_visible);
    // A moved-from map is valid but not certain to be empty, hence the explicit clear.
    m_visible.clear();
    for (auto& [path, cell] : cells)
        recycle(cell);
    for (auto* shown : {&m_shownHeaders, &m_shownFooters}) {
        for (auto& [section, view] : *shown)
            if (view->superview() == this)
                view->removeFromSuperview();
        shown->clear();
    }
}

// shown is the table's own slot for the section, so assigning it records what is on screen. A null
// view takes the old one down and leaves the slot empty for tile to erase.
void TableView::placeSupplementary(std::shared_ptr<View>& shown, const std::shared_ptr<View>& view,
                                   const Rect& frame) {
    if (shown && shown != view && shown->superview() == this)
        shown->removeFromSuperview();
    shown = view;
    if (!shown)
        return;
    shown->setFrame(frame);
    if (shown->superview() != this)
        addSubview(shown);
    else
        bringSubviewToFront(shown.get());
}

void TableView::tile() {
    if (!m_loaded || m_tiling || m_tilingHeld)
        return;
    // Holds the table alive in case a callback during the pass drops the last other reference to
    // it.
    auto keep = weak_from_this().lock();
    m_tiling = true;
    const Rect visible = bounds();
    const double width = frame().width;
    if (m_backgroundView) {
        m_backgroundView->setFrame(visible);
        sendSubviewToBack(m_backgroundView.get());
    }
    if (m_tableHeader)
        m_tableHeader->setFrame({0, 0, width, m_tableHeader->frame().height});
    if (m_tableFooter)
        m_tableFooter->setFrame({0, m_sectionsEnd, width, m_tableFooter->frame().height});

    // The rows on screen.
    std::vector<IndexPath> wanted;
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& rowY = m_sections[std::size_t(s)].rowY;
        // Fewer than two entries means no rows. Sections that merely touch the edge of the visible
        // area are skipped too.
        if (rowY.size() < 2 || rowY.back() <= visible.y || rowY.front() >= visible.maxY())
            continue;
        // Finds the last row starting at or above the visible top; the closing entry is left out
        // of the search. With rowY 22, 66, 110 and a top of 70, both starts are passed, giving
        // index 2 and so row 1. With a top of 0 the result is -1, which is raised to row 0.
        auto it = std::upper_bound(rowY.begin(), rowY.end() - 1, visible.y);
        int r = int(it - rowY.begin()) - 1;
        for (r = std::max(r, 0); r + 1 < int(rowY.size()) && rowY[std::size_t(r)] < visible.maxY();
             ++r)
            if (rowY[std::size_t(r) + 1] > rowY[std::size_t(r)])
                wanted.push_back({s, r});
    }
    // Cells that left the view are recycled before new ones are requested, so the data source can
    // dequeue them in this same pass. The binary search relies on wanted having been filled in
    // ascending section and row order.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            ++it;
            continue;
        }
        // This copy keeps the cell alive after its map entry is erased.
        auto cell = it->second;
        it = m_visible.erase(it);
        recycle(cell);
    }
    const bool separators = m_separatorStyle == TableViewCellSeparatorStyle::SingleLine;
    for (const IndexPath& path : wanted) {
        auto found = m_visible.find(path);
        std::shared_ptr<TableViewCell> cell;
        if (found != m_visible.end()) {
            cell = found->second;
        } else {
            // Laid out once, at its row's size and place, whatever its setup asked for
            const DeferredLayouts once;
            auto* ds = m_dataSource.get();
            cell = ds ? ds->cellForRowAtIndexPath(*this, path) : nullptr;
            // A missing data source or a null answer still gives the row a blank cell, so each
            // wanted row has an entry in m_visible.
            if (!cell)
                cell = std::make_shared<TableViewCell>();
            if (cell->superview() && cell->superview() != this)
                cell->removeFromSuperview();
            // A reused cell may still carry the selection and separator of its former row, so both
            // are set whenever a cell is placed.
            cell->setSelected(m_selected == path);
            cell->setSeparator(separators, m_separatorColor);
            const Rect frame = rectForRowAtIndexPath(path);
            const bool resized = cell->frame().size() != frame.size();
            cell->setFrame(frame);
            if (!resized) // a new size has laid it out already
                cell->setNeedsLayout();
            // New cells go in at the bottom, just above the background view if there is one, and
            // so stay beneath section headers and footers already shown.
            if (cell->superview() != this)
                insertSubview(cell, m_backgroundView ? 1 : 0);
            m_visible[path] = cell;
            continue;
        }
        // Cells that stay are given their frame again because the table's width may have changed.
        cell->setFrame(rectForRowAtIndexPath(path));
    }

    // Section headers and footers over the rows.
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const Section& section = m_sections[std::size_t(s)];
        const Rect headerFrame{0, section.headerY, width, section.headerHeight};
        const Rect footerFrame{0, section.rowY.back(), width, section.footerHeight};
        // A header with no height or outside the view is passed on as null, which removes it from
        // the screen. The view itself stays cached in its section for when it scrolls back.
        const bool headerOn = headerFrame.height > 0 && headerFrame.maxY() > visible.y &&
                              headerFrame.y < visible.maxY();
        const bool footerOn = footerFrame.height > 0 && footerFrame.maxY() > visible.y &&
                              footerFrame.y < visible.maxY();
        placeSupplementary(m_shownHeaders[s], headerOn ? sectionView(s, true) : nullptr,
                           headerFrame);
        placeSupplementary(m_shownFooters[s], footerOn ? sectionView(s, false) : nullptr,
                           footerFrame);
    }
    // Indexing the maps above created entries for sections with nothing shown. They are erased
    // because clearCellsAndHeaders uses the views without checking for null.
    std::erase_if(m_shownHeaders, [](const auto& e) { return !e.second; });
    std::erase_if(m_shownFooters, [](const auto& e) { return !e.second; });
    m_tiling = false;
}

void TableView::relayout() {
    if (m_tiling) {
        // Asked from inside a data source call: once the current pass is over.
        std::weak_ptr<View> weak = weak_from_this();
        // A weak pointer is captured so that the queued call neither prolongs the table's life nor
        // touches it once it is gone.
        RunLoop::post([weak] {
            if (auto self = std::static_pointer_cast<TableView>(weak.lock()))
                self->relayout();
        });
        return;
    }
    auto keep = weak_from_this().lock();
    m_loaded = true;
    // Must come before the cells are cleared, since the button's cell is looked up in m_visible.
    hideDeleteConfirmation();
    m_tiling = true; // no nested passes while the data source answers
    clearCellsAndHeaders();
    computeLayout();
    m_tiling = false;
    // The selection outlives a relayout as long as its row still exists in the new layout.
    if (m_selected && !isValid(*m_selected))
        m_selected.reset();
    tile();
    setNeedsDisplay();
}

void TableView::reloadData() {
    // This is what sets a reload apart from the row updates below, which call relayout directly to
    // keep the selection.
    m_selected.reset();
    relayout();
}

void TableView::reloadDataShowingRow(IndexPath indexPath, TableViewScrollPosition position) {
    // While held, tile returns at once, so no cells are requested for the old scroll position. The
    // last call to tile fills the rows even if the scroll did not change the offset.
    m_tilingHeld = true;
    reloadData();
    m_tilingHeld = false;
    scrollToRowAtIndexPath(indexPath, position, false);
    tile();
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
    // Each path is compared with the row as already moved, so ascending order matters. With row 3
    // selected, inserting rows 3 and 4 moves it to 4 and then to 5.
    if (m_selected) {
        for (const IndexPath& p : indexPaths)
            if (p.section == m_selected->section && p.row <= m_selected->row)
                ++m_selected->row;
    }
    relayout();
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation) {
    if (m_selected) {
        // The deleted rows above are counted against the unmoved selection and subtracted once at
        // the end, so their order does not matter. With row 5 selected, deleting rows 1 and 3
        // leaves it at 3.
        int before = 0;
        bool deleted = false;
        for (const IndexPath& p : indexPaths) {
            deleted = deleted || p == *m_selected;
            before += p.section == m_selected->section && p.row < m_selected->row;
        }
        if (deleted)
            m_selected.reset();
        else
            m_selected->row -= before;
    }
    relayout();
}

void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>&, TableViewRowAnimation) {
    // The paths are not used: the whole table is laid out again, and the selection is kept.
    relayout();
}

void TableView::reloadSections(const std::vector<int>&, TableViewRowAnimation) {
    relayout();
}

// The cell leaves the pool here and comes back through recycle. Null means none is waiting, and
// the caller has to make one.
std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->second.empty())
        return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

int TableView::numberOfRowsInSection(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return 0;
    return int(m_sections[std::size_t(section)].rowY.size()) - 1;
}

bool TableView::isValid(IndexPath p) const {
    // A section out of range has 0 rows, so this one test covers bad sections as well.
    return p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

Rect TableView::rectForRowAtIndexPath(IndexPath p) const {
    if (!isValid(p))
        return {};
    const auto& rowY = m_sections[std::size_t(p.section)].rowY;
    const double y = rowY[std::size_t(p.row)];
    return {0, y, frame().width, rowY[std::size_t(p.row) + 1] - y};
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= int(m_sections.size()))
        return {};
    const Section& s = m_sections[std::size_t(section)];
    return {0, s.headerY, frame().width, s.headerHeight};
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) const {
    for (int s = 0; s < int(m_sections.size()); ++s) {
        const auto& rowY = m_sections[std::size_t(s)].rowY;
        if (rowY.size() < 2 || point.y < rowY.front() || point.y >= rowY.back())
            continue;
        // The checks above keep the point inside the rows, so the index is in range. A point on a
        // boundary belongs to the lower row: with rowY 22, 66, 110 and y at 66, the first larger
        // entry has index 2, giving row 1. Points on headers, footers or empty space match no
        // section.
        auto it = std::upper_bound(rowY.begin(), rowY.end(), point.y);
        return IndexPath{s, int(it - rowY.begin()) - 1};
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    return visible_cells::pathOf(m_visible, cell);
}

std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath indexPath) const {
    return visible_cells::cellAt(m_visible, indexPath);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    return visible_cells::cells(m_visible);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return visible_cells::paths(m_visible);
}

void TableView::selectRowAtIndexPath(IndexPath indexPath, bool animated,
                                     TableViewScrollPosition scrollPosition) {
    // Without a load there are no sections and every path would be rejected as invalid.
    if (!m_loaded)
        reloadData();
    if (!isValid(indexPath))
        return;
    if (m_selected && *m_selected != indexPath)
        if (auto old = cellForRowAtIndexPath(*m_selected))
            old->setSelected(false, animated);
    // Recorded even when the row is off screen; tile marks the cell as selected once it comes into
    // view.
    m_selected = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
    if (scrollPosition != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, scrollPosition, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath indexPath, bool animated) {
    if (m_selected == indexPath)
        m_selected.reset();
    // The cell is cleared even if another row is the recorded selection.
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void TableView::scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position,
                                       bool animated) {
    if (!m_loaded)
        reloadData();
    if (!isValid(indexPath))
        return;
    const Rect row = rectForRowAtIndexPath(indexPath);
    const double height = frame().height;
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.y;
        break;
    case TableViewScrollPosition::Middle:
        // Centres the row: in a table 480 high, a row of 44 at 440 gives 440 - 218 = 222. Near the
        // top the result can be negative, so the offset goes through clampedOffset.
        y = row.y - (height - row.height) / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - height;
        break;
    case TableViewScrollPosition::None:
        scrollRectToVisible(row, animated);
        return;
    }
    setContentOffset(clampedOffset({contentOffset().x, y}), animated);
}

// The data source has to allow editing, and the delegate has to answer with the delete style.
// Having no delegate counts as that style.
bool TableView::canSwipe(IndexPath indexPath) {
    auto* ds = m_dataSource.get();
    if (!ds || !ds->canEditRowAtIndexPath(*this, indexPath))
        return false;
    auto* d = m_delegate.get();
    return !d ||
           d->editingStyleForRowAtIndexPath(*this, indexPath) == TableViewCellEditingStyle::Delete;
}

void TableView::showDeleteConfirmation(IndexPath indexPath) {
    // Keeps it to one delete button at a time.
    hideDeleteConfirmation();
    auto cell = cellForRowAtIndexPath(indexPath);
    if (!cell)
        return;
    auto* d = m_delegate.get();
    auto button = std::make_shared<Button>();
    button->setBackgroundColor(Color::fromRGB(255, 59, 48));
    button->setTitle(d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath)
                       : "删除");
    // The cell holds the button and the button holds this action, so a strong pointer to the table
    // would form a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    button->addAction(ControlEvent::TouchUpInside, [weak, indexPath] {
        if (auto self = std::static_pointer_cast<TableView>(weak.lock()))
            self->commitDelete(indexPath);
    });
    // Set only after a cell was found, so a value here means a button was placed.
    m_deleteRow = indexPath;
    cell->placeDeleteButton(button);
}

void TableView::hideDeleteConfirmation() {
    if (!m_deleteRow)
        return;
    if (auto cell = cellForRowAtIndexPath(*m_deleteRow))
        cell->placeDeleteButton(nullptr);
    m_deleteRow.reset();
}

// The path is taken by value because hiding the button may destroy the action that captured it. No
// row is removed here: the data source changes its data and then has to tell the table.
void TableView::commitDelete(IndexPath indexPath) {
    hideDeleteConfirmation();
    if (auto* ds = m_dataSource.get())
        ds->commitEditingStyle(*this, TableViewCellEditingStyle::Delete, indexPath);
}

void TableView::layoutSubviews() {
    if (!m_loaded)
        return;
    // The width follows the frame while the height stays as computeLayout left it, so a resize
    // does not ask for row heights again.
    setContentSize({frame().width, contentSize().height});
    tile();
}

void TableView::didMoveToWindow() {
    // The first load waits until the table is in a window, unless a reload, selection or scroll
    // request brought it on earlier.
    if (window() && !m_loaded)
        reloadData();
}

void TableView::contentOffsetDidChange() {
    // Only a drag by the user puts the button away; a scroll made by code leaves it in place.
    if (m_deleteRow && isDragging())
        hideDeleteConfirmation();
    tile();
}

void TableView::drawRect(GraphicsContext& context, const Rect&) {
    // Empty rows below the last one show their separators in the plain style.
    if (m_style != TableViewStyle::Plain || m_tableFooter || m_rowHeight <= 0 ||
        m_separatorStyle != TableViewCellSeparatorStyle::SingleLine)
        return;
    const Rect b = bounds();
    // Lines are stepped in content coordinates and drawn relative to the bounds. With rows ending
    // at 110, a row height of 44 and a view 240 high at offset 0, they fall at 154 and 198. The
    // check for a positive row height above is what lets this loop end.
    for (double y = m_sectionsEnd + m_rowHeight; y - b.y < b.height; y += m_rowHeight)
        if (y > b.y)
            context.fillRect({15, y - b.y - 0.5, b.width - 15, 0.5}, m_separatorColor);
}

void TableView::contentTapped(Point point) {
    if (!m_allowsSelection)
        return;
    const auto path = indexPathForRowAtPoint(point);
    if (!path)
        return;
    auto keep = weak_from_this().lock();
    if (m_selected && *m_selected != *path) {
        const IndexPath old = *m_selected;
        // Cleared before the delegate hears of it, so a callback that asks for the selection finds
        // none instead of the old row.
        m_selected.reset();
        if (auto cell = cellForRowAtIndexPath(old))
            cell->setSelected(false);
        if (auto* d = m_delegate.get())
            d->didDeselectRowAtIndexPath(*this, old);
    }
    m_selected = path;
    if (auto cell = cellForRowAtIndexPath(*path))
        cell->setSelected(true);
    // Fetched again because didDeselectRowAtIndexPath may have changed the delegate. A tap on the
    // row already selected is reported here too.
    if (auto* d = m_delegate.get())
        d->didSelectRowAtIndexPath(*this, *path);
}

bool TableView::touchBegan(Point point) {
    if (m_deleteRow) {
        // The first touch elsewhere only puts the delete button away.
        hideDeleteConfirmation();
        // The rest of this touch is ignored and the scroll view never learns of it, so it neither
        // scrolls nor selects.
        m_swallowTouch = true;
        return true;
    }
    m_swallowTouch = false;
    m_swiping = false;
    m_touchDecided = false;
    m_touchStart = point;
    return ScrollView::touchBegan(point);
}

void TableView::touchMoved(Point point) {
    if (m_swallowTouch || m_swiping)
        return;
    if (!m_touchDecided) {
        const double dx = point.x - m_touchStart.x, dy = point.y - m_touchStart.y;
        // Until the finger has moved 5, nothing is passed on. After that the direction is judged
        // once per touch: a move of (-6, 2) may be a swipe, while (-4, 4) goes to scrolling
        // because it is not mainly horizontal.
        if (std::hypot(dx, dy) < kTouchSlop)
            return;
        m_touchDecided = true;
        if (dx < 0 && std::abs(dx) > std::abs(dy)) {
            const Point offset = contentOffset();
            // Touches are in view coordinates and rows in content coordinates, so the scroll
            // offset is added. The starting point is used, which keeps the row under the finger at
            // first contact.
            m_swipeRow =
                indexPathForRowAtPoint({m_touchStart.x + offset.x, m_touchStart.y + offset.y});
            if (m_swipeRow && canSwipe(*m_swipeRow)) {
                m_swiping = true;
                // The scroll view was told of the start of this touch, so it has to be told that
                // the touch is over for it.
                ScrollView::touchCancelled();
                return;
            }
        }
    }
    ScrollView::touchMoved(point);
}

void TableView::touchEnded(Point point) {
    if (m_swallowTouch) {
        m_swallowTouch = false;
        return;
    }
    // The scroll view's touchEnded is skipped since its part was cancelled when the swipe began. A
    // start at x 200 and a lift at 165 is 35 to the left, enough to show the button.
    if (m_swiping) {
        m_swiping = false;
        if (m_swipeRow && m_touchStart.x - point.x >= kSwipeDistance)
            showDeleteConfirmation(*m_swipeRow);
        return;
    }
    ScrollView::touchEnded(point);
}

} // namespace platform
