/*
 * Brings up the whole app shell against local services and gives tests the means to start it, wait
 * for it and read what it shows. SetUp installs the services and registers the screens; after that
 * a test calls showShell, or startShell when it wants to act before the answers are in. The shell
 * lives in m_shell, and stackOf and selectedTab dereference it, so a start has to come first.
 */
#include "tests/app/shell/WholeAppFixture.h"

#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "ilanyi/AppScreens.h"
#include "platform/Configuration.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/Barriers.h"
#include "tests/support/SampleUsers.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/AnniversaryService.h"
#include "tools/standin/AssociationService.h"
#include "tools/standin/CampusService.h"
#include "tools/standin/ClassmateService.h"
#include "tools/standin/DonationService.h"
#include "tools/standin/ForumService.h"
#include "tools/standin/InfoService.h"
#include "tools/standin/SettingsService.h"
#include "tools/standin/TeachingService.h"

#include <functional>
#include <vector>

namespace test {

void WholeAppFixture::SetUp() {
    ShellFixture::SetUp();
    const auto data = standin::AccountService::defaultDataDirectory();
    standin::InfoService::install(m_main);
    standin::DonationService::install(m_main);
    standin::AnniversaryService::install(m_main, "rtsp://127.0.0.1:1");
    standin::SettingsService::install(m_main);
    standin::CampusService::install(m_main);
    standin::TeachingService::install(m_main);
    standin::ForumService::installDirectory(m_main, data);
    standin::AssociationService::install(m_main);
    standin::ClassmateService::install(m_main);
    standin::ForumService::install(m_main);
    // This is a copy, so the changes take effect only through setShared.
    auto settings = platform::Configuration::shared();
    settings.chatHost = "127.0.0.1";
    settings.chatPort = 1; // no chat service: these tests are about the screens
    platform::Configuration::setShared(settings);
    AppScreens::registerAll();
}

void WholeAppFixture::startShell(const char* account) {
    if (m_shell) {
        // What the last shell presented leaves the window with it
        std::vector<platform::ViewController*> presenters{m_shell->tabBarController().get()};
        for (std::size_t tab : {kHomeTab, kUserCentreTab, kSettingsTab, kMoreTab})
            presenters.push_back(stackOf(tab).topViewController());
        for (auto* presenter : presenters)
            if (presenter && presenter->presentedViewController())
                presenter->dismissViewController(false);
    }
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

void WholeAppFixture::showShell(const char* account) {
    startShell(account);
    ASSERT_TRUE(settled());
}

platform::NavigationController& WholeAppFixture::stackOf(std::size_t tab) const {
    // A tab index out of range throws std::out_of_range, and a tab that is not a navigation
    // controller throws std::bad_cast.
    return dynamic_cast<platform::NavigationController&>(
        *m_shell->tabBarController()->viewControllers().at(tab));
}

std::size_t WholeAppFixture::selectedTab() const {
    return m_shell->tabBarController()->selectedIndex();
}

bool WholeAppFixture::settled() {
    const bool idle = waitFor([] { return gNetworkManager().pendingCount() == 0; });
    // The steps run left to right and stop at the first failure. Posted work comes last because
    // answers from either server may have queued some.
    return idle && runRoundTrip(m_main) && runRoundTrip(m_card) && runPosted();
}

std::set<std::string> WholeAppFixture::shownTexts() const {
    std::set<std::string> texts;
    const std::function<void(const platform::View&)> collect = [&](const platform::View& view) {
        // A hidden view cuts off its whole subtree, even subviews not hidden themselves.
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

bool WholeAppFixture::contains(const std::set<std::string>& texts, const std::string& part) {
    for (const auto& text : texts)
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

void WholeAppFixture::clearRequests() {
    // Both servers are cleared together. Wait for settled() first, or a request still on its way
    // can be recorded after the clearing.
    m_main.clearRequests();
    m_card.clearRequests();
}

} // namespace test
