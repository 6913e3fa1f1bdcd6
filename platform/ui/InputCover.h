#pragma once

namespace platform {

class View;

// Covers on screen: alerts, action sheets, wait and progress indicators. While one is shown, the
// view it lies on and everything inside that view get no key, mouse, wheel or touch event except
// through the cover, and the text being edited there gives up the keyboard.
class InputCover final {
public:
    static void add(View& cover);
    static void remove(View& cover);
    // Whether a shown cover lies over view.
    static bool isCovered(const View& view);
};

} // namespace platform
