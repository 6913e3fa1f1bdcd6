#pragma once

// The screens of every feature folder, registered by class name: the home screen and the others
// open them by that name.
class AppScreens final {
public:
    AppScreens() = delete;

    // A new feature folder adds its registerAll() here and its target to ilanyi_screens.
    static void registerAll();
};
