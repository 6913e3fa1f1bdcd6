/*
 * Keeps one set of status bar settings for the whole process and hands them back on request. Style
 * and visibility are merely recorded; a change of orientation also turns the key window, if there
 * is one. The animated arguments have no effect.
 */
#include "platform/ui/StatusBar.h"

#include "platform/ui/Window.h"

namespace platform {
namespace {
struct State {
    StatusBarStyle style = StatusBarStyle::Default;
    bool hidden = false;
    InterfaceOrientation orientation = InterfaceOrientation::Portrait;
};
State& state() {
    static State s;
    return s;
}
} // namespace

StatusBarStyle StatusBar::style() {
    return state().style;
}

void StatusBar::setStyle(StatusBarStyle style, bool) {
    state().style = style;
}

bool StatusBar::isHidden() {
    return state().hidden;
}

void StatusBar::setHidden(bool hidden, bool) {
    state().hidden = hidden;
}

InterfaceOrientation StatusBar::orientation() {
    return state().orientation;
}

void StatusBar::setOrientation(InterfaceOrientation orientation, bool) {
    // Stored before the window is told, because isLandscape reads the stored orientation. Without
    // a key window the setting is still kept.
    state().orientation = orientation;
    // The desktop rendition of a turned phone: the window itself turns.
    if (auto* window = Window::keyWindow())
        window->setLandscape(isLandscape());
}

bool StatusBar::isLandscape() {
    const auto o = state().orientation;
    return o == InterfaceOrientation::LandscapeLeft || o == InterfaceOrientation::LandscapeRight;
}

void StatusBar::reset() {
    // A fresh State brings back all three defaults at once.
    state() = State{};
    if (auto* window = Window::keyWindow())
        window->setLandscape(false);
}

} // namespace platform
