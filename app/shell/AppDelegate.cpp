/*
 * Starts the application, builds its four-tab shell and answers the platform's callbacks.
 * didFinishLaunchingWithOptions readies the shared objects, then showMainView builds the tabs and
 * the strip, and slower work waits until the first frame is out. A tap on the strip comes back
 * through didSelectedAtIndex, which switches the tab controller. The delegate owns the strip,
 * while the free functions reach it through a weak pointer and do nothing once it is gone. Launch
 * flags and the push token go to the preferences.
 */
#include "app/shell/AppDelegate.h"

#include "app/api/CVNetworkManager.h"
#include "app/shell/RootViewController.h"
#include "app/shell/SignInPrompt.h"
#include "app/shell/SignedInScreenSweep.h"
#include "app/state/CrashRecorder.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/ui/CVCacheManager.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "app/ui/MainTabView.h"

#include "PXLibrary/PXRichSegment.h"
#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/DeviceToken.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/PaymentService.h"
#include "platform/Preferences.h"
#include "platform/StoreVersionCheck.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Window.h"

#include <array>
#include <cstdlib>

namespace {

// Used both for the strip's own height and for the room hideTabBar leaves under the content, so
// the two change together.
constexpr double kStripHeight = 49;
constexpr double kNavigationHeight = 64;
// Preferences, each followed by the bundle version.
constexpr const char* kFirstLaunch = "firstLaunch";
constexpr const char* kEverLaunched = "everLaunched";

// Weak, so that the free functions below never keep the strip alive: once its owners let go,
// lock() gives null and callers skip their work.
std::weak_ptr<PXRichSegment>& mainTabSegment() {
    static std::weak_ptr<PXRichSegment> segment;
    return segment;
}

// The tab roots by class name; the feature folders register them.
constexpr std::array<const char*, 4> kTabRoots{"MainViewController", "MsgViewController",
                                               "AboutViewController", "MoreViewController"};

// Every navigation bar gets the app's white title over a light status bar; its background picture
// comes with the pictures the first frame does not show (loadHiddenPictures).
void styleBars() {
    platform::NavigationBar::setDefaultTitleTextAttributes(
        {platform::Font::fontWithName("HelveticaNeue-CondensedBlack", 20),
         platform::Color::whiteColor()});
    platform::StatusBar::setStyle(platform::StatusBarStyle::LightContent);
}

std::string hostOf(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const std::size_t start = scheme + 3;
    const std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
} // namespace

std::shared_ptr<PXRichSegment> gMainTabSegment() {
    return mainTabSegment().lock();
}

void placeMainTabSegment(platform::View& view) {
    const auto strip = gMainTabSegment();
    if (!strip)
        return;
    const platform::Rect frame = strip->frame();
    // Only y is worked out anew: in a view 455 high, a strip 49 high goes to y = 406.
    strip->setFrame({frame.x, view.bounds().height - frame.height, frame.width, frame.height});
    view.addSubview(strip);
}

AppDelegate::AppDelegate() {
    // A write whose screen has gone is told in an alert over whatever is on top, to its user
    auto& writes = WritesOnTheirWay::shared();
    // The user id is asked for each time the function is called, not fixed here, so a later
    // sign-in or sign-out counts.
    writes.setSignedInUser([] { return gSetting().loginUserId(); });
    writes.setTeller([](const WritesOnTheirWay::Outcome& outcome) {
        Dialog::alertWithTitle(outcome.title, outcome.message);
    });
}

AppDelegate::~AppDelegate() {
    // The strip is shared and may outlive this object, and its delegate was set from a plain this
    // pointer. Clearing it keeps a later tap from calling a destroyed delegate.
    if (m_mainTabSegment)
        m_mainTabSegment->setDelegate(nullptr);
}

void AppDelegate::applicationWillTerminate(platform::Application&) {
    if (m_mainTabSegment) {
        // Cleared while the strip is still held. After the reset below, the destructor finds no
        // strip and skips this step.
        m_mainTabSegment->setDelegate(nullptr);
        m_mainTabSegment->removeFromSuperview();
        m_mainTabSegment.reset();
    }
    // What reacts to sign-in notices goes before the shell it acts on. Once m_tabBarController is
    // null, hideTabBar and didSelectedAtIndex return without doing anything.
    m_sweep.reset();
    m_signInNeeded.reset();
    m_mainCtrl.reset();
    m_tabBarController.reset();
}

bool AppDelegate::didFinishLaunchingWithOptions(platform::Application& application,
                                                const nlohmann::json&) {
    // The crash recorder is dealt with ahead of the bars, the shared objects and the shell, so it
    // is in place while those are set up.
    CrashRecorder::foldPending();
    CrashRecorder::shared().install();
    styleBars();
    initGlobals();
    application.registerForRemoteNotificationTypes(platform::Application::kBadge |
                                                   platform::Application::kSound |
                                                   platform::Application::kAlert);
    const std::string version = platform::Bundle::mainBundle().version();
    // The version is captured by value because this may run after the launch call has returned.
    // The order inside matters: isFirstLunch writes the flag that the next line reads, so
    // checkUpdate runs only on the first launch of a bundle version.
    auto recordLaunch = m_lifetime.guard([this, version] {
        loadHiddenPictures();
        isFirstLunch(version);
        if (platform::Preferences::standard().boolForKey(kFirstLaunch + version))
            checkUpdate();
    });
    // The shell is built only when a window was set beforehand. Without one there is no frame to
    // wait for, so the queued work runs at once, and loadHiddenPictures passes over the strip that
    // was not made.
    if (m_window) {
        m_window->setBackgroundColor(platform::Color::blackColor());
        showMainView();
        // The pictures the first frame does not show, the first-launch flags and the version
        // check (which write to disk) follow the first frame.
        m_window->afterFirstFrame(recordLaunch);
    } else {
        recordLaunch();
    }
    return true;
}

// The results are dropped: the calls are there to reach the three shared objects before
// showMainView builds any screen.
void AppDelegate::initGlobals() {
    gNetworkManager();
    gCacheManager();
    gSetting();
}

void AppDelegate::loadHiddenPictures() {
    gCacheManager().initStretchImages();
    platform::NavigationBar::setDefaultBackgroundImage(
        platform::Image::named("top7.png").resizableImage({0, 4, 0, 4}));
    if (m_mainTabSegment)
        MainTabView::loadOtherPictures(*m_mainTabSegment);
}

// The order of kTabRoots fixes the tab numbers, and the strip's indexes are used as those same
// numbers, so the list and the strip's segments must stay in step.
void AppDelegate::showMainView() {
    std::vector<std::shared_ptr<platform::ViewController>> tabs;
    for (const char* root : kTabRoots)
        tabs.push_back(newNavigationControllerForClass(root));
    // The cast holds because each entry came from newNavigationControllerForClass. It is taken
    // here because the list is moved away a few lines below.
    m_mainCtrl = std::static_pointer_cast<platform::NavigationController>(tabs.front());

    m_tabBarController = std::make_shared<RootViewController>();
    m_tabBarController->view()->setBackgroundColor(platform::Color::blackColor());
    m_tabBarController->setViewControllers(std::move(tabs));
    m_tabBarController->view()->setClipsToBounds(false);
    // This adjusts only the subviews present at the moment of the call, so it comes after the tabs
    // have been handed over.
    hideTabBar(true);
    // The sweep receives the shell as a weak pointer and so does not keep it alive.
    m_sweep = std::make_unique<SignedInScreenSweep>(m_tabBarController);
    m_signInNeeded = platform::NotificationCenter::defaultCenter().addObserver(
        CVNetworkManager::kSignInNeeded, [](const auto&) { SignInPrompt::show(); });

    // Made once: a further call builds new tabs but keeps the strip already there.
    if (!m_mainTabSegment) {
        m_mainTabSegment = CVUICreator::createMainTabSegment();
        if (m_mainTabSegment) {
            m_mainTabSegment->setDelegate(this);
            const double height = m_tabBarController->view()->frame().height;
            // The strip sits in a tab root's view, below a navigation bar, so both heights come
            // off. With a shell 568 high, y is 568 - 49 - 64 = 455. placeMainTabSegment later
            // replaces y but keeps the x, width and height given here.
            m_mainTabSegment->setFrame(
                {0, height - kStripHeight - kNavigationHeight, 320, kStripHeight});
            m_mainTabSegment->setSelectedIndex(0);
            mainTabSegment() = m_mainTabSegment;
        }
    }

    if (m_window) {
        m_window->setRootViewController(m_tabBarController);
        m_window->makeKeyAndVisible();
    }
    m_tabBarController->setSelectedIndex(0);
}

std::shared_ptr<platform::NavigationController>
AppDelegate::newNavigationControllerForClass(const std::string& className) {
    auto root = platform::ScreenFactory::make(className);
    // An unknown class still yields a stack with an empty screen. Leaving it out would shift the
    // later tabs against the strip's indexes.
    if (!root) {
        platform::Log::debug("no screen of class " + className + ": the tab stays empty");
        root = std::make_shared<platform::ViewController>();
    }
    return std::make_shared<platform::NavigationController>(std::move(root));
}

// With a view 568 high, hiding puts the bar at y = 568, just below the edge, and makes the content
// 568 high. Showing puts the bar at 519 and cuts the content to 519. Each subview other than the
// bar counts as content.
void AppDelegate::hideTabBar(bool hide) {
    if (!m_tabBarController)
        return;
    const auto& view = m_tabBarController->view();
    const double height = view->frame().height;
    const auto* tabBar = m_tabBarController->tabBar().get();
    for (const auto& sub : view->subviews()) {
        platform::Rect frame = sub->frame();
        if (sub.get() == tabBar)
            frame.y = hide ? height : height - kStripHeight;
        else
            frame.height = hide ? height : height - kStripHeight;
        sub->setFrame(frame);
    }
}

// The strip's index is passed on unchanged as the tab number.
void AppDelegate::didSelectedAtIndex(PXRichSegment&, std::uint32_t index) {
    if (m_tabBarController)
        m_tabBarController->setSelectedIndex(index);
}

void AppDelegate::chatSignedOffElsewhere(std::function<void()> signInAgain) {
    auto alert =
        std::make_shared<platform::AlertView>("您的账号已经在别处登录!", "", nullptr, std::nullopt,
                                              std::vector<std::string>{"重新登录", "我知道了"});
    // The index follows the button list above: 0 signs in again, 1 ends the process, and std::exit
    // does not return, so no sign-out runs then. The callback is moved into the handler because
    // the alert is answered after this method has returned.
    alert->setClickHandler([signInAgain = std::move(signInAgain)](int index) {
        if (index == 1)
            std::exit(0);
        // The user's own sign-out, then the user centre through the main strip, where the user
        // signs in again
        signInAgain();
        // Comes after the sign-out, so that the tab is selected once the old user has been dealt
        // with.
        SignInPrompt::loginAction();
    });
    alert->show();
}

void AppDelegate::chatStoreFailed() {
    Dialog::simpleToast("聊天记录保存失败");
}

void AppDelegate::isFirstLunch(const std::string& version) {
    auto& store = platform::Preferences::standard();
    if (store.boolForKey(kEverLaunched + version)) {
        store.setBool(kFirstLaunch + version, false);
    } else {
        store.setBool(kEverLaunched + version, true);
        store.setBool(kFirstLaunch + version, true);
    }
    store.synchronize();
}

// The settings go to the shared check object before the check is started.
void AppDelegate::checkUpdate() {
    auto& check = platform::StoreVersionCheck::shared();
    check.setAppID(platform::Configuration::shared().storeIdentifier);
    check.setAppName("i岚医");
    check.setAlertType(platform::StoreVersionCheck::AlertType::Skip);
    check.checkVersion();
}

void AppDelegate::applicationDidBecomeActive(platform::Application&) {
    auto& check = platform::StoreVersionCheck::shared();
    check.checkVersionDaily();
    check.checkVersionWeekly();
}

void AppDelegate::applicationWillEnterForeground(platform::Application& application) {
    application.setApplicationIconBadgeNumber(0);
    platform::NotificationCenter::defaultCenter().post(kEnterForeground);
}

bool AppDelegate::openURL(platform::Application&, const std::string& url, const std::string&,
                          const nlohmann::json&) {
    if (hostOf(url) == "safepay") {
        platform::PaymentService::defaultService().processOrderWithPaymentResult(
            url, [](const nlohmann::json& result) {
                // Only the status: the rest of the result repeats the order.
                const auto status = result.find("resultStatus");
                // A result without a status is logged as an empty object, "{}".
                const nlohmann::json shown = status == result.end()
                                                 ? nlohmann::json::object()
                                                 : nlohmann::json{{"resultStatus", *status}};
                // The replace handler puts a substitute character where the text is not valid
                // UTF-8; the default handler would throw from this callback.
                platform::Log::debug(
                    "result = " +
                    shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            });
    }
    return true;
}

std::string AppDelegate::deviceTokenText(const platform::DeviceToken& deviceToken) {
    // Drops the first and last character, then the spaces: "<0a1b 2c3d>" has 11 characters, the
    // middle 9 are kept, and the result is "0a1b2c3d". The length test comes first because size()
    // - 2 is unsigned and would wrap round for a shorter text.
    const std::string description = deviceToken.description();
    if (description.size() < 2)
        return {};
    std::string text;
    for (const char c : description.substr(1, description.size() - 2)) {
        if (c != ' ')
            text += c;
    }
    return text;
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application&, const platform::DeviceToken& deviceToken) {
    auto& store = platform::Preferences::standard();
    store.setString(platform::DeviceToken::kPreferencesKey, deviceTokenText(deviceToken));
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
