#pragma once

namespace platform {
class ImageView;
}

// Tap-to-enlarge for any image view: a tap zooms a copy of its picture to the screen's width over
// a darkened window in 0.3 s; a tap on the background zooms it back.
class ImageViewClick final {
public:
    ImageViewClick() = delete;

    // Adds the tap and lets the view take touches, whatever the flag.
    static void canClickIt(platform::ImageView& imageView, bool can);
    static void tapIt(platform::ImageView& imageView);
    // A view without a picture (or of width 0) is left as it is.
    static void showImage(platform::ImageView& imageView);
    static void hideImage();
};
