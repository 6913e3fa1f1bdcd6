/*
 * Turns text into Qt key events, sent one after another, and then lets the interface settle.
 * Typing into a window leaves it to Qt to find the focus, while typing into a view picks the
 * editor widget itself.
 */
#include "tests/support/KeyTyping.h"

#include "platform/ui/UIDriver.h"
#include "platform/ui/Window.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

namespace test {
namespace {

// Qt has one key code for both cases, so 'a' and 'A' both give Key_A; the case travels in the
// event's text.
int keyOf(char c) {
    if (c >= 'a' && c <= 'z')
        return Qt::Key_A + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return Qt::Key_A + (c - 'A');
    return c; // digits, punctuation and space share their ASCII codes
}

void typeInto(QObject* receiver, const std::string& text) {
    for (const char c : text) {
        const QString character = QString(QChar::fromLatin1(c));
        QKeyEvent press(QEvent::KeyPress, keyOf(c), Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, keyOf(c), Qt::NoModifier, character);
        QApplication::sendEvent(receiver, &press);
        QApplication::sendEvent(receiver, &release);
    }
    platform::UIDriver::settle();
}

} // namespace

void typeKeysIntoWindow(platform::Window& window, const std::string& text) {
    QWidget* top = window.widget();
    // A widget without a native window yet has no handle, and nothing is typed.
    if (top && top->windowHandle())
        typeInto(top->windowHandle(), text);
}

void typeKeysInto(platform::View& view, const std::string& text) {
    QWidget* widget = view.widget();
    if (!widget)
        return;
    // findChild() looks only below the widget, so when the widget is itself the editor the search
    // ends empty and the keys go to the widget.
    QWidget* editor = widget->findChild<QLineEdit*>();
    if (!editor)
        editor = widget->findChild<QPlainTextEdit*>();
    if (!editor)
        editor = widget->findChild<QTextEdit*>();
    typeInto(editor ? editor : widget, text);
}

} // namespace test
