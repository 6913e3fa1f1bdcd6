#include "tests/app/shell/ShellFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "ilanyi/AppScreens.h"
#include "platform/Configuration.h"
#include "platform/Preferences.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Barriers.h"
#include "tests/support/SampleUsers.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/AnniversaryService.h"
#include "tools/standin/AssociationService.h"
#include "tools/standin/CampusService.h"
#include "tools/standin/CardService.h"
#include "tools/standin/CardSignInService.h"
#include "tools/standin/ClassmateService.h"
#include "tools/standin/DonationService.h"
#include "tools/standin/ForumService.h"
#include "tools/standin/HomeService.h"
#include "tools/standin/InfoService.h"
#include "tools/standin/SettingsService.h"
#include "tools/standin/TeachingService.h"

#include <filesystem>
#include <functional>
#include <vector>

namespace test {

void ShellFixture::SetUp() {
    ScreenTest::SetUp();
    auto& store = platform::Preferences::standard();
    // Removing the file is not enough, as the store object is shared by the whole process: reload
    // makes it drop the values it still holds from an earlier test.
    std::filesystem::remove(store.file());
    store.reload();
    const auto data = standin::AccountService::defaultDataDirectory();
    standin::AccountService::install(m_main);
    standin::InfoService::install(m_main);
    standin::HomeService::install(m_main);
    standin::DonationService::install(m_main);
    standin::AnniversaryService::install(m_main, "rtsp://127.0.0.1:1");
    standin::SettingsService::install(m_main);
    standin::CampusService::install(m_main);
    standin::TeachingService::install(m_main);
    standin::ForumService::installDirectory(m_main, data);
    standin::AssociationService::install(m_main);
    standin::ClassmateService::install(m_main);
    standin::ForumService::install(m_main);
    standin::CardService::install(m_card);
    standin::CardSignInService::install(m_card, data / "users.json", standin::CardService::kToken);
    // The addresses come from the servers themselves, so the main server answers for two services
    // under different paths and the card server for the third.
    setGNetworkManager(std::make_unique<CVNetworkManager>(
        ServiceBases{m_main.url("/corvane"), m_main.url("/forum"), m_card.url()}, "dev-walk",
        "1.0.0"));
    // Starts from a default configuration, not from the shared one, so no setting of an earlier
    // test carries over.
    platform::Configuration settings;
    settings.chatHost = "127.0.0.1";
    settings.chatPort = 1; // no chat service: these tests are about the screens
    settings.mailBridgeBase = m_main.url(standin::HomeService::kMailBridgeBase);
    platform::Configuration::setShared(settings);
    AppScreens::registerAll();
}

void ShellFixture::TearDown() {
    // The shell goes while the window, the servers and the network manager are still there. It was
    // given the window as a bare pointer, and its screens may still use the network manager, which
    // is therefore cleared only after the servers have stopped.
    m_shell.reset();
    gSetting().setLoginUser(nullptr);
    ScreenTest::TearDown();
    m_main.stop();
    m_card.stop();
    setGNetworkManager(nullptr);
    platform::Configuration::setShared({});
}

// A null account means that nobody is signed in. If the sign-in fails, the assertion leaves only
// this function, with no shell made.
void ShellFixture::startShell(const char* account) {
    if (m_shell) {
        // What the last shell presented leaves the window with it
        std::vector<platform::ViewController*> presenters{m_shell->tabBarController().get()};
        // The tab bar controller can present a screen, and so can the screen on top of a tab's
        // stack. They are collected while the old shell still owns them and dismissed before it is
        // destroyed.
        for (std::size_t tab : {kHomeTab, kUserCentreTab, kSettingsTab, kMoreTab})
            presenters.push_back(stackOf(tab).topViewController());
        for (auto* presenter : presenters)
            if (presenter && presenter->presentedViewController())
                presenter->dismissViewController(false);
    }
    // The old shell is gone before the user changes, so it does not react to the sign-in meant for
    // the next one.
    m_shell.reset();
    if (account)
        ASSERT_TRUE(SampleUsers::signIn(account));
    else
        gSetting().setLoginUser(nullptr);
    m_shell = std::make_unique<AppDelegate>();
    m_shell->setWindow(window.get());
    m_shell->showMainView();
    platform::UIDriver::settle();
}

void ShellFixture::showShell(const char* account) {
    startShell(account);
    ASSERT_TRUE(settled());
}

// Needs a running shell. An index past the last tab throws std::out_of_range, and a tab that is no
// navigation controller throws std::bad_cast, so a wrong call ends the test instead of returning a
// null.
platform::NavigationController& ShellFixture::stackOf(std::size_t tab) const {
    return dynamic_cast<platform::NavigationController&>(
        *m_shell->tabBarController()->viewControllers().at(tab));
}

std::size_t ShellFixture::selectedTab() const {
    return m_shell->tabBarController()->selectedIndex();
}

// The order matters: the app's own requests must be done before the round trips through both
// servers, and posted work comes last, since answers may have posted some. The first step that
// fails gives false and skips the rest.
bool ShellFixture::settled() {
    const bool idle = waitFor([] { return gNetworkManager().pendingCount() == 0; });
    return idle && runRoundTrip(m_main) && runRoundTrip(m_card) && runPosted();
}

std::set<std::string> ShellFixture::shownTexts() const {
    std::set<std::string> texts;
    // A std::function, because the lambda calls itself by name. A hidden view ends the descent, so
    // what lies under it does not count as shown even if it is not hidden itself. Equal texts of
    // several views become one entry.
    const std::function<void(const platform::View&)> collect = [&](const platform::View& view) {
        if (view.isHidden())
            return;
        if (auto text = view.displayedText(); text && !text->empty())
            texts.insert(*text);
        for (const auto& sub : view.subviews())
            collect(*sub);
    };
    collect(*window);
    return texts;
}

// Looks for a part, not a whole text: "Ann" is found in "Hello, Ann", which a lookup in the set
// would miss.
bool ShellFixture::contains(const std::set<std::string>& texts, const std::string& part) {
    for (const auto& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

void ShellFixture::clearRequests() {
    m_main.clearRequests();
    m_card.clearRequests();
}

} // namespace test
