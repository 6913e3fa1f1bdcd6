#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

namespace platform {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateTail };

// Text in one or more lines, centred vertically.
class Label : public View {
public:
    explicit Label(const Rect& frame = {});
    // A label with an object name, in the system font of that size.
    static std::shared_ptr<Label> named(const std::string& name, const Rect& frame, double fontSize,
                                        TextAlignment alignment = TextAlignment::Left);

    const std::string& text() const { return m_text; }
    void setText(const std::string& text);
    const Font& font() const { return m_font; }
    void setFont(const Font& font);
    const Color& textColor() const { return m_textColor; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return m_lineBreak; }
    void setLineBreakMode(LineBreakMode mode);
    void setShadow(const Color& color, Point offset);

    // The size the text needs within maxSize (width limits wrapping).
    Size sizeThatFits(const Size& maxSize) const;
    void sizeToFit();

    std::optional<std::string> displayedText() const override;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    std::string m_text;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_lines = 1;
    LineBreakMode m_lineBreak = LineBreakMode::TruncateTail;
    Color m_shadowColor;
    Point m_shadowOffset;
};

} // namespace platform
