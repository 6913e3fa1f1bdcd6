#pragma once

#include <functional>
#include <memory>

namespace platform {
class View;
}

// The fades of the fading views: 0.75 s in, or out and in again around a change of picture.
class PXFader final {
public:
    static constexpr double kFadeSeconds = 0.75;

    PXFader() = delete;
    // Alpha to 0, apply, then back to 1.
    static void fadeIn(const std::shared_ptr<platform::View>& view,
                       const std::function<void()>& apply);
    // Fades out; once out, apply (when the view is still there), then fades in.
    static void fadeOutAndIn(const std::shared_ptr<platform::View>& view,
                             std::function<void()> apply);
};
