#pragma once

#include "tests/support/ShellFixture.h"

#include <cstddef>
#include <set>
#include <string>

namespace platform {
class NavigationController;
} // namespace platform

namespace test {

// The shell's tabs.
constexpr std::size_t kHomeTab = 0;
constexpr std::size_t kUserCentreTab = 1;
constexpr std::size_t kSettingsTab = 2;
constexpr std::size_t kMoreTab = 3;

// The whole four-tab shell of the app, its screens registered as the app binary registers them,
// against the stand-in services of every screen: the main and forum services on m_main, the card
// service on m_card. There is no chat service. Every test starts with an empty preferences store
// and ends signed out.
class WholeAppFixture : public ShellFixture {
protected:
    void SetUp() override;

    // A new shell, as at a start, with the sample user of account signed in; nobody without one.
    // What the last one presented goes.
    void startShell(const char* account);
    // The new shell, once every request it sent is answered.
    void showShell(const char* account);
    platform::NavigationController& stackOf(std::size_t tab) const;
    std::size_t selectedTab() const;
    // Every request answered and what the answers set off done.
    bool settled();

    // The texts of the visible views in the window.
    std::set<std::string> shownTexts() const;
    // Whether any of the texts holds part.
    static bool contains(const std::set<std::string>& texts, const std::string& part);
    void clearRequests();
};

} // namespace test
