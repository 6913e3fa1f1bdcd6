#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"

namespace oscava {

// The failure banner of the module's screens.
class Types final {
public:
    // 120 x 40 at (width / 2 - 60, height - 40): the text centred, white on black.
    static std::shared_ptr<platform::Label> initWithFaildLabel(const std::string& text,
                                                               double width, double height);
    // Adds the banner for text to view in front, fades it out over 3 seconds, then removes it.
    static void showFading(platform::View& view, const std::string& text, double width,
                           double height);
};

} // namespace oscava
