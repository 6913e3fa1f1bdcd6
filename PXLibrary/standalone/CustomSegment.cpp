/*
 * Builds a row of equal buttons over a background picture and slides a second picture beneath the
 * chosen one. The titles, pictures and frame must be set before show, which reads them once.
 * Touches and setSelectedIndex both end in selectedButtonAction, which recolours the buttons,
 * moves the picture and tells the delegate. A button's tag, its index plus 1, carries the choice.
 */
#include "PXLibrary/standalone/CustomSegment.h"

#include "platform/ui/Font.h"

CustomSegment::CustomSegment(const platform::Rect& frame) : platform::View(frame) {
    setBackgroundColor(platform::Color::clearColor());
}

double CustomSegment::itemWidth() const {
    return m_customSegmentItems.empty()
               ? 0
               : bounds().width / static_cast<double>(m_customSegmentItems.size());
}

// With three items in a width of 300, tag 2 gives x = 102 and a width of 96, which leaves 2 free
// on both sides of the button's third.
platform::Rect CustomSegment::selectionFrame(int tag) const {
    const double w = itemWidth();
    return {w * (tag - 1) + 2, 3, w - 4, bounds().height - 6};
}

void CustomSegment::show() {
    const platform::Rect b = bounds();
    // Walks a copy, because removing a view changes the parent's own list.
    for (auto& view : std::vector<std::shared_ptr<platform::View>>(subviews()))
        view->removeFromSuperview();
    m_buttons.clear();

    auto background =
        std::make_shared<platform::ImageView>(platform::Rect{0, 0, b.width, b.height});
    background->setImage(m_backgroundImage);
    addSubview(background);

    const double w = itemWidth();
    for (std::size_t i = 0; i < m_customSegmentItems.size(); ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{w * static_cast<double>(i), 0, w, b.height});
        button->setTitle(m_customSegmentItems[i]);
        button->setTitleFont(platform::Font::boldSystemFont(14));
        button->setTitleColor(platform::Color::darkGrayColor(), platform::StateNormal);
        button->setTitleColor(platform::Color::darkGrayColor(), platform::StateHighlighted);
        button->setTag(static_cast<int>(i) + 1);
        // The action holds a plain pointer; a shared one stored in the button itself would keep
        // the button alive for good.
        platform::Button* raw = button.get();
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, raw] { selectedButtonAction(*raw); });
        addSubview(button);
        m_buttons.push_back(button);
    }

    m_selectedImageView = std::make_shared<platform::ImageView>(selectionFrame(1));
    m_selectedImageView->setImage(m_selectedImage.stretchableImage(30, 15));
    m_selectedImageView->setName("selectedImageView");
    // Above the background but below the buttons, so the titles stay readable over it.
    insertSubviewAbove(m_selectedImageView, background.get());

    if (!m_buttons.empty()) {
        m_buttons.front()->setTitleColor(platform::Color::whiteColor(), platform::StateNormal);
        // The chosen button takes no touches, so tapping it again does not repeat the selection.
        // The delegate is not told of this first one.
        m_buttons.front()->setUserInteractionEnabled(false);
    } else {
        m_selectedImageView->setHidden(true);
    }
    m_selectedIndex = 0;

    auto overlay = std::make_shared<platform::View>(b);
    overlay->setTag(kOverlayTag);
    overlay->setHidden(true);
    overlay->addTapHandler([] {}); // takes every touch while shown
    addSubview(overlay);
}

void CustomSegment::selectedButtonAction(platform::Button& button) {
    const int tag = button.tag();
    if (tag < 1 || tag > static_cast<int>(m_buttons.size()) || !m_selectedImageView)
        return;
    m_selectedImageView->setHidden(false);
    for (const auto& other : m_buttons) {
        if (other.get() == &button)
            continue;
        other->setTitleColor(platform::Color::darkGrayColor(), platform::StateNormal);
        other->setUserInteractionEnabled(true);
    }
    const platform::Rect target = selectionFrame(tag);
    platform::ImageView* selection = m_selectedImageView.get();
    platform::AnimationOptions linear;
    linear.curve = platform::AnimationCurve::Linear;
    platform::View::animate(
        0.2, [selection, target] { selection->setFrame(target); }, {}, linear);
    button.setTitleColor(platform::Color::whiteColor(), platform::StateNormal);
    button.setUserInteractionEnabled(false);
    // Stored before the delegate is told, so a delegate that asks for selectedIndex gets the new
    // one.
    m_selectedIndex = tag - 1;
    if (m_delegate)
        m_delegate->didSelectedSegmentAtIndex(m_selectedIndex);
}

void CustomSegment::setSelectedIndex(std::int32_t index) {
    // Before show there are no buttons, so any index is refused.
    if (index < 0 || index >= static_cast<std::int32_t>(m_buttons.size()))
        return;
    // Called directly, so choosing the current index again still tells the delegate, although the
    // button itself takes no touches.
    selectedButtonAction(*m_buttons[static_cast<std::size_t>(index)]);
}

void CustomSegment::forbidUserInteraction() {
    // The overlay exists only after show, and another show replaces it with a hidden one.
    if (auto overlay = subviewWithTag(kOverlayTag))
        overlay->setHidden(false);
}

void CustomSegment::enableUserInteraction() {
    if (auto overlay = subviewWithTag(kOverlayTag))
        overlay->setHidden(true);
}
