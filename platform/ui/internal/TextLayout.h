#pragma once

// Wraps text into lines the way labels draw it; inside platform/ui only.

#include <QFont>
#include <QStringList>

namespace platform::detail {

// Lines of text within width; at most maxLines (0: no limit), the last one elided when cut.
// wrap false: one line per paragraph, elided at width when elide is set.
QStringList wrapText(const QString& text, const QFont& font, double width, int maxLines, bool wrap,
                     bool elide);

} // namespace platform::detail
