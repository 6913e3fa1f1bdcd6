#pragma once

#include "platform/DeviceToken.h"
#include "platform/LocalNotification.h"

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Application;

// The application delegate protocol: start-up and lifecycle callbacks, all on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    virtual bool didFinishLaunchingWithOptions(Application& application,
                                               const nlohmann::json& launchOptions) = 0;
    virtual void applicationDidBecomeActive(Application& application);
    virtual void applicationWillResignActive(Application& application);
    virtual void applicationDidEnterBackground(Application& application);
    virtual void applicationWillEnterForeground(Application& application);
    virtual void applicationWillTerminate(Application& application);
    // A URL handed to the app (its own scheme); true when the app took it.
    virtual bool openURL(Application& application, const std::string& url,
                         const std::string& sourceApplication, const nlohmann::json& annotation);
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                  const DeviceToken& deviceToken);
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                  const std::string& error);
    virtual void didReceiveLocalNotification(Application& application,
                                             const LocalNotification& notification);
};

} // namespace platform
