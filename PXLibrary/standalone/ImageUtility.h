#pragma once

#include "platform/ui/Image.h"

#include <filesystem>
#include <string_view>

// Fully decoded pictures.
class ImageUtility final {
public:
    ImageUtility() = delete;
    // The picture drawn at the origin into a new picture of its size at scale 1; null for null.
    static platform::Image decode(const platform::Image& image);
    static platform::Image fastImageWithData(std::string_view data);
    static platform::Image fastImageWithContentsOfFile(const std::filesystem::path& path);
};
