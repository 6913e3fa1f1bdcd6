/*
 * Stacks up to three layers in a cell: background, selected background and content view.
 * Selecting, highlighting and preparing for reuse set flags and then call
 * updateSelectedBackground, which alone decides whether the selected background is in the view
 * tree.
 */
#include "platform/ui/CollectionViewCell.h"

namespace platform {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : View(frame), m_contentView(std::make_shared<View>(Rect{0, 0, frame.width, frame.height})) {
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(m_contentView);
}

void CollectionViewCell::placeBackground(const std::shared_ptr<View>& view, std::size_t index) {
    view->setFrame(bounds());
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    insertSubview(view, index);
}

// The new view goes in at index 0 and pushes a selected background already there up to 1, so the
// order holds. Null just removes the old one.
void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView)
        placeBackground(m_backgroundView, 0);
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (m_selectedBackground)
        m_selectedBackground->removeFromSuperview();
    m_selectedBackground = std::move(view);
    updateSelectedBackground();
}

void CollectionViewCell::setSelected(bool selected) {
    m_selected = selected;
    updateSelectedBackground();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    updateSelectedBackground();
}

void CollectionViewCell::updateSelectedBackground() {
    if (!m_selectedBackground)
        return;
    if (!m_selected && !m_highlighted) {
        m_selectedBackground->removeFromSuperview();
        return;
    }
    // Already in place, for instance when a highlighted cell becomes selected; inserting it again
    // is not needed.
    if (m_selectedBackground->superview() == this)
        return;
    // Above the background, below the content.
    placeBackground(m_selectedBackground, m_backgroundView ? 1 : 0);
}

// An override should call this one, or the cell may come back still highlighted.
void CollectionViewCell::prepareForReuse() {
    m_selected = false;
    m_highlighted = false;
    updateSelectedBackground();
}

} // namespace platform
