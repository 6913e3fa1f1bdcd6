#pragma once

// Makes the home screens (and the card module's, which the home screen opens) known to the
// screen factory by class name; the shell then roots the home tab in MainViewController.
class HomeScreens final {
public:
    // Safe to call more than once.
    static void registerAll();
};
