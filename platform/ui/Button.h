/*
 * Declares a button whose title, title colour, image and background are kept in separate tables
 * keyed by control state, while one font, one alignment and three sets of insets serve the whole
 * button. Callers fill the tables through setters whose state defaults to the normal one. The
 * ForState getters ask about a given state, the current ones about what shows now.
 */
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

#include <cstdint>
#include <map>
#include <optional>

namespace platform {

enum class ContentAlignment { Center, Left, Right };

// A button with a title, an image and a background picture per state.
class Button : public Control {
public:
    explicit Button(const Rect& frame = {});
    // The system kind: a blue title and no background.
    static std::shared_ptr<Button> systemButton(const Rect& frame = {});

    void setTitle(const std::string& title, unsigned state = StateNormal);
    void setTitleColor(const Color& color, unsigned state = StateNormal);
    void setImage(const Image& image, unsigned state = StateNormal);
    void setBackgroundImage(const Image& image, unsigned state = StateNormal);
    // The optional tells a state without a title from one whose title is an empty string.
    std::optional<std::string> titleForState(unsigned state) const;
    Image imageForState(unsigned state) const;
    Image backgroundImageForState(unsigned state) const;
    // Counts the background pictures given for the state (as ImageView::imageSerial).
    std::uint64_t backgroundImageSerial(unsigned state) const;

    // What the button shows now.
    std::string currentTitle() const;
    Color currentTitleColor() const;
    Image currentImage() const;
    Image currentBackgroundImage() const;

    // The reference is to the button's own member, so it must not outlive the button.
    const Font& titleFont() const { return m_font; }
    void setTitleFont(const Font& font);
    void setContentEdgeInsets(const EdgeInsets& insets);
    void setTitleEdgeInsets(const EdgeInsets& insets);
    void setImageEdgeInsets(const EdgeInsets& insets);
    void setContentHorizontalAlignment(ContentAlignment alignment);
    // Only stores the flag and asks for no redraw, as does the setter for the image adjustment
    // below.
    void setShowsTouchWhenHighlighted(bool shows) { m_showsTouch = shows; }
    bool showsTouchWhenHighlighted() const { return m_showsTouch; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsImage = adjusts; }

    std::optional<std::string> displayedText() const override;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    // A template because the tables hold different value types under the same kind of key.
    template <typename T>
    static const T* lookUp(const std::map<unsigned, T>& table, unsigned state);

    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, Color> m_titleColors;
    std::map<unsigned, Image> m_images;
    std::map<unsigned, Image> m_backgrounds;
    // Keyed by state like m_backgrounds, so each state has a counter of its own.
    std::map<unsigned, std::uint64_t> m_backgroundSerials;
    Font m_font = Font::systemFont(15);
    EdgeInsets m_contentInsets;
    EdgeInsets m_titleInsets;
    EdgeInsets m_imageInsets;
    ContentAlignment m_alignment = ContentAlignment::Center;
    bool m_showsTouch = false;
    bool m_adjustsImage = true;
};

} // namespace platform
