/*
 * Registers the home screens under their class names, so that the screen factory can build them
 * from text, and has the card module register its own screens as well.
 */
#include "app/home/HomeScreens.h"

#include "app/home/MainViewController.h"
#include "app/home/MenuItemController.h"
#include "app/home/OneCardNewViewController.h"

#include "Oscava/CardScreens.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void HomeScreens::registerAll() {
    static std::once_flag once;
    // A second thread that calls meanwhile waits here, so the screens are registered by the time
    // either call returns.
    std::call_once(once, [] {
        platform::ScreenFactory::add<MainViewController>("MainViewController");
        platform::ScreenFactory::add<MenuItemController>("MenuItemController");
        platform::ScreenFactory::add<OneCardNewViewController>("OneCardNewViewController");
        oscava::CardScreens::registerAll();
    });
}
