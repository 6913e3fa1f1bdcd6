#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
} // namespace platform

// The pop-up shown while a voice message is recorded: a microphone and the input level.
class ChatRecorderView final : public platform::View {
public:
    static constexpr double kSide = 120;

    explicit ChatRecorderView(const platform::Rect& frame = {0, 0, kSide, kSide});

    // The level picture at rest.
    void restoreDisplay();
    // Shows the level picture of a level from 0 to 1.
    void updateMetersByAvgPower(double level);

    // The name of the level picture shown.
    const std::string& levelPicture() const { return m_levelPicture; }
    // The level picture's name for a level: "RecordingSignal000.png" up to 0.06, then 1 to 8.
    static std::string levelPictureFor(double level);

private:
    void showLevel(const std::string& picture);

    std::shared_ptr<platform::ImageView> m_background;
    std::shared_ptr<platform::ImageView> m_level;
    std::string m_levelPicture;
};
