#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TableView;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewCellSeparatorStyle { None, SingleLine };

class TableViewDataSource : public DelegateAnchor {
public:
    virtual int numberOfSectionsInTableView(TableView& /*tableView*/) { return 1; }
    virtual int numberOfRowsInSection(TableView& tableView, int section) = 0;
    // A cell for the row, usually one dequeued by its reuse identifier; none shows a blank row.
    virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& tableView,
                                                                 IndexPath indexPath) = 0;
    virtual std::optional<std::string> titleForHeaderInSection(TableView& /*tableView*/,
                                                               int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<std::string> titleForFooterInSection(TableView& /*tableView*/,
                                                               int /*section*/) {
        return std::nullopt;
    }
    // Rows are not editable unless the data source says so (and then commits the edits).
    virtual bool canEditRowAtIndexPath(TableView& /*tableView*/, IndexPath /*indexPath*/) {
        return false;
    }
    virtual void commitEditingStyle(TableView& /*tableView*/,
                                    TableViewCellEditingStyle /*editingStyle*/,
                                    IndexPath /*forRowAtIndexPath*/) {}
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // Defaults: the table's rowHeight; its standard header and footer heights.
    virtual double heightForRowAtIndexPath(TableView& tableView, IndexPath indexPath);
    virtual double heightForHeaderInSection(TableView& tableView, int section);
    virtual double heightForFooterInSection(TableView& tableView, int section);
    virtual std::shared_ptr<View> viewForHeaderInSection(TableView& /*tableView*/,
                                                         int /*section*/) {
        return nullptr;
    }
    virtual std::shared_ptr<View> viewForFooterInSection(TableView& /*tableView*/,
                                                         int /*section*/) {
        return nullptr;
    }
    virtual void didSelectRowAtIndexPath(TableView& /*tableView*/, IndexPath /*indexPath*/) {}
    virtual void didDeselectRowAtIndexPath(TableView& /*tableView*/, IndexPath /*indexPath*/) {}
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView& /*tableView*/,
                                                                    IndexPath /*indexPath*/) {
        return TableViewCellEditingStyle::Delete;
    }
    virtual std::string titleForDeleteConfirmationButtonForRowAtIndexPath(TableView& /*tableView*/,
                                                                          IndexPath /*indexPath*/) {
        return "删除";
    }
};

// Rows in sections, laid out from the data source and delegate; only the rows on screen have
// cells, and cells that leave the screen wait in a pool by reuse identifier. A tap selects a row;
// a swipe to the left on an editable row with the delete style shows its delete button.
class TableView : public ScrollView {
public:
    explicit TableView(const Rect& frame = {}, TableViewStyle style = TableViewStyle::Plain);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate* delegate);

    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    double sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(double height) { m_sectionHeaderHeight = height; }
    double sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(double height) { m_sectionFooterHeight = height; }
    // Header and footer heights when the delegate does not give them: in the plain style only
    // sections with a title or a view have them.
    double standardHeaderHeight(int section);
    double standardFooterHeight(int section);

    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    const Color& separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const Color& color);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Above the first section and below the last; their heights are their frames'.
    const std::shared_ptr<View>& tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(std::shared_ptr<View> view);
    // Behind the rows, filling the table, not scrolling.
    const std::shared_ptr<View>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);

    // Asks the data source and delegate again; the cells on screen go back to the pool.
    void reloadData();
    // As reloadData then scrollToRowAtIndexPath without animation, asking only for the cells seen
    // at the row.
    void reloadDataShowingRow(IndexPath indexPath, TableViewScrollPosition position);
    // The rows changed in the data source: as reloadData (without row animations); the
    // selection follows its row.
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                TableViewRowAnimation animation);
    void reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation);

    std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfRowsInSection(int section) const;
    // Content coordinates; an empty rectangle for a row that does not exist.
    Rect rectForRowAtIndexPath(IndexPath indexPath) const;
    Rect rectForHeaderInSection(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(Point point) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
    // The cell of a row on screen, or none.
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(IndexPath indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;

    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    // Selects without telling the delegate.
    void selectRowAtIndexPath(IndexPath indexPath, bool animated,
                              TableViewScrollPosition scrollPosition);
    void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
    void scrollToRowAtIndexPath(IndexPath indexPath, TableViewScrollPosition position,
                                bool animated);

    // The delete button of a row on screen (as after a swipe); hidden again by a tap elsewhere.
    void showDeleteConfirmation(IndexPath indexPath);
    void hideDeleteConfirmation();

protected:
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void contentOffsetDidChange() override;
    void contentTapped(Point point) override;
    bool touchBegan(Point point) override;
    void touchMoved(Point point) override;
    void touchEnded(Point point) override;

private:
    struct Section {
        double headerY = 0;
        double headerHeight = 0;
        std::vector<double> rowY; // one more than the rows: the end of the last row
        double footerHeight = 0;
        std::shared_ptr<View> header;
        std::shared_ptr<View> footer;
        bool headerAsked = false;
        bool footerAsked = false;
    };

    void computeLayout();
    void tile();
    void recycle(const std::shared_ptr<TableViewCell>& cell);
    void clearCellsAndHeaders();
    std::shared_ptr<View> sectionView(int section, bool header);
    void placeSupplementary(std::shared_ptr<View>& shown, const std::shared_ptr<View>& view,
                            const Rect& frame);
    void relayout();
    void commitDelete(IndexPath indexPath);
    bool isValid(IndexPath indexPath) const;
    bool canSwipe(IndexPath indexPath);
    double contentEnd() const;

    TableViewStyle m_style;
    DelegateRef<TableViewDataSource> m_dataSource;
    DelegateRef<TableViewDelegate> m_delegate;
    double m_rowHeight = 44;
    double m_sectionHeaderHeight;
    double m_sectionFooterHeight;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    Color m_separatorColor = Color::fromRGB(200, 199, 204);
    bool m_allowsSelection = true;
    std::shared_ptr<View> m_tableHeader;
    std::shared_ptr<View> m_tableFooter;
    std::shared_ptr<View> m_backgroundView;

    bool m_loaded = false;
    bool m_tiling = false;
    bool m_tilingHeld = false; // rows placed later, once scrolled
    std::vector<Section> m_sections;
    std::map<IndexPath, std::shared_ptr<TableViewCell>> m_visible;
    std::map<int, std::shared_ptr<View>> m_shownHeaders;
    std::map<int, std::shared_ptr<View>> m_shownFooters;
    std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> m_pool;
    std::optional<IndexPath> m_selected;
    std::optional<IndexPath> m_deleteRow;
    double m_sectionsEnd = 0;

    // A touch that may turn into a swipe.
    Point m_touchStart;
    bool m_touchDecided = false;
    bool m_swiping = false;
    bool m_swallowTouch = false;
    std::optional<IndexPath> m_swipeRow;
};

} // namespace platform
