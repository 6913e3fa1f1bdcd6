// Every screen of the app that the screen factory knows, walked through the whole shell against
// the stand-in services: a screen that declares it needs the signed-in user (SignedInScreen) is
// opened, the user signs out elsewhere, and its tab must come back with nothing of that user and
// without a request for nobody; a screen that does not declare it must neither show the user nor
// send a request of the user's own. Whatever the user typed into any screen goes with them.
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
#include "app/shell/RootViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/teaching/CalendarViewController.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "tests/app/shell/WholeAppFixture.h"
#include "tests/support/Barriers.h"
#include "tests/support/SampleUsers.h"
#include "tools/standin/CardService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using test::kHomeTab;
using test::kMoreTab;
using test::kSettingsTab;
using test::kStudent;
using test::kTeacher;
using test::kUserCentreTab;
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

// The tab roots by class, with their tabs.
const std::map<std::string, std::size_t>& tabRoots() {
    static const std::map<std::string, std::size_t> roots{{"MainViewController", kHomeTab},
                                                          {"MsgViewController", kUserCentreTab},
                                                          {"AboutViewController", kSettingsTab},
                                                          {"MoreViewController", kMoreTab}};
    return roots;
}

// The sample users' passwords.
const char* passwordOf(const std::string& account) {
    return account == kTeacher ? "zmy0328" : "lanyi123";
}

// The text of a text field or text view; nothing for another view.
std::optional<std::string> inputText(const platform::View& view) {
    if (const auto* field = dynamic_cast<const platform::TextField*>(&view))
        return field->text();
    if (const auto* text = dynamic_cast<const platform::TextView*>(&view))
        return text->text();
    return std::nullopt;
}

// The text fields and text views under view; only those shown, when shownOnly.
std::vector<std::shared_ptr<platform::View>> inputsUnder(platform::View& view, bool shownOnly) {
    std::vector<std::shared_ptr<platform::View>> inputs;
    const std::function<void(platform::View&)> collect = [&](platform::View& under) {
        if (shownOnly && under.isHidden())
            return;
        if (inputText(under))
            inputs.push_back(under.shared_from_this());
        for (const auto& sub : under.subviews())
            collect(*sub);
    };
    collect(view);
    return inputs;
}

class SignedInScreensTest : public test::WholeAppFixture {
protected:
    void SetUp() override {
        WholeAppFixture::SetUp();
        IMDBManager::shareDBManager().updateRecentChatWithLoginUserId(
            "10001", "10002", "周明远", "1", "1", kStudentsChat, "", std::string("1"),
            "2015-03-01 08:30:00");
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

    // Signs in by hand in the user centre, as the sample user of account.
    void signInByHand(const std::string& account) {
        ASSERT_TRUE(drive("tab 1"));
        ASSERT_EQ(stackOf(kUserCentreTab).viewControllers().size(), 1u);
        ASSERT_TRUE(drive("type @loginId \"" + account + "\"\ntype @loginPwd \"" +
                          passwordOf(account) + "\"\ntap @loginBtn\nwait @loginOutBtn"));
        ASSERT_TRUE(settled());
    }
    // The requests since the stand-ins' logs were cleared that carry text anywhere: query, form,
    // parts or body.
    std::vector<std::string> requestsCarrying(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto* standin : {&m_main, &m_card})
            for (const auto& request : standin->requests()) {
                bool carries = request.body.find(text) != std::string::npos;
                for (const auto* values : {&request.query, &request.form})
                    for (const auto& [name, value] : *values)
                        carries = carries || value.find(text) != std::string::npos;
                for (const auto& part : request.parts)
                    carries = carries || part.content.find(text) != std::string::npos;
                if (carries)
                    found.push_back(request.path);
            }
        return found;
    }

    // The user's own texts: the record of the sign-in and the chat of the store.
    static std::vector<std::string> ownTexts(const char* account) {
        const auto user = test::SampleUsers::user(account);
        return {user->name(), user->account(), kStudentsChat};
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

// What a user typed is theirs: on every screen, opened where the app opens it, text typed into
// each of its fields, then a sign-out and a sign-in by hand as somebody else. Nothing typed is on
// screen, in the screen's fields or in any request after the sign-out.
TEST_F(SignedInScreensTest, WhatAUserTypedGoesWithTheirSignOut) {
    std::size_t screensTypedInto = 0;
    int typedCount = 0;
    for (const auto& className : platform::ScreenFactory::names()) {
        for (const auto& opening : openingsOf(className)) {
            SCOPED_TRACE(className + " (" + opening.label + ")");
            showShell(opening.account);
            std::shared_ptr<platform::ViewController> screen;
            const auto root = tabRoots().find(className);
            if (root != tabRoots().end()) {
                ASSERT_TRUE(drive("tab " + std::to_string(root->second)));
                ASSERT_TRUE(settled());
                screen = stackOf(root->second).viewControllers().front();
            } else {
                screen = platform::ScreenFactory::make(className);
                open(screen, opening);
            }
            const std::size_t tab = root != tabRoots().end() ? root->second : opening.tab;

            std::vector<std::string> typed;
            for (const auto& input : inputsUnder(*window, true)) {
                if (!input->window() || input->isHidden())
                    continue;
                // Digits: every field takes them, and no sample data holds the run.
                const std::string text = "73" + std::to_string(46100 + ++typedCount) + "19";
                input->replaceTypedText(text);
                if (inputText(*input).value_or("").find(text) != std::string::npos)
                    typed.push_back(text);
            }
            if (typed.empty())
                continue;
            ++screensTypedInto;
            platform::TextInput::endEditing(*window, true);
            platform::UIDriver::settle();
            ASSERT_TRUE(settled());
            // What the typing brought up (a form's own alert) is answered first
            for (const auto& alert : platform::AlertOverlay::visibleOverlays())
                alert->dismissWithClickedButtonIndex(0, false);

            clearRequests();
            signOutElsewhere(tab);
            signInByHand(opening.account == std::string(kStudent) ? kTeacher : kStudent);
            ASSERT_TRUE(drive("tab " + std::to_string(tab)));
            ASSERT_TRUE(settled());

            const auto shown = shownTexts();
            auto inputs = inputsUnder(*screen->view(), false);
            const auto onScreen = inputsUnder(*window, false);
            inputs.insert(inputs.end(), onScreen.begin(), onScreen.end());
            for (const auto& text : typed) {
                EXPECT_FALSE(contains(shown, text)) << text << " is shown";
                for (const auto& input : inputs)
                    EXPECT_EQ(inputText(*input).value_or("").find(text), std::string::npos)
                        << text << " is in " << input->name();
                EXPECT_EQ(requestsCarrying(text), std::vector<std::string>{}) << text;
            }
        }
    }
    // The forms of the account, the donation, the searches, the feedback, the forum, the chat
    // and the card: a walk that types into fewer lost some.
    EXPECT_GE(screensTypedInto, 15u);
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
