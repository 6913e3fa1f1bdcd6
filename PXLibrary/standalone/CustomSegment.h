#pragma once

#include "PXLibrary/standalone/CustomSegmentDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Text buttons side by side with a selection picture that slides to the chosen one. Its buttons
// carry tags 1 to n; a clear overlay (tag 100), hidden unless touches are forbidden, lies above.
class CustomSegment final : public platform::View {
public:
    static constexpr int kOverlayTag = 100;

    explicit CustomSegment(const platform::Rect& frame = {});

    // Builds the buttons from the titles and selects the first.
    void show();
    // Slides the selection to the button and tells the delegate.
    void selectedButtonAction(platform::Button& button);
    // Selects the button at index (0-based) as a touch would; an index without a button does
    // nothing.
    void setSelectedIndex(std::int32_t index);
    std::int32_t selectedIndex() const { return m_selectedIndex; }
    void forbidUserInteraction();
    void enableUserInteraction();

    const std::vector<std::string>& customSegmentItems() const { return m_customSegmentItems; }
    void setCustomSegmentItems(std::vector<std::string> items) {
        m_customSegmentItems = std::move(items);
    }
    const platform::Image& backgroundImage() const { return m_backgroundImage; }
    void setBackgroundImage(const platform::Image& image) { m_backgroundImage = image; }
    const platform::Image& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const platform::Image& image) { m_selectedImage = image; }
    const std::shared_ptr<platform::ImageView>& selectedImageView() const {
        return m_selectedImageView;
    }
    // Held.
    const std::shared_ptr<CustomSegmentDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<CustomSegmentDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

    // The buttons in tag order.
    const std::vector<std::shared_ptr<platform::Button>>& buttons() const { return m_buttons; }

private:
    platform::Rect selectionFrame(int tag) const;
    double itemWidth() const;

    std::vector<std::string> m_customSegmentItems;
    platform::Image m_backgroundImage;
    platform::Image m_selectedImage;
    std::shared_ptr<platform::ImageView> m_selectedImageView;
    std::int32_t m_selectedIndex = 0;
    std::shared_ptr<CustomSegmentDelegate> m_delegate;
    std::vector<std::shared_ptr<platform::Button>> m_buttons;
};
