#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace oscava {

// The module's top bar, which every screen puts at the top of its view.
class Nav final {
public:
    // Full width, 66 high, "osc.bundle/topbar" on the module's red; the named centre picture
    // (none for an empty name) and a back button (tag 0) calling back on touch-up-inside.
    static std::shared_ptr<platform::View> initWith2(const std::string& centreImage, double width,
                                                     std::function<void()> back);
    // A screen's title over the bar: at (80, 20), width - 160 wide, 44 high, centred, white.
    static std::shared_ptr<platform::Label> titleLabel(const std::string& text, double width);
    // The screens' background "bgrepeat" over the whole of root, taking touches, as high as
    // root; added to root.
    static std::shared_ptr<platform::ImageView> background(platform::View& root);
};

} // namespace oscava
