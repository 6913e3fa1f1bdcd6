/*
 * Supplies default bodies for the callbacks that are not pure virtual, so a delegate has to
 * implement only didFinishLaunchingWithOptions(). Application can therefore call each callback
 * after checking just that a delegate is set.
 */
#include "platform/ApplicationDelegate.h"

namespace platform {

// The optional callbacks do nothing unless the app's delegate overrides them.
void ApplicationDelegate::applicationDidBecomeActive(Application&) {}
void ApplicationDelegate::applicationWillResignActive(Application&) {}
void ApplicationDelegate::applicationDidEnterBackground(Application&) {}
void ApplicationDelegate::applicationWillEnterForeground(Application&) {}
void ApplicationDelegate::applicationWillTerminate(Application&) {}

// False tells the caller of Application::openURL() that nobody took the URL, the same answer it
// gets when no delegate is set.
bool ApplicationDelegate::openURL(Application&, const std::string&, const std::string&,
                                  const nlohmann::json&) {
    return false;
}

void ApplicationDelegate::didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                                           const DeviceToken&) {}
void ApplicationDelegate::didFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                           const std::string&) {}
void ApplicationDelegate::didReceiveLocalNotification(Application&, const LocalNotification&) {}

} // namespace platform
