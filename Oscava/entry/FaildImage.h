#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ImageView.h"

namespace oscava {

// The tap-to-retry picture of the module's screens.
class FaildImage final {
public:
    // "faildImage", 100 x 100, centred in width x height; a single tap calls retry.
    static std::shared_ptr<platform::ImageView> initWith(double width, double height,
                                                         std::function<void()> retry);
};

} // namespace oscava
