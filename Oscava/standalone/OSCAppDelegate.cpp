/*
 * Builds the window at launch, puts the main screen inside a navigation controller as its root,
 * and shows it.
 */
#include "Oscava/standalone/OSCAppDelegate.h"

#include "Oscava/entry/OscMainViewController.h"
#include "platform/ui/NavigationController.h"

namespace oscava {

bool OSCAppDelegate::didFinishLaunchingWithOptions(platform::Application&, const nlohmann::json&) {
    m_window = std::make_shared<platform::Window>();
    m_window->setBackgroundColor(platform::Color::whiteColor());
    // The root is in place before the window is shown, and m_window keeps the window alive after
    // this method returns.
    m_window->setRootViewController(std::make_shared<platform::NavigationController>(
        std::make_shared<OscMainViewController>()));
    m_window->makeKeyAndVisible();
    return true;
}

} // namespace oscava
