#include "tests/settings/SettingsFixture.h"

#include "PXLibrary/PXRichSegment.h"
#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/shell/RootViewController.h"
#include "app/state/User.h"
#include "app/account/AccountScreens.h"
#include "app/settings/SettingsScreens.h"
#include "platform/Application.h"
#include "platform/Configuration.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/SettingsService.h"

namespace test {

void SettingsFixture::SetUp() {
    ScreenTest::SetUp();
    test::freshPreferences();
    standin::SettingsService::install(standin());
    useService(standin(), "/corvane", {"deviceId", "appVersion"});
    useStandinNetwork(standin());
    platform::Configuration settings;
    settings.aboutCopyright = kCopyright;
    settings.aboutSupport = kSupport;
    settings.teachingAffairsPage = standin().url(standin::SettingsService::kTeachingAffairsLogin);
    platform::Configuration::setShared(settings);
    AccountScreens::registerAll();
    SettingsScreens::registerAll();
    m_shell = std::make_unique<AppDelegate>();
    m_shell->setWindow(window.get());
    m_shell->showMainView();
    platform::Application::shared().setDelegate(m_shell.get());
    platform::UIDriver::settle();
}

void SettingsFixture::TearDown() {
    // These answers, senders and histories are static, so they would carry over into the next test
    // if they were not cleared here.
    platform::ImagePickerController::clearAnswers();
    platform::MessageComposeViewController::setTextMessageSender({});
    platform::MailComposeViewController::setMailSender({});
    platform::ComposeViewController::clearHistory();
    // The application was handed a raw pointer in SetUp, so it has to let go before reset destroys
    // the delegate.
    platform::Application::shared().setDelegate(nullptr);
    m_shell.reset();
    gSetting().setLoginUser(nullptr);
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
    platform::Configuration::setShared({});
}

void SettingsFixture::signInAs(const std::string& account) {
    ASSERT_TRUE(SampleUsers::signIn(account)) << "no sample user " << account;
}

std::vector<RecordedRequest> SettingsFixture::mainRequests(const std::string& path) {
    // The prefix is the one given to useService in SetUp, so "/user/update/userinfo" finds
    // requests to "/corvane/user/update/userinfo".
    return requestsTo(standin(), "/corvane" + path);
}

void SettingsFixture::showTab(std::size_t index) {
    const auto strip = gMainTabSegment();
    ASSERT_TRUE(strip);
    strip->setSelectedIndex(static_cast<std::uint32_t>(index));
    platform::UIDriver::settle();
}

std::size_t SettingsFixture::selectedTab() const {
    const auto strip = gMainTabSegment();
    // With no strip, 99 matches no tab the tests ask for, so a comparison fails instead of a null
    // pointer being followed.
    return strip ? strip->selectedIndex() : 99;
}

} // namespace test
