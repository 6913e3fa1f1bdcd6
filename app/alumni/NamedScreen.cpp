/*
 * Opens a screen by class name: the settings are applied before the push, and an unknown name
 * returns false without touching the navigation stack.
 */
#include "app/alumni/NamedScreen.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"

bool NamedScreen::push(platform::NavigationController& nav, const std::string& className,
                       const ScreenSettings::Values& settings) {
    auto screen = platform::ScreenFactory::make(className);
    if (!screen)
        return false;
    ScreenSettings::apply(*screen, settings);
    nav.pushViewController(std::move(screen), true);
    return true;
}
