#include "PXLibrary/standalone/ImageUtility.h"

using namespace platform;

Image ImageUtility::decode(const Image& image) {
    if (image.isNull())
        return {};
    // Pictures decode when read; a copy of the whole gives pixels of its own.
    const Size size = image.size();
    return image.cropped({0, 0, size.width, size.height});
}

Image ImageUtility::fastImageWithData(std::string_view data) {
    return decode(Image::fromData(data));
}

Image ImageUtility::fastImageWithContentsOfFile(const std::filesystem::path& path) {
    return decode(Image::fromFile(path));
}
