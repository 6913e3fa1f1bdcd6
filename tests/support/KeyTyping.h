#pragma once

#include <string>

namespace platform {
class View;
class Window;
} // namespace platform

namespace test {

// Real key events, a press and a release for each character of text (ASCII).
// Into the window, as the keyboard sends them: the application hands them to whatever has focus.
void typeKeysIntoWindow(platform::Window& window, const std::string& text);
// Straight at the text editor inside view (a text field or text view), as if it had the focus.
void typeKeysInto(platform::View& view, const std::string& text);

} // namespace test
