#pragma once

#include "platform/ApplicationDelegate.h"

#include <string>

// The application delegate: the launch order, the process-wide objects, the push device token,
// the foreground notice, the version check and the payment app's return URL.
class AppDelegate final : public platform::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(platform::Application& application,
                                       const nlohmann::json& launchOptions) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    bool openURL(platform::Application& application, const std::string& url,
                 const std::string& sourceApplication, const nlohmann::json& annotation) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(
        platform::Application& application, const platform::DeviceToken& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                          const std::string& error) override;
    void didReceiveLocalNotification(platform::Application& application,
                                     const platform::LocalNotification& notification) override;

    void initGlobals();
    // Sets the first-launch flags of this bundle version.
    void isFirstLunch(const std::string& version);
    void checkUpdate();

    // The token as the platform prints it, without brackets and spaces.
    static std::string deviceTokenText(const platform::DeviceToken& deviceToken);
};
