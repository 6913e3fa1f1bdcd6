#pragma once

#include "platform/ui/Image.h"

// Picture operations of the URL picture path; each gives a new picture or the same one.
class ImageAddition final {
public:
    ImageAddition() = delete;
    // Drawn into the size (stretched), at the screen's scale.
    static platform::Image resizeImageTo(const platform::Image& image, platform::Size size);
    // The rectangle of that size at the top-left corner, each side at most the picture's.
    static platform::Image clipImageFromOriginToNewSize(const platform::Image& image,
                                                        platform::Size size);
    // Shrunk to fit within the maxima, the sides keeping their ratio; else the same picture.
    static platform::Image zoomOutImageInMaxWidth(const platform::Image& image, double MaxWidth,
                                                  double MaxHeight);
    // Enlarged by the larger of the two ratios when it is above 1; else the same picture.
    static platform::Image zoomInImageBaseOn(const platform::Image& image, double width,
                                             double DestHeight);
};
