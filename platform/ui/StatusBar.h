#pragma once

namespace platform {

enum class StatusBarStyle { Default, LightContent };
enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// The phone's status bar as the app sets it: style, visibility and the interface orientation
// (the video screen turns to landscape; on the desktop the key window turns with it). The
// desktop window has no status bar of its own: the settings are kept for the screens and tests.
class StatusBar final {
public:
    static StatusBarStyle style();
    static void setStyle(StatusBarStyle style, bool animated = false);
    static bool isHidden();
    static void setHidden(bool hidden, bool animated = false);
    static InterfaceOrientation orientation();
    static void setOrientation(InterfaceOrientation orientation, bool animated = false);
    static bool isLandscape();
    // Back to portrait, shown, default style.
    static void reset();
};

} // namespace platform
