#pragma once

#include "platform/ui/LayoutFactory.h"

#include <memory>
#include <vector>

// The home screen's layout "MainViewController": the main page ("container") with the countdown
// header ("topImageView" and its three labels) above the feature buttons, and the plain page
// ("noAdsContenter") with the buttons only. Buttons are named after their action, or "menu"
// and their tag.
class MainViewLayout final {
public:
    static constexpr double kHeaderHeight = 206;

    // Registers the layout once and loads it for owner.
    static std::vector<std::shared_ptr<platform::View>> load(platform::LayoutOwner* owner);
    // The name of the button of a tag (1000 to 1007).
    static std::string tagButtonName(int tag);

private:
    static std::vector<std::shared_ptr<platform::View>> build();
};
