/*
 * Runs the app's launch steps and answers the platform's events. Launch sets up crash recording,
 * then the process-wide objects, then asks for push notifications and last updates the
 * first-launch flags, which decide whether the version check runs. The flags and the device token
 * go to the standard preferences and outlast the process.
 */
#include "app/AppDelegate.h"

#include "app/CVNetworkManager.h"
#include "app/CrashRecorder.h"
#include "app/GlobalSetting.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"

namespace {
std::string hostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const std::size_t start = scheme + 3;
    const std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

bool AppDelegate::didFinishLaunchingWithOptions(platform::Application& application,
                                                const nlohmann::json&) {
    // Crash recording comes first so that it is already installed while the global objects are
    // built.
    CrashRecorder::foldPending();
    CrashRecorder::shared().install();
    initGlobals();
    application.registerForRemoteNotificationTypes(platform::Application::kBadge |
                                                   platform::Application::kSound |
                                                   platform::Application::kAlert);
    const std::string version = platform::Bundle::mainBundle().version();
    isFirstLunch(version);
    // Reads the flag that isFirstLunch has just written, so that call must come before.
    if (platform::Preferences::standard().boolForKey("firstLaunch" + version))
        checkUpdate();
    return true;
}

// Called for the side effect: gNetworkManager builds its manager on the first call, so this
// happens at launch and not at the first request.
void AppDelegate::initGlobals() {
    gNetworkManager();
    gSetting();
}

// Both keys carry the version, so an update counts as a first launch again. The first run of a
// version sets both flags; the second finds "everLaunched" and turns "firstLaunch" off.
void AppDelegate::isFirstLunch(const std::string& version) {
    auto& store = platform::Preferences::standard();
    if (store.boolForKey("everLaunched" + version)) {
        store.setBool("firstLaunch" + version, false);
    } else {
        store.setBool("everLaunched" + version, true);
        store.setBool("firstLaunch" + version, true);
    }
    store.synchronize();
}

void AppDelegate::checkUpdate() {
    // There is no app store on this machine to ask; the check says so.
    platform::Log::debug("version check of i岚医 (" +
                         platform::Configuration::shared().storeIdentifier +
                         "): no store to ask on this machine");
}

void AppDelegate::applicationWillEnterForeground(platform::Application& application) {
    application.setApplicationIconBadgeNumber(0);
    // Observers find this notice by its exact name.
    platform::NotificationCenter::defaultCenter().post("APP_ENTER_FOREGROUND");
}

// The result is true for every URL, whether or not its host is known.
bool AppDelegate::openURL(platform::Application&, const std::string& url, const std::string&,
                          const nlohmann::json&) {
    if (hostOf(url) == "safepay")
        platform::Log::debug("payment return URL, no payment service on this machine: " + url);
    return true;
}

std::string AppDelegate::deviceTokenText(const platform::DeviceToken& deviceToken) {
    const std::string description = deviceToken.description();
    // Shorter text can't hold both brackets, and size - 2 would wrap around below.
    if (description.size() < 2)
        return {};
    std::string text;
    // Drops the first and last character and the spaces: "<12ab 34cd>" becomes "12ab34cd".
    for (const char c : description.substr(1, description.size() - 2)) {
        if (c != ' ')
            text += c;
    }
    return text;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const platform::DeviceToken& deviceToken) {
    auto& store = platform::Preferences::standard();
    store.setString("DEVICE_TOKEN", deviceTokenText(deviceToken));
    store.synchronize();
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(platform::Application&,
                                                                   const std::string& error) {
    platform::Log::debug("Failed to get token, error: " + error);
}

void AppDelegate::didReceiveLocalNotification(platform::Application& application,
                                              const platform::LocalNotification&) {
    application.setApplicationIconBadgeNumber(0);
}
