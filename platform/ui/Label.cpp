/*
 * Measures text and paints it line by line. Both jobs go through layOut, which turns the text,
 * font and width into lines and a line height; drawRect first lets fittedFont choose the size,
 * then centres the block and paints each line in runs of one colour. Setters store a value and ask
 * for a redraw, and nothing laid out is kept, so each draw or measurement starts afresh. The frame
 * stays as it is until sizeToFit is called.
 */
#include "platform/ui/Label.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/TextLayout.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QFontMetricsF>

#include <cmath>

namespace platform {
namespace {
struct LaidOut {
    QStringList lines;
    double lineHeight;
};

LaidOut layOut(const std::string& text, const Font& font, double width, int maxLines,
               LineBreakMode mode) {
    const QFont qfont = detail::toQFont(font);
    // A limit of one line never wraps, and Clip does not wrap at any limit. WordWrap and CharWrap
    // ask for the same wrapping here.
    const bool wrap =
        maxLines != 1 && (mode == LineBreakMode::WordWrap || mode == LineBreakMode::CharWrap ||
                          mode == LineBreakMode::TruncateTail);
    const bool elide = mode == LineBreakMode::TruncateTail;
    return {detail::wrapText(detail::qs(text), qfont, width, maxLines, wrap, elide),
            QFontMetricsF(qfont).lineSpacing()};
}
} // namespace

std::shared_ptr<Label> Label::named(const std::string& name, const Rect& frame, double fontSize,
                                    TextAlignment alignment) {
    auto label = std::make_shared<Label>(frame);
    label->setName(name);
    label->setFont(Font::systemFont(fontSize));
    label->setTextAlignment(alignment);
    return label;
}

Label::Label(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(const std::string& text) {
    m_text = text;
    // Ranges count positions in the old text and would colour the wrong characters of the new one.
    m_ranges.clear();
    setNeedsDisplay();
}

void Label::setAttributedText(const std::string& text, std::vector<ColoredRange> ranges) {
    m_text = text;
    m_ranges = std::move(ranges);
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

const Color& Label::colorAt(std::size_t index) const {
    // Searched from the back so that a later range wins. With red on 0 to 4 and then blue on 2 to
    // 3, index 3 is blue and index 4 is red.
    for (auto it = m_ranges.rbegin(); it != m_ranges.rend(); ++it)
        if (index >= it->start && index < it->start + it->length)
            return it->color;
    return m_textColor;
}

Font Label::fittedFont() const {
    const double width = bounds().width;
    // Shrinking applies to single-line labels only; the width check also covers a label that has
    // no frame yet.
    if (!m_adjustsFontSize || m_lines != 1 || m_text.empty() || width <= 0)
        return m_font;
    const double needed =
        QFontMetricsF(detail::toQFont(m_font)).horizontalAdvance(detail::qs(m_text));
    if (needed <= width)
        return m_font;
    // Half-point steps down until the line fits, or half the size.
    const double smallest = m_font.pointSize() / 2;
    // The first guess scales the size in proportion and rounds down to a half point: 17 points
    // needing 130 in a width of 100 gives 13.08, so 13. The loop is still needed because text
    // width does not shrink exactly with size. If 250 were needed, the guess of 6.5 is below half,
    // the loop is skipped and the result is 8.5.
    double size = std::floor(m_font.pointSize() * width / needed * 2) / 2;
    for (; size > smallest; size -= 0.5)
        if (QFontMetricsF(detail::toQFont(m_font.withSize(size)))
                .horizontalAdvance(detail::qs(m_text)) <= width)
            break;
    return m_font.withSize(std::max(size, smallest));
}

void Label::setFont(const Font& font) {
    m_font = font;
    setNeedsDisplay();
}

void Label::setTextColor(const Color& color) {
    m_textColor = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    m_alignment = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // A negative count becomes 0, which means no limit.
    m_lines = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    m_lineBreak = mode;
    setNeedsDisplay();
}

void Label::setShadow(const Color& color, Point offset) {
    m_shadowColor = color;
    m_shadowOffset = offset;
    setNeedsDisplay();
}

Size Label::sizeThatFits(const Size& maxSize) const {
    if (m_text.empty())
        return {0, 0};
    // A single line is laid out without a width and capped further down. Measuring uses m_font,
    // not the fitted font, and WordWrap whatever the label's own mode, so no ellipsis is counted.
    const double width = m_lines == 1 ? 0 : maxSize.width;
    LaidOut l = layOut(m_text, m_font, width, m_lines, LineBreakMode::WordWrap);
    // A height asked for holds only the whole lines that fit in it.
    if (maxSize.height > 0 && l.lineHeight > 0) {
        // A height of 50 with lines of 20 keeps two lines and returns 40. A height of 10 keeps
        // none, and the size is zero.
        const auto fit = static_cast<qsizetype>(std::floor(maxSize.height / l.lineHeight));
        if (fit < l.lines.size())
            l.lines = l.lines.mid(0, fit);
    }
    const QFontMetricsF fm(detail::toQFont(m_font));
    double w = 0;
    for (const QString& line : l.lines)
        w = std::max(w, fm.horizontalAdvance(line));
    if (maxSize.width > 0)
        w = std::min(w, maxSize.width);
    // Rounded up so that a frame of this size is not a fraction too small for the text.
    return {std::ceil(w), std::ceil(l.lineHeight * double(l.lines.size()))};
}

double Label::heightOfText(const std::string& text, const Font& font, double width) {
    if (text.empty())
        return 0;
    const LaidOut l = layOut(text, font, width, 0, LineBreakMode::WordWrap);
    return std::ceil(l.lineHeight * double(l.lines.size()));
}

void Label::sizeToFit() {
    // A single line may grow beyond the present width, while several lines wrap within it and may
    // leave the label narrower. The height is unlimited and the origin stays.
    const Size s = sizeThatFits({m_lines == 1 ? 0 : frame().width, 0});
    Rect f = frame();
    setFrame({f.x, f.y, s.width, s.height});
}

std::optional<std::string> Label::displayedText() const {
    return m_text;
}

void Label::drawRect(GraphicsContext& context, const Rect&) {
    if (m_text.empty())
        return;
    const Rect b = bounds();
    const Font font = fittedFont();
    const LaidOut l = layOut(m_text, font, b.width, m_lines, m_lineBreak);
    QPainter* painter = detail::GraphicsContextAccess::painter(context);
    const QFont qfont = detail::toQFont(font);
    const QString whole = detail::qs(m_text);
    // Where the search for the next line begins. If two lines both read "ab", the second is found
    // after the first and gets the colours of its own place.
    qsizetype cursor = 0;
    const QFontMetricsF fm(qfont);
    const double total = l.lineHeight * double(l.lines.size());
    // Two lines of 20 in a height of 60 start at 10. Text taller than the label starts at the top
    // instead, so its first lines stay visible.
    double y = (b.height - total) / 2;
    if (total > b.height)
        y = 0;
    painter->save();
    painter->setFont(qfont);
    for (const QString& line : l.lines) {
        const double w = fm.horizontalAdvance(line);
        double x = 0;
        if (m_alignment == TextAlignment::Center)
            x = (b.width - w) / 2;
        else if (m_alignment == TextAlignment::Right)
            x = b.width - w;
        // drawText places text by its baseline, so the ascent is added to the top of the line.
        const QPointF base(x, y + fm.ascent());
        // The shadow is painted first so that the text lies over it; a clear colour means no
        // shadow.
        if (!m_shadowColor.isClear()) {
            painter->setPen(detail::toQColor(m_shadowColor));
            painter->drawText(base + QPointF(m_shadowOffset.x, m_shadowOffset.y), line);
        }
        // Each character in the colour of its range, where the line is a piece of the text as
        // it stands (an elided line is drawn plain).
        const qsizetype start = m_ranges.empty() ? -1 : whole.indexOf(line, cursor);
        if (start < 0) {
            painter->setPen(detail::toQColor(m_textColor));
            painter->drawText(base, line);
        } else {
            cursor = start + line.size();
            qsizetype from = 0;
            // Neighbours of equal colour are drawn together. If only "bc" in "abcd" is red, the
            // runs are "a", "bc" and "d", and each starts at the measured width of the text before
            // it.
            while (from < line.size()) {
                const Color& color = colorAt(static_cast<std::size_t>(start + from));
                qsizetype to = from + 1;
                while (to < line.size() && colorAt(static_cast<std::size_t>(start + to)) == color)
                    ++to;
                painter->setPen(detail::toQColor(color));
                painter->drawText(base + QPointF(fm.horizontalAdvance(line.left(from)), 0),
                                  line.mid(from, to - from));
                from = to;
            }
        }
        y += l.lineHeight;
    }
    painter->restore();
}

} // namespace platform
