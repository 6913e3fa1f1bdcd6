/*
 * Gives Qt text editors a see-through look in the platform's colours and translates text
 * alignments to Qt's.
 */
#include "platform/ui/internal/TextEditing.h"

#include "platform/ui/internal/QtBridge.h"

namespace platform::detail {

void styleEditor(QWidget& editor, const Color& textColor) {
    QPalette palette = editor.palette();
    // Base and Window are cleared so that what the owning view draws behind the editor stays
    // visible.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, toQColor(textColor));
    palette.setColor(QPalette::PlaceholderText, QColor(178, 178, 178));
    editor.setPalette(palette);
    editor.setAutoFillBackground(false);
    editor.setAttribute(Qt::WA_TranslucentBackground);
}

// Gives the horizontal flag only; callers add the vertical one.
Qt::Alignment toQtAlignment(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace platform::detail
