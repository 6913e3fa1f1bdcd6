#pragma once

// The layout "MainTabView": the main tab strip, 320 × 49 points, with one picture button per tab
// tagged 1 to 4.
class MainTabView final {
public:
    static constexpr const char* kName = "MainTabView";

    MainTabView() = delete;
    // Adds the layout to the layout factory (once).
    static void registerLayout();
};
