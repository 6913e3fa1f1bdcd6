#pragma once

#include "tests/support/ScreenTest.h"

#include "platform/ui/NavigationController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace test {

// The forum and the main service's directory on one stand-in, a signed-in user, and a screen
// shown at the bottom of a navigation stack.
class ForumFixture : public ScreenTest {
protected:
    static constexpr const char* kAccount = "2010110101";
    static constexpr const char* kUserId = "10001";

    void SetUp() override;
    void TearDown() override;

    template <class Screen> Screen& show(std::shared_ptr<Screen> screen) {
        m_navigation = std::make_shared<platform::NavigationController>(screen);
        window->setRootViewController(m_navigation);
        platform::UIDriver::settle();
        return *screen;
    }
    platform::ViewController* top() const { return m_navigation->topViewController(); }

    // The forum requests to path (without the service's base), oldest first.
    std::vector<RecordedRequest> forumRequests(const std::string& path);
    // The JSON of a request's "requestBody" or, for an upload, "uploadParam".
    static nlohmann::json params(const RecordedRequest& request);
    // Puts the forum's own handlers back.
    void restoreForum();

    std::shared_ptr<platform::NavigationController> m_navigation;
};

} // namespace test
