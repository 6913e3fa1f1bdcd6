/*
 * Holds pending notifications in a list sorted by fire date, mirrors it to a JSON file and checks
 * it with a repeating timer. The list is read from the file on first use; scheduling, cancelling
 * and firing then change it, save it and call armTimer, which runs the timer only while something
 * is pending. Due entries leave the list before deliver records them and passes them to the
 * application.
 */
#include "platform/ui/LocalNotificationScheduler.h"

#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>

#include <algorithm>

namespace platform {
namespace {

// Fire dates are compared with the clock at each tick, so delivery can come about a second late,
// and a changed clock is noticed at the next tick.
constexpr double kPollSeconds = 1;

std::filesystem::path storeFile() {
    return Paths::library() / "LocalNotifications.json";
}

nlohmann::json toJson(const LocalNotification& n) {
    return {{"fireDate", n.fireDate},
            {"timeZone", n.timeZone ? nlohmann::json(*n.timeZone) : nlohmann::json()},
            {"alertBody", n.alertBody},
            {"alertAction", n.alertAction},
            {"hasAction", n.hasAction},
            {"soundName", n.soundName},
            {"applicationIconBadgeNumber", n.applicationIconBadgeNumber},
            {"userInfo", n.userInfo}};
}

// A missing key or a value of the wrong type gives the fallback. Calling get on a mismatched type
// would throw, and one bad field would then stop the whole load.
template <typename T> T valueOr(const nlohmann::json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        return it->is_string() ? it->template get<std::string>() : fallback;
    } else if constexpr (std::is_same_v<T, bool>) {
        return it->is_boolean() ? it->template get<bool>() : fallback;
    } else {
        return it->is_number() ? it->template get<T>() : fallback;
    }
}

std::optional<LocalNotification> fromJson(const nlohmann::json& j) {
    // The fire date is the one field an entry cannot do without; entries lacking a numeric one are
    // skipped.
    if (!j.is_object() || !j.contains("fireDate") || !j["fireDate"].is_number())
        return std::nullopt;
    LocalNotification n;
    n.fireDate = j["fireDate"].get<double>();
    if (const auto it = j.find("timeZone"); it != j.end() && it->is_string())
        n.timeZone = it->get<std::string>();
    n.alertBody = valueOr<std::string>(j, "alertBody", {});
    n.alertAction = valueOr<std::string>(j, "alertAction", {});
    n.hasAction = valueOr<bool>(j, "hasAction", true);
    n.soundName = valueOr<std::string>(j, "soundName", {});
    n.applicationIconBadgeNumber = valueOr<long>(j, "applicationIconBadgeNumber", 0);
    if (const auto it = j.find("userInfo"); it != j.end() && it->is_object())
        n.userInfo = *it;
    return n;
}

} // namespace

LocalNotificationScheduler& LocalNotificationScheduler::shared() {
    static LocalNotificationScheduler scheduler;
    return scheduler;
}

LocalNotificationScheduler::LocalNotificationScheduler() = default;
LocalNotificationScheduler::~LocalNotificationScheduler() {
    // At process exit the Qt application is gone and its timers with it.
    if (!QCoreApplication::instance())
        (void)m_timer.release();
}

void LocalNotificationScheduler::reload() {
    // Set even when there is no file, so that later calls do not read again and replace the list
    // in memory.
    m_loaded = true;
    m_scheduled.clear();
    if (const auto text = readFile(storeFile())) {
        // With exceptions turned off, broken JSON gives a discarded value, which is not an array
        // and ends in the log line below. The list then stays empty, and the next save overwrites
        // the file.
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_array()) {
            for (const auto& item : json)
                if (auto n = fromJson(item))
                    m_scheduled.push_back(std::move(*n));
        } else {
            Log::debug("Unreadable local notification store ignored");
        }
    }
    // The other methods rely on this order. Entries with equal dates keep their stored order.
    std::stable_sort(m_scheduled.begin(), m_scheduled.end(),
                     [](const auto& a, const auto& b) { return a.fireDate < b.fireDate; });
    armTimer();
}

void LocalNotificationScheduler::save() const {
    // Made an array explicitly, since an empty default value would be written as null and reload
    // would reject it.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : m_scheduled)
        list.push_back(toJson(n));
    if (!writeFileAtomically(storeFile(), list.dump()))
        Log::debug("Local notifications could not be stored");
}

void LocalNotificationScheduler::scheduleLocalNotification(const LocalNotification& notification) {
    if (!m_loaded)
        reload();
    // Inserts after entries of the same date: a new 20 among 10, 20, 20, 30 goes just before the
    // 30. A date already past is accepted and fires at the next tick.
    const auto at = std::upper_bound(
        m_scheduled.begin(), m_scheduled.end(), notification.fireDate,
        [](double fireDate, const LocalNotification& n) { return fireDate < n.fireDate; });
    m_scheduled.insert(at, notification);
    save();
    armTimer();
}

void LocalNotificationScheduler::presentLocalNotificationNow(
    const LocalNotification& notification) {
    // Never enters the scheduled list or the file.
    deliver(notification);
}

std::vector<LocalNotification> LocalNotificationScheduler::scheduledLocalNotifications() const {
    if (!m_loaded)
        const_cast<LocalNotificationScheduler*>(this)->reload();
    return m_scheduled;
}

void LocalNotificationScheduler::cancelAllLocalNotifications() {
    // The stored list is about to be overwritten, so there is no need to read it first.
    m_loaded = true;
    m_scheduled.clear();
    save();
    armTimer();
}

void LocalNotificationScheduler::fireDueNotifications() {
    if (!m_loaded)
        reload();
    const double t = Clock::now();
    std::vector<LocalNotification> due;
    // The earliest entry is in front, so the loop stops at the first one still to come. With dates
    // 5, 10 and 12 at time 10, the first two are taken.
    while (!m_scheduled.empty() && m_scheduled.front().fireDate <= t) {
        due.push_back(m_scheduled.front());
        m_scheduled.erase(m_scheduled.begin());
    }
    // Saved before delivery, so a run that ends during delivery does not repeat these at the next
    // start. Delivering from the separate list also lets a receiver schedule or cancel without
    // disturbing the loop.
    if (!due.empty())
        save();
    armTimer();
    for (const auto& n : due)
        deliver(n);
}

void LocalNotificationScheduler::deliver(const LocalNotification& notification) {
    m_delivered.push_back(notification);
    Log::debug("Local notification: " + notification.alertBody);
    auto& app = Application::shared();
    // Outside the active state only the badge changes, and it is replaced, not added to.
    if (app.applicationState() == Application::State::Active)
        app.receiveLocalNotification(notification);
    else
        app.setApplicationIconBadgeNumber(notification.applicationIconBadgeNumber);
}

void LocalNotificationScheduler::armTimer() {
    if (m_scheduled.empty()) {
        m_timer.reset();
        return;
    }
    // A running timer is kept, so frequent scheduling does not keep pushing back the next tick.
    if (!m_timer || !m_timer->isValid())
        m_timer = Timer::scheduled(kPollSeconds, true, [this] { fireDueNotifications(); });
}

} // namespace platform
