/*
 * Keeps the lifecycle state and turns each permitted change into a delegate callback.
 * Window-system events arrive through run(), or a caller drives the same steps directly, as main()
 * does with launch(). A step checks the current state, stores the new one and only then calls the
 * delegate, so a callback that asks applicationState() sees the new state and a repeated event is
 * ignored.
 */
#include "platform/Application.h"

#include "platform/Configuration.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <atomic>

namespace platform {

struct Application::Impl {
    ApplicationDelegate* delegate = nullptr;
    State state = State::NotRunning;
    int remoteTypes = 0;
    // Atomic, so the badge number can be read and set from several threads; the other fields are
    // plain and rely on one thread using them.
    std::atomic<long> badge{0};
};

Application::Application() : m_impl(std::make_unique<Impl>()) {}
Application::~Application() = default;

Application& Application::shared() {
    static Application application;
    return application;
}

// The pointer is borrowed: its owner must pass nullptr here before the delegate is destroyed, as
// main() does once its loop has ended.
void Application::setDelegate(ApplicationDelegate* delegate) {
    m_impl->delegate = delegate;
}

ApplicationDelegate* Application::delegate() const {
    return m_impl->delegate;
}

Application::State Application::applicationState() const {
    return m_impl->state;
}

int Application::run(const nlohmann::json& launchOptions) {
    auto* core = QCoreApplication::instance();
    if (!core)
        return 1;
    // Context of both connections: its destruction when run() returns disconnects the lambdas, so
    // later Qt signals no longer reach them.
    QObject context;
    if (auto* gui = qobject_cast<QGuiApplication*>(core)) {
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, &context,
                         [this](Qt::ApplicationState state) {
                             switch (state) {
                             case Qt::ApplicationActive:
                                 // Qt reports Active both after a mere loss of focus and after the
                                 // app was hidden; only the second needs the will-enter-foreground
                                 // callback first.
                                 if (m_impl->state == State::Background)
                                     enterForeground();
                                 else
                                     becomeActive();
                                 break;
                             case Qt::ApplicationInactive:
                                 resignActive();
                                 break;
                             case Qt::ApplicationHidden:
                             case Qt::ApplicationSuspended:
                                 enterBackground();
                                 break;
                             }
                         });
    }
    QObject::connect(core, &QCoreApplication::aboutToQuit, &context, [this] { terminate(); });
    if (!launch(launchOptions))
        return 1;
    const int result = QCoreApplication::exec();
    // Covers a loop that ends without aboutToQuit; if that signal already ran terminate(), the
    // state is NotRunning and this call does nothing.
    terminate();
    return result;
}

bool Application::launch(const nlohmann::json& launchOptions) {
    if (m_impl->state != State::NotRunning)
        return false;
    // Leaving NotRunning before the callback makes a nested launch() return false, and Inactive is
    // the state becomeActive() requires below.
    m_impl->state = State::Inactive;
    if (m_impl->delegate && !m_impl->delegate->didFinishLaunchingWithOptions(*this, launchOptions))
        return false;
    becomeActive();
    return true;
}

void Application::becomeActive() {
    if (m_impl->state != State::Inactive)
        return;
    m_impl->state = State::Active;
    if (m_impl->delegate)
        m_impl->delegate->applicationDidBecomeActive(*this);
}

void Application::resignActive() {
    if (m_impl->state != State::Active)
        return;
    m_impl->state = State::Inactive;
    if (m_impl->delegate)
        m_impl->delegate->applicationWillResignActive(*this);
}

void Application::enterBackground() {
    // Hiding an active app gives two callbacks, will-resign-active and then did-enter-background.
    // Hidden followed by Suspended gives them once, as the second event finds Background.
    resignActive();
    if (m_impl->state != State::Inactive)
        return;
    m_impl->state = State::Background;
    if (m_impl->delegate)
        m_impl->delegate->applicationDidEnterBackground(*this);
}

void Application::enterForeground() {
    if (m_impl->state != State::Background)
        return;
    m_impl->state = State::Inactive;
    if (m_impl->delegate)
        m_impl->delegate->applicationWillEnterForeground(*this);
    becomeActive();
}

void Application::terminate() {
    resignActive();
    if (m_impl->state == State::NotRunning)
        return;
    m_impl->state = State::NotRunning;
    if (m_impl->delegate)
        m_impl->delegate->applicationWillTerminate(*this);
}

bool Application::openURL(const std::string& url, const std::string& sourceApplication,
                          const nlohmann::json& annotation) {
    return m_impl->delegate && m_impl->delegate->openURL(*this, url, sourceApplication, annotation);
}

void Application::receiveLocalNotification(const LocalNotification& notification) {
    if (m_impl->delegate)
        m_impl->delegate->didReceiveLocalNotification(*this, notification);
}

void Application::registerForRemoteNotificationTypes(int types) {
    // Unknown bits are dropped: the mask is 1 | 2 | 4 = 7, so 12 is kept as 4.
    m_impl->remoteTypes = types & (kBadge | kSound | kAlert);
    const std::string configured = Configuration::shared().pushDeviceToken;
    RunLoop::post([this, configured] {
        // Read when the task runs, not when it was posted, so a delegate cleared in between is not
        // called.
        auto* delegate = m_impl->delegate;
        if (!delegate)
            return;
        if (configured.empty()) {
            delegate->didFailToRegisterForRemoteNotificationsWithError(
                *this, "remote notifications are not available: this system has no push "
                       "service and the settings supply no device token");
            return;
        }
        const auto token = DeviceToken::fromHex(configured);
        if (!token) {
            delegate->didFailToRegisterForRemoteNotificationsWithError(
                *this, "the device token in the settings is not hexadecimal text");
            return;
        }
        delegate->didRegisterForRemoteNotificationsWithDeviceToken(*this, *token);
    });
}

int Application::enabledRemoteNotificationTypes() const {
    return m_impl->remoteTypes;
}

long Application::applicationIconBadgeNumber() const {
    return m_impl->badge;
}

void Application::setApplicationIconBadgeNumber(long number) {
    m_impl->badge = number;
}

} // namespace platform
