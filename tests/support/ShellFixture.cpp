#include "tests/support/ShellFixture.h"

#include "app/home/HomeScreens.h"
#include "app/state/GlobalSetting.h"

#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/CardService.h"
#include "tools/standin/CardSignInService.h"
#include "tools/standin/HomeService.h"

#include <functional>

#include <gtest/gtest.h>

namespace test {

void ShellFixture::SetUp() {
    ScreenTest::SetUp();
    test::freshPreferences();
    standin::AccountService::install(m_main);
    standin::HomeService::install(m_main);
    useService(m_main, "/corvane", {"deviceId", "appVersion", "userId"});
    standin::CardService::install(m_card);
    standin::CardSignInService::install(m_card,
                                        standin::HomeService::defaultDataDirectory() / "users.json",
                                        standin::CardService::kToken);
    useStandinNetwork(m_main, m_card);
    platform::Configuration settings;
    settings.mailBridgeBase = m_main.url(standin::HomeService::kMailBridgeBase);
    settings.panoramaPage = m_main.url(standin::HomeService::kPanorama);
    platform::Configuration::setShared(settings);
    setToday("2015-03-01");
    HomeScreens::registerAll();
}

void ShellFixture::setToday(const std::string& day) {
    // A day that doesn't parse gives moment 0.
    const double moment =
        platform::DateFormatter("yyyy-MM-dd HH:mm").dateFromString(day + " 09:00").value_or(0);
    // An existing clock is moved, not replaced: on assignment the old FixedClock would be
    // destroyed after the new one was built, and its destructor would clear the source just set.
    if (m_clock)
        m_clock->setNow(moment);
    else
        m_clock = std::make_unique<FixedClock>(moment);
}

void ShellFixture::TearDown() {
    // The shell goes first: it was handed the window as a raw pointer, and ScreenTest::TearDown
    // drops that window.
    m_shell.reset();
    gSetting().setLoginUser(nullptr);
    m_clock.reset();
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
    platform::Configuration::setShared({});
}

void ShellFixture::showHome() {
    m_shell = std::make_unique<AppDelegate>();
    m_shell->setWindow(window.get());
    m_shell->showMainView();
    platform::UIDriver::settle();
}

// Takes the root of the stack, so it finds the home screen under pushed ones too; the cast throws
// std::bad_cast on a root of another type.
MainViewController& ShellFixture::home() const {
    return dynamic_cast<MainViewController&>(*homeStack().viewControllers().front());
}

// Needs showHome first; m_shell is null until then.
platform::NavigationController& ShellFixture::homeStack() const {
    return *m_shell->mainCtrl();
}

void ShellFixture::pressHomeButton(const std::string& name) const {
    // Depth first, a view before its subviews: the first Control of that name wins, and a plain
    // view of that name is merely searched through.
    const std::function<platform::Control*(platform::View&)> search =
        [&](platform::View& view) -> platform::Control* {
        if (auto* control = dynamic_cast<platform::Control*>(&view); control && view.name() == name)
            return control;
        for (const auto& sub : view.subviews())
            if (auto* found = search(*sub))
                return found;
        return nullptr;
    };
    auto* button = search(*home().view());
    if (!button) {
        ADD_FAILURE() << "no home button @" << name;
        return;
    }
    button->sendActions(platform::ControlEvent::TouchUpInside);
}

void ShellFixture::signInAs(const std::string& account) {
    // A failed ASSERT_TRUE leaves only this function; the calling test runs on.
    ASSERT_TRUE(SampleUsers::signIn(account)) << "no sample user " << account;
}

std::vector<RecordedRequest> ShellFixture::requestsTo(const std::string& path) const {
    return requestsAt("/corvane" + path);
}

std::vector<RecordedRequest> ShellFixture::requestsAt(const std::string& path) const {
    return ScreenHarness::requestsTo(m_main, path);
}

std::vector<RecordedRequest> ShellFixture::cardRequestsTo(const std::string& path) const {
    return ScreenHarness::requestsTo(m_card, path);
}

nlohmann::json ShellFixture::body(const RecordedRequest& request) {
    // With exceptions off, a missing field or broken JSON gives a discarded value (is_discarded())
    // instead of a throw.
    return nlohmann::json::parse(request.field("requestBody").value_or(""), nullptr, false);
}

} // namespace test
