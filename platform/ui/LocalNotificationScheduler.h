#pragma once

#include "platform/LocalNotification.h"

#include <memory>
#include <vector>

namespace platform {

class Timer;

// Keeps the app's scheduled local notifications (persisted under the data root, so they outlive
// the run) and delivers each when its fire date comes: to the application delegate while the app
// is active, otherwise by setting the badge number it carries. Delivered notifications are
// recorded.
class LocalNotificationScheduler final {
public:
    static LocalNotificationScheduler& shared();

    void scheduleLocalNotification(const LocalNotification& notification);
    // Delivers at once.
    void presentLocalNotificationNow(const LocalNotification& notification);
    // In fire-date order.
    std::vector<LocalNotification> scheduledLocalNotifications() const;
    void cancelAllLocalNotifications();

    // Delivers every notification whose fire date has come (the timer calls it).
    void fireDueNotifications();
    const std::vector<LocalNotification>& deliveredNotifications() const { return m_delivered; }

    // Tests: a fresh read of the stored list, as at start. Due dates are read on platform::Clock.
    void reload();

    ~LocalNotificationScheduler();

private:
    LocalNotificationScheduler();
    void save() const;
    void deliver(const LocalNotification& notification);
    void armTimer();

    std::vector<LocalNotification> m_scheduled;
    std::vector<LocalNotification> m_delivered;
    std::unique_ptr<Timer> m_timer;
    bool m_loaded = false;
};

} // namespace platform
