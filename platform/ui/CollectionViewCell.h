#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

// An item of a collection view: a content view for the item's own subviews, an optional
// background, and a selected background shown while selected or highlighted.
class CollectionViewCell : public View {
public:
    explicit CollectionViewCell(const Rect& frame = {});

    // Set by the collection view that made the cell for a registered identifier.
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    const std::shared_ptr<View>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return m_selectedBackground; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // Before a collection view hands the cell out again from its reuse pool.
    virtual void prepareForReuse();

private:
    friend class CollectionView;
    void placeBackground(const std::shared_ptr<View>& view, std::size_t index);
    void updateSelectedBackground();

    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<View> m_backgroundView;
    std::shared_ptr<View> m_selectedBackground;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform
