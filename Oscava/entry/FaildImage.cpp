/*
 * Makes a centred picture that runs a callback when tapped; the caller adds it to a view.
 */
#include "Oscava/entry/FaildImage.h"

namespace oscava {

std::shared_ptr<platform::ImageView> FaildImage::initWith(double width, double height,
                                                          std::function<void()> retry) {
    // In an area of 320 x 480 the picture lands at (110, 190).
    auto image = std::make_shared<platform::ImageView>(
        platform::Rect{(width - 100) / 2, (height - 100) / 2, 100, 100});
    image->setName("faildImage");
    image->setImage(platform::Image::named("faildImage"));
    // The picture must take touches for the tap handler to be reached.
    image->setUserInteractionEnabled(true);
    image->addTapHandler(std::move(retry));
    return image;
}

} // namespace oscava
