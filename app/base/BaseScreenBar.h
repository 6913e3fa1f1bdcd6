#pragma once

namespace platform {
class ViewController;
}

// The bar set-up shared by the base screens.
class BaseScreenBar final {
public:
    BaseScreenBar() = delete;
    // Shows the screen's navigation bar (when it has one), opaque.
    static void showOpaqueBar(platform::ViewController& screen);
};
