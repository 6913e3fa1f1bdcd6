#pragma once

#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>

namespace platform {
class ViewController;
class Window;
} // namespace platform

// An image view that, tapped, zooms a copy of its picture to the screen's width over a darkened
// window; a tap on the background zooms it back. With a screen to present, the copy grows into
// a snapshot of that screen, which is then presented (dismissClickView undoes it).
class ClickImage final : public platform::ImageView {
public:
    static constexpr int kLargeImageTag = 1;

    explicit ClickImage(const platform::Rect& frame = {});

    // Where a picture of size stands fitted to the screen's width and centred vertically; none for
    // a picture without width.
    static std::optional<platform::Rect> fittedFrame(const platform::Size& image,
                                                     const platform::Size& screen);

    // True: a tap enlarges the picture (0.3 s zooms); false changes nothing.
    void canClickIt(bool can);
    void tapIt();
    // Enlarges imageView's picture; a view without a picture (or of width 0) is left as it is.
    void showImage(platform::ImageView& imageView);
    void hideImage();
    // Brings the presented screen back into the enlarged picture and zooms it back.
    static void dismissClickView();

    void setClickToViewController(const std::shared_ptr<platform::ViewController>& controller);
    // The view snapshotted when a screen is presented; the screen's view unless set.
    void setSnapView(const std::shared_ptr<platform::View>& view) { m_snapView = view; }
    bool canClick() const { return m_canClick; }
    double duration() const { return m_duration; }
    void setDuration(double duration) { m_duration = duration; }
    platform::Rect defaultRect() const { return m_defaultRect; }

    // The background of the enlargement on screen, if any.
    static std::shared_ptr<platform::View> enlargement();

private:
    void presentScreen(const std::shared_ptr<platform::View>& background,
                       const std::shared_ptr<platform::ImageView>& large,
                       const std::shared_ptr<platform::ImageView>& snapshot);

    platform::Rect m_defaultRect;
    platform::Window* m_window = nullptr;
    platform::Image m_fakeImage;
    std::weak_ptr<platform::ViewController> m_clickViewController;
    std::weak_ptr<platform::View> m_snapView;
    double m_duration = 0;
    bool m_canClick = false;
};
