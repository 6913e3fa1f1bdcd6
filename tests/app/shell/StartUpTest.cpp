/*
 * Exercises what the app does around a launch: the stored login user, the per-version launch
 * flags, the push token, the badge and the crash record. The tests go through one shared
 * preferences store, and where a restart matters they call reload() between the write and the
 * read. The last test needs a second process, because an uncaught exception ends the one it
 * happens in: the child leaves a file behind, and the parent folds it into the preferences and
 * checks the result.
 */
#include "app/shell/AppDelegate.h"
#include "app/state/CrashRecorder.h"
#include "app/state/GlobalSetting.h"

#include "platform/Application.h"
#include "platform/CrashHandler.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

using nlohmann::json;

namespace {

// The record goes in with a numeric id and both password keys. It must come back with the id as
// the text "42" and with empty passwords, and the stored JSON must lack both keys, so blanking
// them only on read would not pass.
TEST(GlobalSetting, LoginUserIsRebuiltFromTheStoreAndNeverHoldsAPassword) {
    auto& setting = gSetting();
    setting.setLoginUser(nullptr);
    EXPECT_EQ(setting.loginUser(), nullptr);

    const auto user = std::make_shared<User>(json{{"userId", 42},
                                                  {"account", "s001"},
                                                  {"passwd", "pw1"},
                                                  {"password", "pw2"},
                                                  {"name", "张三"},
                                                  {"roleType", "2"}});
    setting.setLoginUser(user);
    platform::Preferences::standard().reload(); // a restart

    const auto first = setting.loginUser();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->userId(), "42");
    EXPECT_EQ(first->name(), "张三");
    EXPECT_EQ(first->passwd(), "");
    EXPECT_EQ(first->password(), "");
    const json stored =
        platform::Preferences::standard().objectForKey("loginUser").value_or(json());
    EXPECT_FALSE(stored.contains("passwd"));
    EXPECT_FALSE(stored.contains("password"));

    // Every read is a new record; an earlier one stays as it was.
    first->setName("改");
    // This compares shared_ptr values, so it tests object identity. A cached user would come back
    // as the same pointer and would carry the changed name.
    EXPECT_NE(setting.loginUser(), first);
    EXPECT_EQ(setting.loginUser()->name(), "张三");

    setting.setLoginUser(nullptr);
    platform::Preferences::standard().reload();
    EXPECT_EQ(setting.loginUser(), nullptr);
    // The test's own shared_ptr keeps this record alive, so signing out empties the store without
    // touching a user already handed out.
    EXPECT_EQ(first->userId(), "42");
}

TEST(AppDelegate, FirstLaunchFlagsArePerVersion) {
    AppDelegate delegate;
    struct Launch {
        const char* version;
        bool firstLaunch;
    };
    // The rows run in order against the same store. The first run of 3.0 must give true and the
    // next two false; 3.1 starts over with true because the version is part of both keys.
    for (const auto& launch : {Launch{"3.0", true}, Launch{"3.0", false}, Launch{"3.0", false},
                               Launch{"3.1", true}, Launch{"3.1", false}}) {
        delegate.isFirstLunch(launch.version);
        platform::Preferences::standard().reload();
        EXPECT_TRUE(platform::Preferences::standard().boolForKey(std::string("everLaunched") +
                                                                 launch.version));
        EXPECT_EQ(platform::Preferences::standard().boolForKey(std::string("firstLaunch") +
                                                               launch.version),
                  launch.firstLaunch)
            << launch.version;
    }
}

TEST(AppDelegate, DeviceTokenIsStoredAsHexAndAFailureKeepsTheOldOne) {
    AppDelegate delegate;
    auto& application = platform::Application::shared();
    std::vector<std::uint8_t> bytes(32);
    // The cast keeps the low eight bits. The first values are 5, 42, 79 and 116, hence the prefix
    // 052a4f74 below; at i = 7 the sum 264 wraps to 8. Values under 16 show whether the leading
    // zero of a byte is kept, which the length of 64 also depends on.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37 + 5);
    delegate.didRegisterForRemoteNotificationsWithDeviceToken(application,
                                                              platform::DeviceToken(bytes));
    const std::string token =
        platform::Preferences::standard().stringForKey("DEVICE_TOKEN").value_or("");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(token.substr(0, 8), "052a4f74");
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);

    delegate.didFailToRegisterForRemoteNotificationsWithError(application, "no push service");
    EXPECT_EQ(platform::Preferences::standard().stringForKey("DEVICE_TOKEN").value_or(""), token);
}

TEST(AppDelegate, ForegroundClearsTheBadgeAndTellsTheHomeScreen) {
    AppDelegate delegate;
    auto& application = platform::Application::shared();
    // The badge starts above zero so that the zero expected later proves it was cleared.
    application.setApplicationIconBadgeNumber(3);
    int told = 0;
    auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        "APP_ENTER_FOREGROUND", [&](const platform::Notification& n) {
            // The home screen gets a bare signal: an attached object fails the test, and so does a
            // second post, through the count.
            EXPECT_FALSE(n.object.has_value());
            ++told;
        });
    delegate.applicationWillEnterForeground(application);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

    application.setApplicationIconBadgeNumber(2);
    delegate.didReceiveLocalNotification(application, platform::LocalNotification{});
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    // Both URLs return true, so the result does not tell a payment answer from another host.
    EXPECT_TRUE(delegate.openURL(application, "ilanyi://safepay/?result=1", "", nullptr));
    EXPECT_TRUE(delegate.openURL(application, "ilanyi://other", "", nullptr));
}

// The child process runs this test again from the start and finds the record file through the
// environment the parent set.
std::filesystem::path crashRecordFile() {
    // Set only when absent. The child inherits the parent's value and must keep it, or the two
    // could look for the record in different directories.
    if (!std::getenv("ILANYI_APP_CRASH_DIR"))
        setenv("ILANYI_APP_CRASH_DIR", (platform::Paths::home() / "crash").c_str(), 1);
    return std::filesystem::path(std::getenv("ILANYI_APP_CRASH_DIR")) / "record.json";
}

void throwBoom() {
    throw std::runtime_error("boom");
}

// Keeps the test framework from catching the exception.
void throwUncaught() noexcept {
    // An exception that reaches the noexcept boundary calls std::terminate, which is what raises
    // SIGABRT. If it left the death test statement instead, the framework would report a failure.
    throwBoom();
}

TEST(CrashRecorderDeathTest, UncaughtExceptionLeavesTheCrashRecordNotYetPosted) {
    // This style starts the test binary afresh for the child, so the child also runs the lines
    // between here and EXPECT_EXIT.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = crashRecordFile();
    // The block runs in the child only, so the parent's login user and handlers stay as they are.
    // The empty pattern accepts any error output; the signal is what counts.
    EXPECT_EXIT(
        {
            gSetting().setLoginUser(nullptr);
            static CrashRecorder recorder(file);
            recorder.install();
            throwUncaught();
        },
        ::testing::KilledBySignal(SIGABRT), "");

    // With the old entry gone, the record read below can only come from this fold.
    platform::Preferences::standard().removeObjectForKey("CRASHDIC");
    ASSERT_TRUE(CrashRecorder::foldPending(file));
    platform::Preferences::standard().reload();
    const json record = platform::Preferences::standard().objectForKey("CRASHDIC").value_or(json());
    const std::string info = record.value("crashInfo", "");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(info.rfind("CrashArr:", 0), 0u);
    EXPECT_NE(info.find("\nCrashReason:boom\nCrashName:std::runtime_error"), std::string::npos);
    EXPECT_EQ(record.value("userId", ""), "0");
    EXPECT_EQ(record.value("phoneType", ""), "1");
    EXPECT_EQ(record.value("systemName", ""), "2");
    EXPECT_FALSE(record.value("deviceId", "").empty());
    EXPECT_FALSE(record.value("appVersion", "").empty());
    EXPECT_EQ(platform::Preferences::standard().stringForKey("ISPOSTED").value_or(""), "NO");
    EXPECT_FALSE(CrashRecorder::foldPending(file)) << "folded once";
}

} // namespace
