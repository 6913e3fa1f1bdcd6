#pragma once

// Makes the campus information screens known to the screen factory by class name.
class CampusScreens final {
public:
    CampusScreens() = delete;

    // Safe to call more than once.
    static void registerAll();
};
