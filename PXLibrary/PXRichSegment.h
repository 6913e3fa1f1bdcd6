#pragma once

#include "PXLibrary/PXRichSegmentDelegate.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A strip of picture buttons in place of the platform tab bar. Its buttons carry tags 1 to n; a
// clear overlay (tag 100), hidden unless touches are forbidden, lies above them.
class PXRichSegment final : public platform::View {
public:
    static constexpr int kOverlayTag = 100;

    explicit PXRichSegment(const platform::Rect& frame = {});

    // A strip from a layout: takes its button subviews in order, then adds the overlay. Selects
    // nothing.
    void awakeFromNib();
    // Builds a strip in code from the background, the titles and the pictures; selects the first.
    void show();

    // Selects the button and tells the delegate.
    void selectedButtonAction(platform::Button& button);
    // Selects the button at index (0-based) as a touch would; an index without a button does
    // nothing.
    void setSelectedIndex(std::uint32_t index);
    std::uint32_t selectedIndex() const { return m_selectedIndex; }

    void forbidUserInteraction();
    void enableUserInteraction();

    // Not retained: the delegate outlives the strip or clears itself.
    PXRichSegmentDelegate* delegate() const { return m_delegate; }
    void setDelegate(PXRichSegmentDelegate* delegate) { m_delegate = delegate; }
    const platform::Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const platform::Image& image) { m_backgroundImage = image; }
    // Titles of a strip built in code.
    const std::vector<std::string>& richSegmentItems() const { return m_richSegmentItems; }
    void setRichSegmentItems(std::vector<std::string> items) {
        m_richSegmentItems = std::move(items);
    }
    const std::vector<std::string>& normalItemImages() const { return m_normalItemImages; }
    void setNormalItemImages(std::vector<std::string> names) {
        m_normalItemImages = std::move(names);
    }
    const std::vector<std::string>& selectedItemImages() const { return m_selectedItemImages; }
    void setSelectedItemImages(std::vector<std::string> names) {
        m_selectedItemImages = std::move(names);
    }
    bool showsTouchWhenHighlighted() const { return m_showsTouchWhenHighlighted; }
    void setShowsTouchWhenHighlighted(bool shows) { m_showsTouchWhenHighlighted = shows; }
    bool enableRepeatTouch() const { return m_enableRepeatTouch; }
    void setEnableRepeatTouch(bool enable) { m_enableRepeatTouch = enable; }

    // The buttons in tag order.
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return m_buttons; }

private:
    void takeButton(const std::shared_ptr<platform::Button>& button);
    void addOverlay();
    std::shared_ptr<platform::Button> buttonWithTag(int tag) const;

    PXRichSegmentDelegate* m_delegate = nullptr;
    platform::Image m_backgroundImage;
    std::vector<std::string> m_richSegmentItems;
    std::vector<std::string> m_normalItemImages;
    std::vector<std::string> m_selectedItemImages;
    bool m_showsTouchWhenHighlighted = false;
    bool m_enableRepeatTouch = false;
    std::uint32_t m_selectedIndex = 0;
    std::vector<std::shared_ptr<platform::Button>> m_buttons;
};
