#include "platform/ui/internal/PngDecoder.h"

#include "platform/ui/internal/PictureLimits.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace platform::detail {
namespace {

// Reads the pixels of an image whose header png_image_begin_read_* has taken, and frees it.
QImage finishRead(png_image& png) {
    // libpng takes 16-bit samples as linear light and rounds them through it: Qt's reader keeps
    // their values.
    if (png.format & PNG_FORMAT_FLAG_LINEAR) {
        png_image_free(&png);
        return {};
    }
    // QImage::Format_ARGB32 is one native-endian 32-bit word per pixel.
    png.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    if (pictureFrameBytes(png.width, png.height) < 0) {
        png_image_free(&png);
        return {};
    }
    QImage image(int(png.width), int(png.height), QImage::Format_ARGB32);
    if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                                 png_int_32(image.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    image.convertTo(QImage::Format_ARGB32_Premultiplied); // in place, vectorised
    return image;
}

png_image emptyImage() {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    return png;
}

} // namespace

bool hasPngSignature(std::string_view bytes) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof kSignature &&
           std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

QImage decodePngFile(const std::filesystem::path& file) {
    png_image png = emptyImage();
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        png_image_free(&png);
        return {};
    }
    return finishRead(png);
}

QImage decodePng(std::string_view bytes) {
    if (!hasPngSignature(bytes))
        return {};
    png_image png = emptyImage();
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        png_image_free(&png);
        return {};
    }
    return finishRead(png);
}

} // namespace platform::detail
