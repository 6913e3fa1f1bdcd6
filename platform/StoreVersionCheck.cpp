/*
 * Records version checks and decides when one is due. The daily and weekly calls share one helper
 * and one stored time, so a check run by either puts off both.
 */
#include "platform/StoreVersionCheck.h"

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace platform {

namespace {

constexpr double kDay = 86400;

} // namespace

StoreVersionCheck& StoreVersionCheck::shared() {
    static StoreVersionCheck check;
    return check;
}

void StoreVersionCheck::checkVersion() {
    ++m_checksRun;
    auto& store = Preferences::standard();
    store.setObject(kLastCheckKey, Clock::now());
    store.synchronize();
    Log::debug("version check of " + m_appName + " (" + m_appID +
               "): no store to ask on this machine, no newer version offered");
}

void StoreVersionCheck::checkVersionDaily() {
    checkWhenOlderThan(kDay);
}

void StoreVersionCheck::checkVersionWeekly() {
    checkWhenOlderThan(7 * kDay);
}

std::optional<double> StoreVersionCheck::lastCheck() const {
    const auto value = Preferences::standard().objectForKey(kLastCheckKey);
    // A missing or non-numeric value counts as no check yet, which makes the next daily or weekly
    // call run one.
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

void StoreVersionCheck::checkWhenOlderThan(double seconds) {
    const auto last = lastCheck();
    // Due at exactly the interval: 86400 seconds after the last check the daily call runs, at
    // 86399 it does not.
    if (!last || Clock::now() - *last >= seconds)
        checkVersion();
}

} // namespace platform
