#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class ImageView;
} // namespace platform

// Texts and pictures as the forum's screens show them.
class ForumFormat final {
public:
    ForumFormat() = delete;

    // A time in milliseconds since 1970 (decimal text) as "yyyy-MM-dd" in the device's zone;
    // empty for a text that is no number.
    static std::string date(const std::string& milliseconds);
    // The height of the whole text in the system font of fontSize, wrapped within width.
    static double textHeight(const std::string& text, double fontSize, double width);
    // Shows the picture at address (fetched with the file cache, scaled to size) when it is an
    // http or https address; else the fallback.
    static void fetchPicture(const std::shared_ptr<platform::ImageView>& view,
                             const std::string& address, platform::Size size,
                             const std::optional<platform::Image>& fallback);
    // An avatar path of the main service, with the default avatar.
    static void fetchAvatar(const std::shared_ptr<platform::ImageView>& view,
                            const std::string& path);
    // The 0.5-point white border, rounded corners and clipping of avatars and club pictures.
    static void roundPicture(platform::ImageView& view);
};
