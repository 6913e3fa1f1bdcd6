/*
 * Breaks text into the lines to draw: newlines split it into paragraphs, and QTextLayout wraps
 * them to the width unless wrapping is off or there is no width. Past maxLines (0 for no limit)
 * the rest is dropped, and elide marks that with an ellipsis.
 */
#include "platform/ui/internal/TextLayout.h"

#include <QFontMetricsF>
#include <QTextLayout>

namespace platform::detail {

QStringList wrapText(const QString& text, const QFont& font, double width, int maxLines, bool wrap,
                     bool elide) {
    const QFontMetricsF fm(font);
    QStringList lines;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    bool cut = false;
    for (const QString& paragraph : paragraphs) {
        if (maxLines > 0 && lines.size() >= maxLines) {
            cut = true;
            break;
        }
        if (!wrap || width <= 0) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            // A line made past the limit proves that there is more text: with maxLines 2 the third
            // line is not stored but sets cut.
            if (maxLines > 0 && lines.size() >= maxLines) {
                cut = true;
                break;
            }
            lines << paragraph.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        if (paragraph.isEmpty() && layout.lineCount() == 0)
            lines << QString();
    }
    if (elide && width > 0 && !lines.isEmpty()) {
        if (!wrap)
            for (QString& line : lines)
                line = fm.elidedText(line, Qt::ElideRight, width);
        QString& last = lines.last();
        // Dropped text needs an ellipsis even when the last kept line fits, so characters go from
        // its end until both fit; a very narrow width leaves the ellipsis alone.
        if (cut) {
            const QString ellipsis(QChar(0x2026));
            while (!last.isEmpty() && fm.horizontalAdvance(last + ellipsis) > width)
                last.chop(1);
            last += ellipsis;
        } else {
            last = fm.elidedText(last, Qt::ElideRight, width);
        }
    }
    return lines;
}

} // namespace platform::detail
