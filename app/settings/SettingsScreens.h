#pragma once

// The settings and More tabs and the screens they open: registered by class name.
class SettingsScreens final {
public:
    SettingsScreens() = delete;
    static void registerAll();
};
