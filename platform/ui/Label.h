#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <vector>

namespace platform {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateTail };

// A part of a label's text in its own colour: start and length in UTF-16 units, as the
// platform counts characters.
struct ColoredRange {
    std::size_t start = 0;
    std::size_t length = 0;
    Color color;
};

// Text in one or more lines, centred vertically.
class Label : public View {
public:
    explicit Label(const Rect& frame = {});
    // A label with an object name, in the system font of that size.
    static std::shared_ptr<Label> named(const std::string& name, const Rect& frame, double fontSize,
                                        TextAlignment alignment = TextAlignment::Left);

    const std::string& text() const { return m_text; }
    // Plain text: the coloured ranges go.
    void setText(const std::string& text);
    // Text with parts in colours of their own; the rest in the text colour.
    void setAttributedText(const std::string& text, std::vector<ColoredRange> ranges);
    const std::vector<ColoredRange>& coloredRanges() const { return m_ranges; }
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
    // One line too wide for the label is drawn in a smaller font (down to half) instead of cut.
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    // The font the text is drawn in at the label's present width.
    Font fittedFont() const;

    // The size the text needs within maxSize (width limits wrapping; a height over 0 holds only
    // the whole lines that fit in it).
    Size sizeThatFits(const Size& maxSize) const;
    // The height of the whole text in font, wrapped within width as a label of unlimited lines
    // draws it: what a row or frame that shows every line of it needs.
    static double heightOfText(const std::string& text, const Font& font, double width);
    void sizeToFit();

    std::optional<std::string> displayedText() const override;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    // The colour of the character at index (UTF-16 units): its last range's, else the text's.
    const Color& colorAt(std::size_t index) const;

    std::string m_text;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::blackColor();
    TextAlignment m_alignment = TextAlignment::Left;
    int m_lines = 1;
    LineBreakMode m_lineBreak = LineBreakMode::TruncateTail;
    bool m_adjustsFontSize = false;
    std::vector<ColoredRange> m_ranges;
    Color m_shadowColor;
    Point m_shadowOffset;
};

} // namespace platform
