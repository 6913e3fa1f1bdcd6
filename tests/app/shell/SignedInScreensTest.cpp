// Every screen of the app that the screen factory knows, walked through the whole shell against
// the stand-in services: a screen that declares it needs the signed-in user (SignedInScreen) is
// opened, the user signs out elsewhere, and its tab must come back with nothing of that user and
// without a request for nobody; a screen that does not declare it must neither show the user nor
// send a request of the user's own.
#include "Oscava/entry/OscMainViewController.h"
#include "Oscava/entry/OscavaViewController.h"
#include "PXLibrary/SignedInScreen.h"
#include "UI/IM/service/IMDBManager.h"
#include "app/account/LoginSession.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/RequestCatalogue.h"
#include "app/base/ScreenSettings.h"
#include "app/settings/FacultyViewController.h"
#include "app/settings/PrivacyViewController.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/teaching/CalendarViewController.h"
#include "ilanyi/AppScreens.h"
#include "platform/Configuration.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "tests/support/Barriers.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/ScreenTest.h"
#include "tests/support/StandinNetwork.h"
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

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kStudent = "2010110101";
constexpr const char* kTeacher = "T0328";
constexpr std::size_t kHomeTab = 0;
constexpr std::size_t kUserCentreTab = 1;
constexpr std::size_t kSettingsTab = 2;
constexpr std::size_t kMoreTab = 3;
// A conversation of the student's in the chat store.
constexpr const char* kStudentsChat = "周三组会见";

// The class of a screen as written in code ("oscava::BasicInfoViewController").
std::string classOf(const platform::ViewController& screen) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : typeid(screen).name();
    std::free(name);
    return text;
}

bool isCardScreen(const platform::ViewController& screen) {
    return classOf(screen).rfind("oscava::", 0) == 0;
}

// How the walk opens a screen: on which tab, for whom, set up how.
struct Opening {
    std::string label;
    std::size_t tab = kHomeTab;
    const char* account = kStudent;
    std::function<void(platform::ViewController&)> setUp = [](platform::ViewController&) {};
};

template <class Screen>
std::function<void(platform::ViewController&)> with(std::function<void(Screen&)> setUp) {
    return [setUp](platform::ViewController& screen) {
        if (auto* typed = dynamic_cast<Screen*>(&screen))
            setUp(*typed);
    };
}

std::function<void(platform::ViewController&)> settings(ScreenSettings::Values values) {
    return [values](platform::ViewController& screen) { ScreenSettings::apply(screen, values); };
}

// The openings of a screen class: where the app opens it, with what; the home tab otherwise.
std::vector<Opening> openingsOf(const std::string& className) {
    if (className == "PrivacyViewController")
        return {{.label = "privacy",
                 .tab = kSettingsTab,
                 .setUp = with<PrivacyViewController>(
                     [](auto& s) { s.setType(PrivacyViewController::kPrivacy); })},
                {.label = "reminders",
                 .tab = kSettingsTab,
                 .setUp = with<PrivacyViewController>(
                     [](auto& s) { s.setType(PrivacyViewController::kRemind); })}};
    if (className == "FacultyViewController")
        return {{.label = "province of the profile",
                 .tab = kSettingsTab,
                 .setUp = with<FacultyViewController>(
                     [](auto& s) { s.setTypeFlag(FacultyViewController::kProvince); })},
                {.label = "faculty for a search", .setUp = with<FacultyViewController>([](auto& s) {
                                                      s.setTypeFlag(FacultyViewController::kDept);
                                                  })}};
    if (className == "CalendarViewController")
        return {{.label = "schedule", .account = kTeacher},
                {.label = "duty rota", .setUp = settings({{"onDuty", "YES"}})}};
    if (className == "MeetingViewController")
        return {{.label = "meetings", .account = kTeacher}};
    if (className == "ProfileViewController" || className == "EditInfoViewController" ||
        className == "CityViewController" || className == "ResetPwdViewController")
        return {{.label = className, .tab = kSettingsTab}};
    if (className == "ResetPasswordViewController")
        return {{.label = className, .tab = kUserCentreTab}};
    if (className == "WCMessageViewController" || className == "AddTalkGroupViewController" ||
        className == "GroupMemberListViewController")
        return {{.label = className, .tab = kMoreTab}};
    if (className == "WCSendMessageController")
        return {
            {.label = "chat",
             .tab = kMoreTab,
             .setUp = settings({{"nickName", "周明远"}, {"otherId", "10002"}, {"revType", "1"}})}};
    if (className == "UserInfoViewController")
        return {{.label = "a classmate's profile", .setUp = settings({{"uid", "10003"}})}};
    return {{.label = className}};
}

const std::set<std::string>& tabRoots() {
    static const std::set<std::string> roots{"MainViewController", "MsgViewController",
                                             "AboutViewController", "MoreViewController"};
    return roots;
}

class SignedInScreensTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto& store = platform::Preferences::standard();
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
        standin::CardSignInService::install(m_card, data / "users.json",
                                            standin::CardService::kToken);
        test::useStandinNetwork(m_main, m_card);
        platform::Configuration settings;
        settings.chatHost = "127.0.0.1";
        settings.chatPort = 1; // no chat service: the walk is about the screens
        settings.mailBridgeBase = m_main.url(standin::HomeService::kMailBridgeBase);
        platform::Configuration::setShared(settings);
        AppScreens::registerAll();
        IMDBManager::shareDBManager().updateRecentChatWithLoginUserId(
            "10001", "10002", "周明远", "1", "1", kStudentsChat, "", std::string("1"),
            "2015-03-01 08:30:00");
    }
    void TearDown() override {
        m_shell.reset();
        gSetting().setLoginUser(nullptr);
        ScreenTest::TearDown();
        m_main.stop();
        m_card.stop();
        setGNetworkManager(nullptr);
        platform::Configuration::setShared({});
    }

    // The shell with the sample user of account signed in; nobody without one.
    void showShell(const char* account) {
        m_shell.reset();
        if (account)
            ASSERT_TRUE(test::SampleUsers::signIn(account));
        else
            gSetting().setLoginUser(nullptr);
        m_shell = std::make_unique<AppDelegate>();
        m_shell->setWindow(window.get());
        m_shell->showMainView();
        platform::UIDriver::settle();
        ASSERT_TRUE(settled());
    }
    platform::NavigationController& stackOf(std::size_t tab) const {
        return dynamic_cast<platform::NavigationController&>(
            *m_shell->tabBarController()->viewControllers().at(tab));
    }
    std::size_t selectedTab() const { return m_shell->tabBarController()->selectedIndex(); }
    // Every request answered and what the answers set off done.
    bool settled() {
        const bool idle = waitFor([] { return gNetworkManager().pendingCount() == 0; });
        return idle && test::runRoundTrip(m_main) && test::runRoundTrip(m_card) &&
               test::runPosted();
    }

    // Opens screen as the opening says: pushed on its tab, or a card screen in the card module
    // over the home screen.
    void open(const std::shared_ptr<platform::ViewController>& screen, const Opening& opening) {
        ASSERT_TRUE(drive("tab " + std::to_string(opening.tab)));
        opening.setUp(*screen);
        if (!isCardScreen(*screen)) {
            stackOf(opening.tab).pushViewController(screen, false);
            platform::UIDriver::settle();
            ASSERT_TRUE(settled());
            return;
        }
        auto entry = std::make_shared<oscava::OscavaViewController>(
            "OscMain", standin::CardService::kToken, m_card.url());
        stackOf(kHomeTab).topViewController()->presentViewController(
            std::make_shared<platform::NavigationController>(entry), false);
        ASSERT_TRUE(waitFor(
            [&] { return platform::Preferences::standard().objectForKey("account").has_value(); }));
        if (!dynamic_cast<oscava::OscMainViewController*>(screen.get()))
            entry->navigationController()->pushViewController(screen, false);
        platform::UIDriver::settle();
        ASSERT_TRUE(settled());
    }

    // Signs out where the user can: in the user centre, or, with the tabs covered or the user
    // centre's own stack in use, by the chat service's sign-off from elsewhere.
    void signOutElsewhere(std::size_t tab) {
        const bool covered = m_shell->tabBarController()->presentedViewController() ||
                             stackOf(kHomeTab).topViewController()->presentedViewController();
        if (covered || tab == kUserCentreTab) {
            m_shell->chatSignedOffElsewhere([] { LoginSession::shared().signOut(); });
            ASSERT_TRUE(drive("alert \"重新登录\""));
        } else {
            ASSERT_TRUE(drive("tab 1\ntap @loginOutBtn\nwait @loginBtn"));
        }
        ASSERT_EQ(gSetting().loginUser(), nullptr);
    }

    // The texts of the views on screen.
    std::set<std::string> shownTexts() const {
        std::set<std::string> texts;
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
    // The user's own texts: the record of the sign-in and the chat of the store.
    static std::vector<std::string> ownTexts(const char* account) {
        const auto user = test::SampleUsers::user(account);
        return {user->name(), user->account(), kStudentsChat};
    }
    static bool contains(const std::set<std::string>& shown, const std::string& own) {
        for (const auto& text : shown)
            if (text.find(own) != std::string::npos)
                return true;
        return false;
    }

    // The requests since the stand-ins' logs were cleared to a path of the main or forum
    // service that only requests of the user's own use, and those of the card service that name
    // the card owner with an empty number.
    std::vector<std::string> requestsForTheUser() const {
        std::vector<std::string> found;
        for (const auto& request : m_main.requests()) {
            bool any = false;
            bool onlyOwn = true;
            for (const auto& row : RequestCatalogue::endpoints()) {
                const char* base = row.service == Service::Forum ? "/forum" : "/corvane";
                if (*row.path == '\0' || request.path != base + std::string(row.path))
                    continue;
                any = true;
                onlyOwn = onlyOwn && row.forSignedInUser;
            }
            if (any && onlyOwn)
                found.push_back(request.path + " " + request.field("requestBody").value_or(""));
        }
        for (const auto& request : m_card.requests())
            for (const char* owner : {"account", "sno"})
                if (const auto value = request.field(owner); value && value->empty())
                    found.push_back(request.path + " with an empty " + owner);
        return found;
    }
    void clearRequests() {
        m_main.clearRequests();
        m_card.clearRequests();
    }

    test::HttpStandin m_main;
    test::HttpStandin m_card;
    std::unique_ptr<AppDelegate> m_shell;
};

// Each screen that declares the need, opened where the app opens it; the user signs out
// elsewhere and comes back to the screen's tab.
TEST_F(SignedInScreensTest, ASignOutTakesEveryScreenOfTheUserOffItsTab) {
    // What each tab shows with nobody signed in (the settings offer a password change then).
    std::vector<std::set<std::string>> signedOut;
    showShell(nullptr);
    for (std::size_t tab : {kHomeTab, kUserCentreTab, kSettingsTab, kMoreTab}) {
        ASSERT_TRUE(drive("tab " + std::to_string(tab)));
        ASSERT_TRUE(settled());
        signedOut.push_back(shownTexts());
    }
    std::size_t walked = 0;
    for (const auto& className : platform::ScreenFactory::names()) {
        for (const auto& opening : openingsOf(className)) {
            auto screen = platform::ScreenFactory::make(className);
            opening.setUp(*screen);
            if (!SignedInScreen::isDeclaredBy(*screen))
                continue;
            SCOPED_TRACE(classOf(*screen) + " (" + opening.label + ")");
            ++walked;
            showShell(opening.account);
            ASSERT_TRUE(drive("tab " + std::to_string(opening.tab)));
            auto* root = stackOf(opening.tab).topViewController();
            const auto rootTexts = shownTexts();
            open(screen, opening);
            const auto screenTexts = shownTexts();

            clearRequests();
            signOutElsewhere(opening.tab);
            ASSERT_TRUE(drive("tab " + std::to_string(opening.tab)));
            ASSERT_TRUE(settled());
            // A sign-in prompt left behind would switch to the user centre within a second.
            ASSERT_TRUE(test::runTimersDueWithin(1.5));

            EXPECT_EQ(selectedTab(), opening.tab);
            EXPECT_EQ(stackOf(opening.tab).topViewController(), root);
            EXPECT_EQ(stackOf(opening.tab).viewControllers().size(), 1u);
            EXPECT_EQ(root->presentedViewController(), nullptr);
            const auto shown = shownTexts();
            for (const auto& own : ownTexts(opening.account))
                EXPECT_FALSE(contains(shown, own)) << own;
            for (const auto& text : screenTexts)
                EXPECT_TRUE(rootTexts.contains(text) || signedOut[opening.tab].contains(text) ||
                            !shown.contains(text))
                    << "still shown: " << text;
            EXPECT_EQ(requestsForTheUser(), std::vector<std::string>{});
            // The tab is there to use: left and come back to, it stays as it is.
            EXPECT_TRUE(drive("tab " + std::to_string(opening.tab == kMoreTab ? 0 : kMoreTab) +
                              "\ntab " + std::to_string(opening.tab)));
            EXPECT_EQ(stackOf(opening.tab).topViewController(), root);
        }
    }
    // Some twenty screens show or send the user's data: a walk that finds fewer lost some.
    EXPECT_GE(walked, 20u);
}

// Each screen that does not declare the need, opened for a signed-in user: it shows nothing of
// the user and sends no request of the user's own, or it would have to declare it.
TEST_F(SignedInScreensTest, AScreenThatShowsOrSendsTheUsersDataDeclaresIt) {
    showShell(kStudent);
    for (const auto& className : platform::ScreenFactory::names()) {
        if (tabRoots().contains(className))
            continue;
        for (const auto& opening : openingsOf(className)) {
            auto screen = platform::ScreenFactory::make(className);
            opening.setUp(*screen);
            if (SignedInScreen::isDeclaredBy(*screen) || opening.account != kStudent)
                continue;
            SCOPED_TRACE(classOf(*screen) + " (" + opening.label + ")");
            clearRequests();
            open(screen, opening);
            const auto shown = shownTexts();
            for (const auto& own : ownTexts(kStudent))
                EXPECT_FALSE(contains(shown, own)) << own;
            EXPECT_EQ(requestsForTheUser(), std::vector<std::string>{});
            if (auto* presented = stackOf(kHomeTab).topViewController()->presentedViewController())
                presented->dismissViewController(false);
            stackOf(opening.tab).popToRootViewControllerAnimated(false);
            platform::UIDriver::settle();
            ASSERT_TRUE(settled());
        }
    }
}

// The tab roots stay and show their signed-out state: nothing of the user who left.
TEST_F(SignedInScreensTest, TheTabRootsShowNothingOfTheUserWhoLeft) {
    showShell(kStudent);
    for (std::size_t tab : {kHomeTab, kSettingsTab, kMoreTab, kUserCentreTab})
        ASSERT_TRUE(drive("tab " + std::to_string(tab)));
    ASSERT_TRUE(drive("expect \"林晓岚\""));
    clearRequests();
    signOutElsewhere(kHomeTab);
    for (std::size_t tab : {kUserCentreTab, kHomeTab, kSettingsTab, kMoreTab}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(drive("tab " + std::to_string(tab)));
        ASSERT_TRUE(settled());
        const auto shown = shownTexts();
        for (const auto& own : ownTexts(kStudent))
            EXPECT_FALSE(contains(shown, own)) << own;
    }
    EXPECT_EQ(requestsForTheUser(), std::vector<std::string>{});
}

} // namespace
