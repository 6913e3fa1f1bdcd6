#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Center,
    Top,
    Bottom,
    Left,
    Right
};

// Shows a picture; an animated GIF or a list of animation pictures plays in a loop.
// Takes no touches unless told to.
class ImageView : public View {
public:
    explicit ImageView(const Rect& frame = {});
    explicit ImageView(const Image& image);
    ~ImageView() override;

    const Image& image() const { return m_image; }
    void setImage(const Image& image);
    // Counts the pictures given to setImage: one that waited for a download knows whether the
    // view was given another since it asked.
    std::uint64_t imageSerial() const { return m_imageSerial; }
    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);

    void setAnimationImages(std::vector<Image> images);
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void didMoveToWindow() override;

private:
    void showFrame(std::size_t index);
    Image m_image;
    std::uint64_t m_imageSerial = 0;
    ContentMode m_mode = ContentMode::ScaleToFill;
    std::vector<Image> m_frames;
    std::vector<double> m_durations;
    std::vector<Image> m_animationImages;
    double m_animationDuration = 0;
    std::size_t m_frameIndex = 0;
    Image m_shown;
    struct Player;
    std::unique_ptr<Player> m_player;
};

// Where a picture of imageSize goes inside bounds under a content mode.
Rect imageRectForContentMode(ContentMode mode, const Size& imageSize, const Rect& bounds);

} // namespace platform
