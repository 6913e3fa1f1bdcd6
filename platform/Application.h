#pragma once

#include "platform/ApplicationDelegate.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The application object: runs the app's lifecycle and tells the delegate each step, keeps the
// badge number, and stands in for push registration (Linux has no push service: registration
// fails with a clear error unless the settings supply a token).
class Application final {
public:
    enum class State { NotRunning, Inactive, Active, Background };
    // Notification types of registerForRemoteNotificationTypes().
    static constexpr int kBadge = 1;
    static constexpr int kSound = 2;
    static constexpr int kAlert = 4;

    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate); // not retained
    ApplicationDelegate* delegate() const;
    State applicationState() const;

    // Runs the app: launch, then the Qt event loop (a Qt application must exist), with the
    // window system's activation changes told to the delegate; terminate when the loop ends.
    int run(const nlohmann::json& launchOptions = nlohmann::json::object());

    // Lifecycle steps (the window glue and tests drive them); a step that does not apply to the
    // current state does nothing.
    bool launch(const nlohmann::json& launchOptions = nlohmann::json::object());
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground(); // back from the background: will-enter-foreground, then active
    void terminate();
    bool openURL(const std::string& url, const std::string& sourceApplication = {},
                 const nlohmann::json& annotation = nullptr);
    void receiveLocalNotification(const LocalNotification& notification);

    // Answers later on the main thread through the delegate: the configured token, else a failure.
    void registerForRemoteNotificationTypes(int types);
    int enabledRemoteNotificationTypes() const;

    long applicationIconBadgeNumber() const;
    void setApplicationIconBadgeNumber(long number);

private:
    Application();
    ~Application();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
