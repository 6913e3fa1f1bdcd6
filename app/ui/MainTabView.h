#pragma once

class PXRichSegment;

// The layout "MainTabView": the main tab strip, 320 × 49 points, with one picture button per tab
// tagged 1 to 4. The layout decodes only the pictures the strip shows when it opens on the first
// tab; loadOtherPictures adds the others.
class MainTabView final {
public:
    static constexpr const char* kName = "MainTabView";

    MainTabView() = delete;
    // Adds the layout to the layout factory (once).
    static void registerLayout();
    // Gives every tab button the pictures of all its states.
    static void loadOtherPictures(PXRichSegment& strip);
};
