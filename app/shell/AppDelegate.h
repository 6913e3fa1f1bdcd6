#pragma once

#include "PXLibrary/PXRichSegmentDelegate.h"

#include "platform/ApplicationDelegate.h"
#include "platform/LifetimeGuard.h"
#include "platform/NotificationCenter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class NavigationController;
class View;
class Window;
} // namespace platform

class PXRichSegment;
class RootViewController;
class SignedInScreenSweep;

// The application delegate: the launch order, the process-wide objects, the push device token,
// the foreground notice, the version check and the payment app's return URL.
// The shell: four navigation stacks in a tab controller whose own tab bar stays off screen; the
// main tab strip selects the tabs.
class AppDelegate final : public platform::ApplicationDelegate, public PXRichSegmentDelegate {
public:
    // Posted each time the application returns to the foreground.
    static constexpr const char* kEnterForeground = "APP_ENTER_FOREGROUND";

    AppDelegate();
    ~AppDelegate() override;

    // The window the shell goes into (the platform makes it); not retained.
    platform::Window* window() const { return m_window; }
    void setWindow(platform::Window* window) { m_window = window; }
    const std::shared_ptr<RootViewController>& tabBarController() const {
        return m_tabBarController;
    }
    // The navigation stack of the home tab.
    const std::shared_ptr<platform::NavigationController>& mainCtrl() const { return m_mainCtrl; }

    bool didFinishLaunchingWithOptions(platform::Application& application,
                                       const nlohmann::json& launchOptions) override;
    void applicationWillEnterForeground(platform::Application& application) override;
    // The store version check's daily, then weekly check.
    void applicationDidBecomeActive(platform::Application& application) override;
    bool openURL(platform::Application& application, const std::string& url,
                 const std::string& sourceApplication, const nlohmann::json& annotation) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(
        platform::Application& application, const platform::DeviceToken& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                          const std::string& error) override;
    void didReceiveLocalNotification(platform::Application& application,
                                     const platform::LocalNotification& notification) override;
    // Lets the shell go while the window still exists.
    void applicationWillTerminate(platform::Application& application) override;

    // The network manager, the picture cache and the settings.
    void initGlobals();
    // What the first frame does not show: the screens' common background, the navigation bars'
    // picture and the tab strip's pictures of the states it does not open in.
    void loadHiddenPictures();
    // Builds the four-tab shell into the window and selects the first tab. From then on the
    // screens of a user who leaves go (SignedInScreenSweep), and a request the API client refused
    // for want of a signed-in user shows the sign-in prompt.
    void showMainView();
    // A navigation stack whose root is a new screen of the class (an empty screen when no screen
    // of that class is known).
    static std::shared_ptr<platform::NavigationController>
    newNavigationControllerForClass(const std::string& className);
    // Moves the shell's own tab bar off screen (hide) or back, resizing the content to match.
    void hideTabBar(bool hide);
    void didSelectedAtIndex(PXRichSegment& segment, std::uint32_t index) override;

    // The chat service signed this device off: "重新登录" runs signInAgain (the sign-out) and
    // selects the user centre through the main tab strip, "我知道了" ends the app at once.
    void chatSignedOffElsewhere(std::function<void()> signInAgain);
    // Received chat messages could not be stored.
    static void chatStoreFailed();

    // Sets the first-launch flags of this bundle version.
    void isFirstLunch(const std::string& version);
    void checkUpdate();

    // The token as the platform prints it, without brackets and spaces.
    static std::string deviceTokenText(const platform::DeviceToken& deviceToken);

private:
    platform::Window* m_window = nullptr;
    std::shared_ptr<RootViewController> m_tabBarController;
    std::shared_ptr<platform::NavigationController> m_mainCtrl;
    std::shared_ptr<PXRichSegment> m_mainTabSegment;
    std::unique_ptr<SignedInScreenSweep> m_sweep;
    platform::Observation m_signInNeeded;
    platform::LifetimeGuard m_lifetime; // work queued for later goes with the delegate
};

// The main tab strip of the application delegate, made by its first showMainView (none before);
// every tab root puts it at the bottom of its view.
std::shared_ptr<PXRichSegment> gMainTabSegment();

// Puts the main tab strip at the bottom of a tab root's view, wherever the tab shown before put
// it (same x, width and height); nothing before the strip exists.
void placeMainTabSegment(platform::View& view);
