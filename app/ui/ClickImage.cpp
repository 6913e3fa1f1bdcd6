/*
 * Enlarges a tapped picture over the whole window, or uses the enlargement as the transition into
 * another screen. showImage builds an overlay with a dimmed ground, a snapshot view and a large
 * copy placed exactly over the small picture. Without a target controller the copy grows to the
 * screen width, and a tap runs hideImage, which shrinks it back. With one, presentScreen grows a
 * snapshot of the new screen and then presents it; dismissClickView later plays that backwards.
 * The overlay and its state live in one record shared by every ClickImage.
 */
#include "app/ui/ClickImage.h"

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {
// The state of the latest enlargement. showImage fills in the overlay, while the views needed for
// the way back are added by presentScreen just before it presents the controller.
struct Enlargement {
    std::shared_ptr<platform::View> background;
    std::shared_ptr<platform::View> dim;
    // The controller variant's state, kept for dismissClickView.
    std::shared_ptr<platform::ImageView> large;
    std::shared_ptr<platform::ImageView> snapshot;
    platform::Rect rect;
    double duration = 0;
    // Held weakly so that this record does not keep the controller alive; once it is gone,
    // dismissClickView does nothing.
    std::weak_ptr<platform::ViewController> presented;
};

Enlargement& current() {
    static Enlargement enlargement;
    return enlargement;
}
} // namespace

ClickImage::ClickImage(const platform::Rect& frame) : platform::ImageView(frame) {}

// Scales to the full screen width and centres vertically. An image of 200 by 100 on a screen of
// 320 by 480 becomes 320 by 160 at y = 160. A tall one of 100 by 300 becomes 960 high at y = -240,
// running past both edges equally.
std::optional<platform::Rect> ClickImage::fittedFrame(const platform::Size& image,
                                                      const platform::Size& screen) {
    // Written as a negation so that a NaN width is refused along with zero and negative ones,
    // before the division.
    if (!(image.width > 0))
        return std::nullopt;
    const double height = image.height * screen.width / image.width;
    return platform::Rect{0, (screen.height - height) / 2, screen.width, height};
}

std::shared_ptr<platform::View> ClickImage::enlargement() {
    const auto& background = current().background;
    // The record keeps its background after the overlay is taken down, so having a superview is
    // what shows that the enlargement is still up.
    return background && background->superview() ? background : nullptr;
}

void ClickImage::canClickIt(bool can) {
    if (!can)
        return;
    addTapHandler([this] { tapIt(); });
    setUserInteractionEnabled(true);
    // Seconds for growing and for shrinking; the pause in presentScreen is half of it.
    m_duration = 0.3;
    m_canClick = true;
}

void ClickImage::tapIt() {
    showImage(*this);
}

void ClickImage::setClickToViewController(
    const std::shared_ptr<platform::ViewController>& controller) {
    m_clickViewController = controller;
}

void ClickImage::showImage(platform::ImageView& imageView) {
    const platform::Image image = imageView.image();
    m_window = platform::Window::keyWindow();
    // These checks come before anything is built or changed, so a missing window, a null image or
    // a zero width leaves the screen as it was.
    if (!m_window || image.isNull())
        return;
    const platform::Rect screen = m_window->bounds();
    const auto fitted = fittedFrame(image.size(), screen.size());
    if (!fitted)
        return;

    auto background = std::make_shared<platform::View>(screen);
    background->setName("clickImageBackground");
    auto dim = std::make_shared<platform::View>(screen);
    dim->setBackgroundColor(platform::Color::blackColor().withAlpha(0.5));
    dim->setAlpha(0);
    background->addSubview(dim);
    // The small picture's place in window coordinates. Both overlay pictures start here, and
    // hideImage returns the large one here.
    m_defaultRect = imageView.convertRect(imageView.bounds(), nullptr);
    auto snapshot = std::make_shared<platform::ImageView>(m_defaultRect);
    auto large = std::make_shared<platform::ImageView>(m_defaultRect);
    large->setImage(image);
    // hideImage finds the large picture by this tag, as the record's large pointer stays null in
    // the plain variant.
    large->setTag(kLargeImageTag);
    background->addSubview(snapshot);
    background->addSubview(large);
    m_window->addOverlay(background);
    // Replaces the former record. The null views and empty controller make dismissClickView return
    // early until presentScreen has stored its own.
    current() = Enlargement{background, dim, nullptr, nullptr, m_defaultRect, m_duration, {}};

    // The handler belongs to the overlay, which can outlive this picture; a weak pointer lets it
    // notice that instead of calling a destroyed object.
    std::weak_ptr<platform::View> weak = weak_from_this();
    background->addTapHandler([weak] {
        if (auto self = std::static_pointer_cast<ClickImage>(weak.lock()))
            self->hideImage();
        else if (auto shown = enlargement())
            shown->removeFromSuperview(); // the small picture is gone: nothing to return to
    });
    // The large copy now covers the same spot, so hiding the original makes the picture itself
    // seem to move.
    imageView.setAlpha(0);

    if (!m_clickViewController.expired()) {
        presentScreen(background, large, snapshot);
        return;
    }
    platform::ImageView* raw = large.get();
    platform::View* shade = dim.get();
    // The fitted rectangle is copied out because the animation block must not refer to a local
    // variable.
    const platform::Rect target = *fitted;
    platform::View::animate(m_duration, [raw, shade, target] {
        raw->setFrame(target);
        shade->setAlpha(1);
    });
}

void ClickImage::hideImage() {
    auto background = current().background;
    if (!background)
        return;
    auto large =
        std::dynamic_pointer_cast<platform::ImageView>(background->subviewWithTag(kLargeImageTag));
    platform::View* shade = current().dim.get();
    platform::View* raw = large.get();
    const platform::Rect back = m_defaultRect;
    std::weak_ptr<platform::View> weak = weak_from_this();
    platform::View::animate(
        m_duration,
        [raw, shade, back] {
            // The tagged view may be missing, which leaves the pointer null; the overlay is still
            // removed in that case.
            if (raw)
                raw->setFrame(back);
            if (shade)
                shade->setAlpha(0);
        },
        [weak, background](bool) {
            // The small picture becomes visible again before the overlay goes, so its place is not
            // empty in between. Capturing the background keeps the overlay alive until then.
            if (auto self = weak.lock())
                self->setAlpha(1);
            background->removeFromSuperview();
        });
}

void ClickImage::presentScreen(const std::shared_ptr<platform::View>& background,
                               const std::shared_ptr<platform::ImageView>& large,
                               const std::shared_ptr<platform::ImageView>& snapshot) {
    // The pointer is used unchecked below, so the caller must make sure the controller still
    // exists, as showImage does.
    auto controller = m_clickViewController.lock();
    auto snapView = m_snapView.lock();
    // Without a separate view to picture, the controller's own view supplies the snapshot.
    if (!snapView)
        snapView = controller->view();
    m_fakeImage = snapView->snapshot();
    snapshot->setImage(m_fakeImage);
    const platform::Rect whole = background->bounds();
    platform::ImageView* raw = large.get();
    platform::ImageView* snap = snapshot.get();
    platform::Window* window = m_window;
    const double duration = m_duration;
    const platform::Rect rect = m_defaultRect;
    platform::View::animate(
        duration,
        [raw, snap, whole] {
            // The large picture fades out while the snapshot grows over it from the same spot, so
            // one turns into the other.
            raw->setAlpha(0);
            raw->setFrame(whole);
            snap->setFrame(whole);
        },
        [background, large, snapshot, controller, window, duration, rect](bool) {
            // A pause of half the duration before the screen is presented.
            platform::View::animate(
                duration / 2, [] {},
                [background, large, snapshot, controller, window, duration, rect](bool) {
                    Enlargement& kept = current();
                    kept.large = large;
                    kept.snapshot = snapshot;
                    kept.rect = rect;
                    kept.duration = duration;
                    kept.presented = controller;
                    // Hidden rather than removed, because dismissClickView shows the same overlay
                    // again for the way back.
                    background->setHidden(true);
                    // Presented without animation, as the snapshot already fills the window.
                    // Without a window or a top screen nothing is presented.
                    if (auto* from = window ? window->topScreen() : nullptr)
                        from->presentViewController(controller, false);
                });
        });
}

void ClickImage::dismissClickView() {
    Enlargement& kept = current();
    auto presented = kept.presented.lock();
    if (!presented || !kept.background || !kept.large || !kept.snapshot)
        return;
    // A new snapshot is taken while the controller is still up, so the shrinking picture shows the
    // screen as the user left it. The overlay is then uncovered before the dismissal, which hides
    // the switch of screens behind it.
    kept.snapshot->setImage(presented->view()->snapshot());
    kept.background->setHidden(false);
    presented->dismissViewController(false);
    platform::ImageView* large = kept.large.get();
    platform::ImageView* snap = kept.snapshot.get();
    const platform::Rect rect = kept.rect;
    auto background = kept.background;
    platform::View::animate(
        kept.duration,
        [large, snap, rect] {
            large->setAlpha(1);
            large->setFrame(rect);
            snap->setFrame(rect);
        },
        [background](bool) {
            // Clearing the controller makes a further dismissClickView return early until another
            // presentation has been recorded.
            current().presented.reset();
            background->removeFromSuperview();
        });
}
