/*
 * Works out target sizes and hands the scaling or cropping to Image. Both zoom functions compute a
 * size that keeps the proportions and pass it to resizeImageTo, while clipping cuts without
 * scaling.
 */
#include "PXLibrary/ImageAddition.h"

#include <algorithm>

using namespace platform;

Image ImageAddition::resizeImageTo(const Image& image, Size size) {
    if (image.isNull() || size.width <= 0 || size.height <= 0)
        return {};
    return image.scaledToSize(size);
}

Image ImageAddition::clipImageFromOriginToNewSize(const Image& image, Size size) {
    if (image.isNull())
        return {};
    const Size own = image.size();
    return image.cropped(
        {0, 0, std::min(size.width, own.width), std::min(size.height, own.height)});
}

Image ImageAddition::zoomOutImageInMaxWidth(const Image& image, double MaxWidth, double MaxHeight) {
    if (image.isNull() || MaxWidth <= 0 || MaxHeight <= 0)
        return image;
    const Size own = image.size();
    const bool wide = own.width > MaxWidth;
    const bool tall = own.height > MaxHeight;
    // With both sides over, the smaller ratio makes both fit: 400x200 within 100x100 gives
    // min(0.25, 0.5) = 0.25, so 100x50.
    if (wide && tall) {
        const double ratio = std::min(MaxWidth / own.width, MaxHeight / own.height);
        return resizeImageTo(image, {own.width * ratio, own.height * ratio});
    }
    if (wide)
        return resizeImageTo(image, {MaxWidth, own.height * MaxWidth / own.width});
    if (tall)
        return resizeImageTo(image, {own.width * MaxHeight / own.height, MaxHeight});
    return image;
}

Image ImageAddition::zoomInImageBaseOn(const Image& image, double width, double DestHeight) {
    if (image.isNull())
        return image;
    const Size own = image.size();
    if (own.width <= 0 || own.height <= 0)
        return image;
    // The larger ratio makes the result cover both targets: 50x100 for 100x150 gives max(2, 1.5) =
    // 2, so 100x200. A target of 0 leaves the choice to the other side.
    const double ratio = std::max(width / own.width, DestHeight / own.height);
    if (ratio <= 1)
        return image;
    return resizeImageTo(image, {own.width * ratio, own.height * ratio});
}
