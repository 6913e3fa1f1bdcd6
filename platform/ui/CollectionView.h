#pragma once

#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class CollectionView;

class CollectionViewDataSource : public DelegateAnchor {
public:
    virtual int numberOfSectionsInCollectionView(CollectionView& /*collectionView*/) { return 1; }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    // A cell for the item, dequeued by a registered reuse identifier; none leaves a gap.
    virtual std::shared_ptr<CollectionViewCell>
    cellForItemAtIndexPath(CollectionView& collectionView, IndexPath indexPath) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                             IndexPath /*indexPath*/) {
        return true;
    }
    virtual void didSelectItemAtIndexPath(CollectionView& /*collectionView*/,
                                          IndexPath /*indexPath*/) {}
    virtual void didDeselectItemAtIndexPath(CollectionView& /*collectionView*/,
                                            IndexPath /*indexPath*/) {}
};

// A delegate that sizes items and spaces sections itself; the defaults are the layout's values.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual Size sizeForItemAtIndexPath(CollectionView& collectionView,
                                        CollectionViewFlowLayout& layout, IndexPath indexPath);
    virtual EdgeInsets insetForSectionAtIndex(CollectionView& collectionView,
                                              CollectionViewFlowLayout& layout, int section);
    virtual double minimumLineSpacingForSectionAtIndex(CollectionView& collectionView,
                                                       CollectionViewFlowLayout& layout,
                                                       int section);
    virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView& collectionView,
                                                            CollectionViewFlowLayout& layout,
                                                            int section);
};

// A grid of items in sections placed by a flow layout, scrolling vertically. Only the items on
// screen have cells; cells come from factories registered by reuse identifier and wait in a
// pool once they leave the screen. A tap selects one item.
class CollectionView : public ScrollView {
public:
    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;

    explicit CollectionView(const Rect& frame = {},
                            std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);
    ~CollectionView() override;

    CollectionViewFlowLayout& collectionViewLayout() const { return *m_layout; }
    // A layout change shows after reloadData.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);
    CollectionViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(CollectionViewDataSource* dataSource) { m_dataSource = dataSource; }
    CollectionViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(CollectionViewDelegate* delegate);

    // Cells for the identifier are made by factory when the pool has none.
    void registerClass(CellFactory factory, const std::string& identifier);
    template <typename Cell> void registerClass(const std::string& identifier) {
        registerClass([] { return std::make_shared<Cell>(); }, identifier);
    }
    // A cell from the pool, or a new one from the identifier's factory (a plain cell when none
    // is registered).
    std::shared_ptr<CollectionViewCell>
    dequeueReusableCellWithReuseIdentifier(const std::string& identifier, IndexPath indexPath);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Asks the data source and delegate again; the cells on screen go back to the pool.
    void reloadData();

    int numberOfSections() const { return int(m_sections.size()); }
    int numberOfItemsInSection(int section) const;
    // Content coordinates; an empty rectangle for an item that does not exist.
    Rect rectForItemAtIndexPath(IndexPath indexPath) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    // The cell of an item on screen, or none.
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(IndexPath indexPath) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;

    std::vector<IndexPath> indexPathsForSelectedItems() const;
    // Without telling the delegate, as on the phone.
    void selectItemAtIndexPath(IndexPath indexPath);
    void deselectItemAtIndexPath(IndexPath indexPath);

protected:
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void contentOffsetDidChange() override;
    void contentTapped(Point point) override;

private:
    void computeLayout();
    void tile();
    void recycle(const std::shared_ptr<CollectionViewCell>& cell);
    bool isValid(IndexPath indexPath) const;
    void setCellSelected(IndexPath indexPath, bool selected);

    std::shared_ptr<CollectionViewFlowLayout> m_layout;
    DelegateRef<CollectionViewDataSource> m_dataSource;
    DelegateRef<CollectionViewDelegate> m_delegate;
    DelegateRef<CollectionViewDelegateFlowLayout> m_flowDelegate;
    bool m_allowsSelection = true;

    bool m_loaded = false;
    bool m_tiling = false;
    double m_laidOutWidth = 0;
    std::vector<std::vector<Rect>> m_sections;
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    std::map<std::string, CellFactory> m_factories;
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> m_pool;
    std::optional<IndexPath> m_selected;
};

} // namespace platform
