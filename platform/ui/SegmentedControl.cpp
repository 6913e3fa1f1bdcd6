/*
 * Builds a row of buttons that behaves as one choice control. Inserting or removing a segment
 * changes m_segments and corrects m_selected, then lays out and restyles the whole row, so
 * position and look are derived afresh from those two members. A tap travels from the button's
 * action to segmentTapped, which finds the segment's present index, updates the selection and
 * sends ValueChanged. Selecting from code only restyles.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>

namespace platform {

// Without a positive width the whole size is made up, the given height included: three items give
// 180 by 29.
SegmentedControl::SegmentedControl(const std::vector<std::string>& items, const Rect& frame)
    : Control(frame.width > 0 ? frame : Rect{frame.x, frame.y, 60.0 * double(items.size()), 29}) {
    setCornerRadius(4);
    for (const auto& item : items)
        insertSegmentWithTitle(item, numberOfSegments());
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index, bool) {
    // Out-of-range positions are pulled in instead of refused: -1 inserts at the front, a too
    // large index appends.
    index = std::clamp(index, 0, numberOfSegments());
    auto segment = std::make_shared<Button>();
    segment->setTitle(title);
    segment->setTitleFont(Font::systemFont(13));
    // The action holds a plain pointer because a shared one, kept inside the button's own action,
    // would stop the button from ever being freed.
    const Button* raw = segment.get();
    segment->addAction(ControlEvent::TouchUpInside, [raw] {
        // The control is the segment's superview while the segment belongs to it.
        if (auto* self = dynamic_cast<SegmentedControl*>(raw->superview()))
            self->segmentTapped(raw);
    });
    m_segments.insert(m_segments.begin() + index, segment);
    // The selection stays with its segment: with 1 selected, inserting at 1 makes it 2. An empty
    // selection is -1, below every index, so it does not move.
    if (m_selected >= index)
        ++m_selected;
    addSubview(segment);
    layoutSubviews();
    restyle();
}

void SegmentedControl::removeSegmentAtIndex(int index, bool) {
    if (index < 0 || index >= numberOfSegments())
        return;
    // The view is detached while m_segments still holds it; erasing first would shift another
    // segment into this index.
    m_segments[std::size_t(index)]->removeFromSuperview();
    m_segments.erase(m_segments.begin() + index);
    // Removing the selected segment leaves none selected instead of passing the selection to a
    // neighbour; one further right moves down by one.
    if (m_selected == index)
        m_selected = noSegment;
    else if (m_selected > index)
        --m_selected;
    layoutSubviews();
    restyle();
}

void SegmentedControl::removeAllSegments() {
    // Goes from the end, so the remaining indexes stay put and the selection is dropped when its
    // own segment goes.
    while (!m_segments.empty())
        removeSegmentAtIndex(numberOfSegments() - 1);
}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments())
        return {};
    return m_segments[std::size_t(index)]->titleForState(StateNormal).value_or("");
}

void SegmentedControl::setTitle(const std::string& title, int forSegmentAtIndex) {
    if (forSegmentAtIndex >= 0 && forSegmentAtIndex < numberOfSegments())
        m_segments[std::size_t(forSegmentAtIndex)]->setTitle(title);
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    m_selected = index >= 0 && index < numberOfSegments() ? index : noSegment;
    restyle();
}

void SegmentedControl::setTintColor(const Color& color) {
    m_tint = color;
    restyle();
}

void SegmentedControl::segmentTapped(const Button* segment) {
    // The index is looked up at tap time because insertions and removals move segments after their
    // action was made.
    auto it = std::find_if(m_segments.begin(), m_segments.end(),
                           [segment](const auto& s) { return s.get() == segment; });
    if (it == m_segments.end() || !isEnabled())
        return;
    // A ValueChanged handler may drop the last outside reference to the control; this one keeps it
    // alive until the method returns.
    auto keep = weak_from_this().lock();
    m_selected = m_momentary ? noSegment : int(it - m_segments.begin());
    restyle();
    sendActions(ControlEvent::ValueChanged);
}

void SegmentedControl::restyle() {
    setBorder(1, m_tint);
    for (int i = 0; i < numberOfSegments(); ++i) {
        auto& segment = m_segments[std::size_t(i)];
        const bool selected = i == m_selected;
        segment->setBackgroundColor(selected ? m_tint : Color::clearColor());
        segment->setTitleColor(selected ? Color::whiteColor() : m_tint);
        segment->setTitleColor(selected ? Color::whiteColor() : m_tint.withAlpha(0.5),
                               StateHighlighted);
        // Each segment but the first gets a thin border, which divides it from its neighbour.
        segment->setBorder(i > 0 ? 0.5 : 0, m_tint);
        // The buttons follow the control's enabled state, which is why stateDidChange has to come
        // through here.
        segment->setEnabled(isEnabled());
    }
    setAlpha(isEnabled() ? 1 : 0.5);
}

void SegmentedControl::layoutSubviews() {
    const Rect b = bounds();
    // Equal shares of the width: 180 points and three segments put them at 0, 60 and 120. The
    // check for an empty row avoids dividing by zero.
    const double width = m_segments.empty() ? 0 : b.width / double(m_segments.size());
    for (std::size_t i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setFrame({width * double(i), 0, width, b.height});
}

void SegmentedControl::stateDidChange() {
    restyle();
    Control::stateDidChange();
}

} // namespace platform
