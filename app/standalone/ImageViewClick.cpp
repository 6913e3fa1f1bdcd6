/*
 * Enlarges a tapped picture over the key window and shrinks it back on the next tap. showImage()
 * records the source view, its frame and the overlay in one state for the process, and hideImage()
 * reads that state to run the same animation backwards. The source view is made transparent
 * meanwhile, so the picture seems to move rather than to be copied.
 */
#include "app/standalone/ImageViewClick.h"

#include "app/ui/ClickImage.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"

namespace {
constexpr double kDuration = 0.3;

// What hideImage() needs to undo showImage(). The source view is held weakly, so an enlarged
// picture does not keep its screen alive.
struct Shown {
    std::weak_ptr<platform::View> small;
    platform::Rect rect;
    std::shared_ptr<platform::View> background;
};

Shown& shown() {
    static Shown state;
    return state;
}
} // namespace

void ImageViewClick::canClickIt(platform::ImageView& imageView, bool) {
    // A bare pointer, because a shared one in the view's own handler would make the view keep
    // itself alive.
    platform::ImageView* raw = &imageView;
    imageView.addTapHandler([raw] { tapIt(*raw); });
    imageView.setUserInteractionEnabled(true);
}

void ImageViewClick::tapIt(platform::ImageView& imageView) {
    showImage(imageView);
}

void ImageViewClick::showImage(platform::ImageView& imageView) {
    platform::Window* window = platform::Window::keyWindow();
    const platform::Image image = imageView.image();
    if (!window || image.isNull())
        return;
    const platform::Rect screen = window->bounds();
    // All the checks come before the first change, so an early return leaves the source view
    // visible and the state untouched.
    const auto fitted = ClickImage::fittedFrame(image.size(), screen.size());
    if (!fitted)
        return;

    Shown& state = shown();
    state.small = imageView.weak_from_this();
    // The copy starts at this frame and returns to it, so it is taken before anything moves.
    state.rect = imageView.convertRect(imageView.bounds(), nullptr);
    state.background = std::make_shared<platform::View>(screen);
    state.background->setName("clickImageBackground");
    state.background->setBackgroundColor(platform::Color::blackColor().withAlpha(0.5));
    // Starts invisible for the fade-in. At alpha 1 the black still covers only half, since its own
    // colour has alpha 0.5, while the picture is fully opaque.
    state.background->setAlpha(0);
    auto large = std::make_shared<platform::ImageView>(state.rect);
    large->setImage(image);
    large->setTag(ClickImage::kLargeImageTag);
    state.background->addSubview(large);
    window->addOverlay(state.background);
    state.background->addTapHandler([] { hideImage(); });

    platform::View* small = &imageView;
    platform::View* background = state.background.get();
    platform::ImageView* raw = large.get();
    const platform::Rect target = *fitted;
    platform::View::animate(kDuration, [small, background, raw, target] {
        small->setAlpha(0);
        raw->setFrame(target);
        background->setAlpha(1);
    });
}

// Does nothing when no picture is shown.
void ImageViewClick::hideImage() {
    Shown& state = shown();
    auto background = state.background;
    if (!background)
        return;
    platform::View* raw = background->viewWithTag(ClickImage::kLargeImageTag);
    platform::View* shade = background.get();
    const platform::Rect back = state.rect;
    std::weak_ptr<platform::View> small = state.small;
    platform::View::animate(
        kDuration,
        [raw, shade, back] {
            if (raw)
                raw->setFrame(back);
            shade->setAlpha(0);
        },
        [small, background](bool) {
            // The source view may have gone while the picture was large; then there is nothing to
            // bring back.
            if (auto view = small.lock())
                view->setAlpha(1);
            background->removeFromSuperview();
            // Clears the state only if it still belongs to this overlay, so one shown in the
            // meantime keeps its own.
            if (shown().background == background)
                shown().background.reset();
        });
}
