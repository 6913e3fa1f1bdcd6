#pragma once

#include "platform/ui/LayoutFactory.h"

#include <memory>
#include <vector>

namespace platform {
class ScrollView;
}

// The home screen's layout "MainViewController": the main page ("container") with the countdown
// header ("topImageView" and its three labels) above the feature buttons, and the plain page
// ("noAdsContenter") with the buttons only. Buttons are named after their action, or "menu"
// and their tag. Loading builds what the first frame shows: the main page with the buttons on
// its first screen, and the plain page empty; loadRest adds the other buttons.
class MainViewLayout final {
public:
    static constexpr double kHeaderHeight = 206;

    // Registers the layout once and loads it for owner.
    static std::vector<std::shared_ptr<platform::View>> load(platform::LayoutOwner* owner);
    // Adds the buttons below the first screen of the main page and those of the plain page, and
    // connects them to owner.
    static void loadRest(platform::LayoutOwner& owner, platform::ScrollView& container,
                         platform::ScrollView& plain);
    // The name of the button of a tag (1000 to 1007).
    static std::string tagButtonName(int tag);

private:
    static std::vector<std::shared_ptr<platform::View>> build();
};
