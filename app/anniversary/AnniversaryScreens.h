#pragma once

// Makes the anniversary screens (programme, album, videos) known to the screen factory by class
// name.
class AnniversaryScreens final {
public:
    AnniversaryScreens() = delete;

    // Safe to call more than once.
    static void registerAll();
};
