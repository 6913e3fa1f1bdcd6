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
    setNeedsDisplay();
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
    const double width = m_lines == 1 ? 0 : maxSize.width;
    const LaidOut l = layOut(m_text, m_font, width, m_lines, LineBreakMode::WordWrap);
    const QFontMetricsF fm(detail::toQFont(m_font));
    double w = 0;
    for (const QString& line : l.lines)
        w = std::max(w, fm.horizontalAdvance(line));
    if (maxSize.width > 0)
        w = std::min(w, maxSize.width);
    return {std::ceil(w), std::ceil(l.lineHeight * double(l.lines.size()))};
}

void Label::sizeToFit() {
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
    const LaidOut l = layOut(m_text, m_font, b.width, m_lines, m_lineBreak);
    QPainter* painter = detail::GraphicsContextAccess::painter(context);
    const QFont qfont = detail::toQFont(m_font);
    const QFontMetricsF fm(qfont);
    const double total = l.lineHeight * double(l.lines.size());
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
        const QPointF base(x, y + fm.ascent());
        if (!m_shadowColor.isClear()) {
            painter->setPen(detail::toQColor(m_shadowColor));
            painter->drawText(base + QPointF(m_shadowOffset.x, m_shadowOffset.y), line);
        }
        painter->setPen(detail::toQColor(m_textColor));
        painter->drawText(base, line);
        y += l.lineHeight;
    }
    painter->restore();
}

} // namespace platform
