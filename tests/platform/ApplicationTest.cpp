/*
 * Drives the shared Application through its life cycle, URLs, notifications and push registration,
 * and reads the outcome from a delegate that logs each callback as a word. The Application
 * outlives each test, so the fixture attaches a new delegate before the test, and afterwards
 * terminates, detaches it and resets the shared settings. Push answers arrive through the run
 * loop, so that test has to run the loop before it reads the log. The device token test stands
 * apart and needs no fixture.
 */
#include "platform/Application.h"

#include "platform/Configuration.h"
#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Application;

namespace {

// Records every callback as one word.
class RecordingDelegate final : public platform::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(Application&, const nlohmann::json& options) override {
        calls.push_back("launch:" + options.dump());
        return true;
    }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationWillTerminate(Application&) override { calls.push_back("terminate"); }
    bool openURL(Application&, const std::string& url, const std::string&,
                 const nlohmann::json&) override {
        calls.push_back("open:" + url);
        return url.rfind("ilanyi://", 0) == 0;
    }
    void
    didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                     const platform::DeviceToken& token) override {
        calls.push_back("token:" + token.description());
    }
    void didFailToRegisterForRemoteNotificationsWithError(Application&,
                                                          const std::string& error) override {
        calls.push_back("token-failed");
        lastError = error;
    }
    void didReceiveLocalNotification(Application&, const platform::LocalNotification& n) override {
        calls.push_back("local:" + n.alertBody);
    }

    std::vector<std::string> calls;
    std::string lastError;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { app().setDelegate(&delegate); }
    void TearDown() override {
        // Terminating brings the state back to NotRunning, so that the next test can launch again.
        // Detaching must come before the fixture is destroyed, because the Application was given
        // the address of its delegate member.
        app().terminate();
        app().setDelegate(nullptr);
        platform::Configuration::setShared({});
    }
    static Application& app() { return Application::shared(); }

    RecordingDelegate delegate;
};

TEST_F(ApplicationTest, LifecycleStepsReachTheDelegateInOrder) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(app().launch({{"k", 1}}));
    EXPECT_FALSE(app().launch()) << "a second launch does nothing";
    EXPECT_EQ(app().applicationState(), Application::State::Active);
    app().enterBackground();
    app().enterBackground();
    EXPECT_EQ(app().applicationState(), Application::State::Background);
    app().becomeActive(); // not from the background: only through the foreground
    app().enterForeground();
    app().resignActive();
    app().becomeActive();
    app().terminate();
    app().terminate();
    // launch() gives the launch word and "active"; the first enterBackground() gives "resign" and
    // "background", the second nothing. becomeActive() from the background adds nothing, while
    // enterForeground() gives "foreground" and "active". After one more resign and active,
    // terminate() gives "resign" and "terminate", and its repetition is silent.
    EXPECT_EQ(delegate.calls,
              (V{R"(launch:{"k":1})", "active", "resign", "background", "foreground", "active",
                 "resign", "active", "resign", "terminate"}));
    EXPECT_EQ(app().applicationState(), Application::State::NotRunning);
}

TEST_F(ApplicationTest, UrlsNotificationsAndBadgeGoThroughTheApplication) {
    EXPECT_TRUE(app().openURL("ilanyi://safepay/?x=1", "pay"));
    EXPECT_FALSE(app().openURL("other://x"));
    platform::LocalNotification reminder;
    reminder.alertBody = "会议日程提醒:例会";
    app().receiveLocalNotification(reminder);
    app().setApplicationIconBadgeNumber(3);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 3);
    // The refused URL is in the list as well, while setting the badge number calls nothing on the
    // delegate.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"open:ilanyi://safepay/?x=1", "open:other://x",
                                        "local:会议日程提醒:例会"}));
    app().setDelegate(nullptr);
    EXPECT_FALSE(app().openURL("ilanyi://x")) << "no delegate: nobody takes the URL";
}

TEST_F(ApplicationTest, PushRegistrationAnswersHonestlyAndLater) {
    struct Case {
        std::string configuredToken;
        std::string expected;
    };
    // An empty setting and one that is not hex both end in the failure callback. The 64 digits
    // make 32 bytes, printed as eight groups of eight digits.
    const Case cases[] = {
        {"", "token-failed"},
        {"zz", "token-failed"},
        {std::string(64, 'a'),
         "token:<aaaaaaaa aaaaaaaa aaaaaaaa aaaaaaaa aaaaaaaa aaaaaaaa aaaaaaaa aaaaaaaa>"},
    };
    for (const auto& c : cases) {
        platform::Configuration config;
        config.pushDeviceToken = c.configuredToken;
        platform::Configuration::setShared(config);
        // The wait below ends as soon as the log is not empty, so a word left from the row before
        // would end it too early.
        delegate.calls.clear();
        app().registerForRemoteNotificationTypes(Application::kBadge | Application::kSound |
                                                 Application::kAlert);
        EXPECT_TRUE(delegate.calls.empty()) << "answered inside the call";
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !delegate.calls.empty(); }, 5));
        EXPECT_EQ(delegate.calls, std::vector<std::string>{c.expected}) << c.configuredToken;
    }
    // The three type flags combined give 7, and they stay enabled after the rows whose
    // registration failed.
    EXPECT_EQ(app().enabledRemoteNotificationTypes(), 7);
}

TEST(DeviceToken, PrintsLikeThePlatformAndParsesHex) {
    std::vector<std::uint8_t> bytes(32);
    // The bytes are 1, 9, 17, 25 and so on, in hex 01 09 11 19, which gives the first group below.
    // The last one is 31 * 8 + 1 = 249 and still fits a byte.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 8 + 1);
    const platform::DeviceToken token(bytes);
    std::string text = token.description();
    ASSERT_EQ(text.substr(0, 10), "<01091119 ");
    // The app's rule: cut the first and the last character and remove every space.
    text = text.substr(1, text.size() - 2);
    // The text has 73 characters: 64 digits, seven spaces and two brackets. Cutting the brackets
    // and the spaces leaves the 64 digits that fromHex() reads back.
    std::erase(text, ' ');
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(platform::DeviceToken::fromHex(text)->bytes(), bytes);
    // An odd number of digits and an empty text give no token, not an empty one.
    EXPECT_FALSE(platform::DeviceToken::fromHex("abc").has_value());
    EXPECT_FALSE(platform::DeviceToken::fromHex("").has_value());
}

} // namespace
