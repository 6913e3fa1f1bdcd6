#pragma once

// PNG pictures read with libpng alone: Qt's image reader looks through every image-format plugin
// before it reads the first picture, which costs the app's start more than the pictures do.

#include <QImage>

#include <filesystem>
#include <string_view>

namespace platform::detail {

bool hasPngSignature(std::string_view bytes);

// Premultiplied ARGB pixels, or a null image when the bytes are not a PNG that libpng reads
// (the caller may then try Qt's readers), has 16-bit samples (left to Qt's reader, which keeps
// their values), or is past the picture caps (PictureLimits.h).
QImage decodePngFile(const std::filesystem::path& file);
QImage decodePng(std::string_view bytes);

} // namespace platform::detail
