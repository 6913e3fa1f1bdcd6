#pragma once

// Qt-side helpers shared by the text field and the text view; inside platform/ui only.

#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

#include <QPalette>
#include <QWidget>

namespace platform::detail {

// An editor widget drawn over its view: transparent, frameless, in the view's colours.
void styleEditor(QWidget& editor, const Color& textColor);
Qt::Alignment toQtAlignment(TextAlignment alignment);

} // namespace platform::detail
