/*
 * Makes a screen's navigation bar visible and opaque; a screen without a navigation controller is
 * left alone.
 */
#include "app/base/BaseScreenBar.h"

#include "platform/ui/NavigationController.h"

void BaseScreenBar::showOpaqueBar(platform::ViewController& screen) {
    auto* nav = screen.navigationController();
    if (!nav)
        return;
    nav->setNavigationBarHidden(false, false);
    nav->navigationBar().setTranslucent(false);
}
