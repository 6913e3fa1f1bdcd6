/*
 * Shows the loudness of a recording as one of nine pictures over a fixed background. A reading
 * passes from updateMetersByAvgPower through levelPictureFor, which picks the file name, to
 * showLevel, which swaps the image. restoreDisplay goes back to the lowest picture.
 */
#include "UI/IM/screens/ChatRecorderView.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <array>
#include <cstdio>

namespace {

// The upper bound of each level picture from 0 to 7; above the last, picture 8.
constexpr std::array<double, 8> kLevelBounds = {0.06, 0.20, 0.27, 0.34, 0.41, 0.55, 0.62, 0.76};

} // namespace

ChatRecorderView::ChatRecorderView(const platform::Rect& frame) : platform::View(frame) {
    setName("chatRecorderView");
    setBackgroundColor(platform::Color::patternImage(platform::Image::named("chat_voice_03.png")));
    setCornerRadius(12);
    setClipsToBounds(true);
    m_background = std::make_shared<platform::ImageView>(platform::Rect{30, 10, 36, 100});
    m_background->setImage(platform::Image::named("RecordingBkg"));
    addSubview(m_background);
    m_level = std::make_shared<platform::ImageView>(platform::Rect{76, 48, 18, 61});
    m_level->setName("recordingSignal");
    addSubview(m_level);
    // Comes last because it draws into m_level, which must exist by then.
    restoreDisplay();
}

std::string ChatRecorderView::levelPictureFor(double level) {
    std::size_t picture = 0;
    // Counts the bounds that the level exceeds: 0.30 passes 0.06, 0.20 and 0.27 and gives picture
    // 3, while exactly 0.06 stays at 0. Anything above 0.76 gives 8.
    while (picture < kLevelBounds.size() && level > kLevelBounds[picture])
        ++picture;
    char name[32];
    std::snprintf(name, sizeof name, "RecordingSignal%03zu.png", picture);
    return name;
}

void ChatRecorderView::restoreDisplay() {
    showLevel("RecordingSignal000.png");
}

void ChatRecorderView::updateMetersByAvgPower(double level) {
    showLevel(levelPictureFor(level));
}

void ChatRecorderView::showLevel(const std::string& picture) {
    // Readings that fall in the same band stop here, so the image is not looked up and set again
    // each time.
    if (picture == m_levelPicture)
        return;
    m_levelPicture = picture;
    m_level->setImage(platform::Image::named(picture));
}
