#pragma once

#include "platform/ui/Geometry.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The look the alumni screens share: rounded avatars fetched from the main service, and the
// blue-outlined row buttons.
class AlumniLook final {
public:
    AlumniLook() = delete;

    // White border of 0.5 points, corner radius 8, clipped.
    static void roundAvatar(platform::ImageView& view);
    // 1-point border in RGB (68, 119, 204), corner radius 4, clipped, darker while pressed.
    static void outlineButton(platform::Button& button);
    // Shows the default picture at once; a non-blank path is then fetched from the main service
    // (cached, scaled to size), a blank one starts no download.
    static void fetchAvatar(const std::shared_ptr<platform::ImageView>& view,
                            const std::string& head, platform::Size size,
                            const std::string& defaultImage);
};
