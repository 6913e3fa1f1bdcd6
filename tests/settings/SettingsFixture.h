#pragma once

#include "app/shell/AppDelegate.h"
#include "tests/support/ScreenTest.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace test {

// The shell over the stand-in main service with the profile, switch, feedback and share
// endpoints, the about page's names set, and the settings tabs' screens registered.
class SettingsFixture : public ScreenTest {
protected:
    static constexpr const char* kCopyright = "岚川医科大学";
    static constexpr const char* kSupport = "岚川数联信息技术有限公司";

    void SetUp() override;
    void TearDown() override;

    // The sample user of this account is the login user.
    static void signInAs(const std::string& account);
    // The requests to path of the main service, in order.
    std::vector<RecordedRequest> mainRequests(const std::string& path);
    // The screen on top of the selected tab, as its class.
    template <class Screen> Screen* shown() { return dynamic_cast<Screen*>(top()); }
    // Selects a tab through the main tab strip.
    void showTab(std::size_t index);
    // The selected tab.
    std::size_t selectedTab() const;

    std::unique_ptr<AppDelegate> m_shell;
};

} // namespace test
