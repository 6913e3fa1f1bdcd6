#pragma once

#include <optional>
#include <string>

namespace platform {

// The store version check. This machine has no app store to ask, so a check finds no newer
// version and offers nothing; each check that runs is still counted and its time kept in the
// preferences, so that the daily and weekly checks run only when one is due.
class StoreVersionCheck final {
public:
    // What the alert of a newer version would offer: update only; update or next time; update,
    // next time or skip this version.
    enum class AlertType { Force, Option, Skip };

    // Preferences key of the last check's time (seconds since 1970).
    static constexpr const char* kLastCheckKey = "StoreVersionCheck.lastCheck";

    static StoreVersionCheck& shared();

    const std::string& appID() const { return m_appID; }
    void setAppID(const std::string& appID) { m_appID = appID; }
    const std::string& appName() const { return m_appName; }
    void setAppName(const std::string& appName) { m_appName = appName; }
    AlertType alertType() const { return m_alertType; }
    void setAlertType(AlertType alertType) { m_alertType = alertType; }

    void checkVersion();
    // A check when none ran in the last day (week), or never.
    void checkVersionDaily();
    void checkVersionWeekly();

    // Checks run by this process.
    int checksRun() const { return m_checksRun; }
    // When the last check ran, in seconds since 1970 (also one of an earlier run).
    std::optional<double> lastCheck() const;

private:
    void checkWhenOlderThan(double seconds);

    std::string m_appID;
    std::string m_appName;
    AlertType m_alertType = AlertType::Option;
    int m_checksRun = 0;
};

} // namespace platform
