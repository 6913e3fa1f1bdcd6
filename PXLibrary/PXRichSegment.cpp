/*
 * Runs a strip of buttons of which one at a time is selected. The buttons come either from a
 * layout (awakeFromNib) or from the configured titles and pictures (show), and both paths register
 * them through takeButton and finish with the overlay. Touches and setSelectedIndex meet in
 * selectedButtonAction, which updates the buttons, the stored index and the delegate. Tags link a
 * button to its index: the tag is the index plus one.
 */
#include "PXLibrary/PXRichSegment.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

PXRichSegment::PXRichSegment(const platform::Rect& frame) : platform::View(frame) {}

void PXRichSegment::awakeFromNib() {
    m_buttons.clear();
    for (const auto& view : subviews()) {
        if (auto button = std::dynamic_pointer_cast<platform::Button>(view))
            takeButton(button);
    }
    addOverlay();
}

void PXRichSegment::show() {
    const platform::Rect bounds = this->bounds();
    // Added before the buttons so that it lies beneath them.
    auto background =
        std::make_shared<platform::ImageView>(platform::Rect{0, 0, bounds.width, bounds.height});
    background->setImage(m_backgroundImage);
    addSubview(background);

    m_buttons.clear();
    // The longer list decides the count, so a button may lack a title or a picture name of its
    // own. Three buttons in a width of 300 are each 100 wide and start at 0, 100 and 200; an empty
    // strip skips the division.
    const std::size_t count = std::max(m_richSegmentItems.size(), m_normalItemImages.size());
    const double width = count ? bounds.width / static_cast<double>(count) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto button = std::make_shared<platform::Button>(
            platform::Rect{width * static_cast<double>(i), 0, width, bounds.height});
        button->setTag(static_cast<int>(i) + 1);
        button->setShowsTouchWhenHighlighted(m_showsTouchWhenHighlighted);
        button->setTitleFont(platform::Font::boldSystemFont(14));
        button->setTitleColor(platform::Color::whiteColor());
        if (i < m_richSegmentItems.size())
            button->setTitle(m_richSegmentItems[i]);
        // The default pair serves buttons beyond the end of the normal picture list.
        std::string normal = "icon_default_blue.png";
        std::string selected = "icon_default_red.png";
        if (i < m_normalItemImages.size()) {
            normal = m_normalItemImages[i];
            selected = i < m_selectedItemImages.size() ? m_selectedItemImages[i] : std::string();
        }
        button->setImage(platform::Image::named(normal));
        const platform::Image selectedImage = platform::Image::named(selected);
        button->setImage(selectedImage, platform::StateSelected);
        button->setImage(selectedImage, platform::StateHighlighted);
        addSubview(button);
        takeButton(button);
    }

    // Selected directly and not through selectedButtonAction, so the delegate is not told of this
    // initial choice.
    if (auto first = buttonWithTag(1)) {
        first->setSelected(true);
        if (!m_enableRepeatTouch)
            first->setUserInteractionEnabled(false);
    }
    m_selectedIndex = 0;
    addOverlay();
}

void PXRichSegment::selectedButtonAction(platform::Button& button) {
    for (const auto& other : m_buttons) {
        if (other.get() == &button)
            continue;
        other->setSelected(false);
        // Undoes the touch block that an earlier selection may have left on the button.
        other->setUserInteractionEnabled(true);
    }
    button.setSelected(true);
    // Unless repeats are enabled, the selected button stops taking touches, so a second tap on it
    // reports nothing.
    if (!m_enableRepeatTouch)
        button.setUserInteractionEnabled(false);
    m_selectedIndex = static_cast<std::uint32_t>(button.tag() - 1);
    if (m_delegate)
        m_delegate->didSelectedAtIndex(*this, m_selectedIndex);
}

void PXRichSegment::setSelectedIndex(std::uint32_t index) {
    if (index >= m_buttons.size())
        return;
    // This skips the touch block, so choosing the index that is already selected tells the
    // delegate again.
    if (auto button = buttonWithTag(static_cast<int>(index) + 1))
        selectedButtonAction(*button);
}

void PXRichSegment::forbidUserInteraction() {
    if (auto overlay = subviewWithTag(kOverlayTag))
        overlay->setHidden(false);
}

void PXRichSegment::enableUserInteraction() {
    if (auto overlay = subviewWithTag(kOverlayTag))
        overlay->setHidden(true);
}

void PXRichSegment::takeButton(const std::shared_ptr<platform::Button>& button) {
    m_buttons.push_back(button);
    // The action captures a plain pointer, because a shared one stored in the button's own action
    // would keep the button alive forever.
    platform::Button* raw = button.get();
    button->addAction(platform::ControlEvent::TouchUpInside,
                      [this, raw] { selectedButtonAction(*raw); });
}

// Must be added last, since it has to lie above the buttons to catch their touches.
void PXRichSegment::addOverlay() {
    auto overlay = std::make_shared<platform::View>(bounds());
    overlay->setTag(kOverlayTag);
    overlay->setHidden(true);
    overlay->addTapHandler([] {}); // takes every touch while shown
    addSubview(overlay);
}

std::shared_ptr<platform::Button> PXRichSegment::buttonWithTag(int tag) const {
    for (const auto& button : m_buttons) {
        if (button->tag() == tag)
            return button;
    }
    return nullptr;
}
