/*
 * Calls the application delegate's entry points directly and reads the effects from the
 * process-wide objects they touch: preferences, bar styles, the store version check and the log.
 * Those objects outlive a test, so checks are counted as a difference from a value taken
 * beforehand, and the preferences are made fresh or set again for a row. The payment test goes to
 * the payment service first and then through the delegate, to see which addresses get that far.
 * The last test needs no delegate and works on a cache of its own.
 */
#include "app/shell/AppDelegate.h"
#include "app/ui/CVCacheManager.h"

#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PaymentService.h"
#include "platform/Preferences.h"
#include "platform/StoreVersionCheck.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/View.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/doubles/FixedClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using nlohmann::json;
using platform::StoreVersionCheck;

namespace {

constexpr double kNow = 1425171600; // 2015-03-01 01:00 UTC

// Days become seconds before kNow: daysAgo(1.0 / 24) is kNow - 3600 = 1425168000, and
// daysAgo(0.99) is 85536 seconds back, 864 short of a full day.
double daysAgo(double days) {
    return kNow - days * 86400;
}

TEST(Launch, EveryStepLeavesItsMarkAndTheVersionCheckRunsOncePerVersion) {
    // The first launch of this version: no mark of an earlier one in the store.
    auto& store = test::freshPreferences();
    // A copy is changed and set back whole, so the other settings keep their values. It must be in
    // place before the launch, which hands the identifier to the version check (appID below).
    auto settings = platform::Configuration::shared();
    settings.storeIdentifier = "store-4711";
    platform::Configuration::setShared(settings);
    const std::string version = platform::Bundle::mainBundle().version();
    auto& check = StoreVersionCheck::shared();
    const int checksBefore = check.checksRun(); // of the tests before
    auto& application = platform::Application::shared();

    AppDelegate delegate;
    ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(application, json::object()));

    // This bar is made after the launch and styled by nothing here, so the look it shows can only
    // be the default that the launch set for new bars.
    platform::NavigationBar bar;
    EXPECT_EQ(bar.titleTextAttributes().color, platform::Color::whiteColor());
    EXPECT_EQ(bar.titleTextAttributes().font.pointSize(), 20);
    EXPECT_FALSE(bar.backgroundImage().isNull());
    EXPECT_EQ(platform::StatusBar::style(), platform::StatusBarStyle::LightContent);
    EXPECT_FALSE(gCacheManager().getImage("bg", 0).isNull()) << "the globals are made";
    EXPECT_EQ(application.enabledRemoteNotificationTypes(), 7);
    // The version is part of both keys, so another version of the app starts with no marks. After
    // the second launch below, firstLaunch turns false.
    EXPECT_TRUE(store.boolForKey("everLaunched" + version));
    EXPECT_TRUE(store.boolForKey("firstLaunch" + version));
    EXPECT_EQ(check.checksRun() - checksBefore, 1) << "first launch of this version";
    EXPECT_EQ(check.appID(), "store-4711");
    EXPECT_EQ(check.appName(), "i岚医");
    EXPECT_EQ(check.alertType(), StoreVersionCheck::AlertType::Skip);

    // The store is read again before the second launch, so that launch depends on the marks the
    // first one saved. The counter is still compared with checksBefore: 1 means that the second
    // launch added nothing.
    store.reload(); // a restart
    ASSERT_TRUE(delegate.didFinishLaunchingWithOptions(application, json::object()));
    EXPECT_FALSE(store.boolForKey("firstLaunch" + version));
    EXPECT_EQ(check.checksRun() - checksBefore, 1)
        << "a later launch of the same version asks nothing";
}

TEST(Launch, BecomingActiveChecksTheStoreOnlyWhenADayOrAWeekHasPassed) {
    struct Case {
        const char* name;
        std::optional<double> lastCheck; // days ago; none: never
        int checks;
    };
    const std::vector<Case> cases{
        {"never checked", std::nullopt, 1},
        {"checked an hour ago", 1.0 / 24, 0},
        {"checked just under a day ago", 0.99, 0},
        {"checked two days ago", 2, 1},
        {"checked eight days ago: one check serves both", 8, 1},
    };
    // The clock stands at kNow while the rows run. That makes the ages in the table exact and lets
    // the time of a check be compared for equality.
    test::FixedClock clock(kNow);
    AppDelegate delegate;
    auto& check = StoreVersionCheck::shared();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Every row writes or removes the last check itself. Without that, the row after a check
        // would find kNow there, left by that check, and would see an age of zero instead of its
        // own.
        if (row.lastCheck)
            platform::Preferences::standard().setObject(StoreVersionCheck::kLastCheckKey,
                                                        daysAgo(*row.lastCheck));
        else
            platform::Preferences::standard().removeObjectForKey(StoreVersionCheck::kLastCheckKey);
        const int before = check.checksRun();
        delegate.applicationDidBecomeActive(platform::Application::shared());
        EXPECT_EQ(check.checksRun() - before, row.checks);
        // A time is expected in the rows without a check too: the row itself put it there. In the
        // "never checked" row it can come only from the check that has just run.
        ASSERT_TRUE(check.lastCheck().has_value());
        if (row.checks > 0) {
            EXPECT_EQ(*check.lastCheck(), kNow) << "the check's time is kept";
        }
    }
}

TEST(Launch, PaymentReturnUrlsHandTheirResultToThePaymentService) {
    struct Case {
        const char* url;
        std::optional<json> result; // none: no result carried
    };
    // The first address decodes to a JSON object; the second carries its object unescaped and has
    // a fragment, "#x", that must not reach the parser. The other three carry no result: no query
    // at all, text that is not JSON, and "[1]", which is valid JSON but no object.
    const std::vector<Case> cases{
        {"ilanyi://safepay/"
         "?%7B%22resultStatus%22%3A%229000%22%2C%22memo%22%3A%22%E6%88%90%E5%8A%9F%22%7D",
         json{{"resultStatus", "9000"}, {"memo", "成功"}}},
        {"ilanyi://safepay/?{\"resultStatus\":\"6001\"}#x", json{{"resultStatus", "6001"}}},
        {"ilanyi://safepay/", std::nullopt},
        {"ilanyi://safepay/?not%20json", std::nullopt},
        {"ilanyi://safepay/?%5B1%5D", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.url);
        // Declared inside the loop, so a result of the row before cannot pass for this one's. It
        // is read right after the call, which therefore has to run the callback before it returns.
        // Where no result is carried, an empty value shows that the callback was not run.
        std::optional<json> got;
        const bool carried =
            platform::PaymentService::defaultService().processOrderWithPaymentResult(
                row.url, [&](const json& result) { got = result; });
        EXPECT_EQ(carried, row.result.has_value());
        EXPECT_EQ(got, row.result);
    }

    // The application delegate passes only "safepay" addresses on, and takes every address; the
    // log shows the status alone, not the order the result repeats.
    AppDelegate delegate;
    auto& application = platform::Application::shared();
    // Decoded, the query is an object with the status R-77 and a "result" text that contains
    // 2088R99. The log line looked for below must hold the first and leave out the second.
    EXPECT_TRUE(delegate.openURL(application,
                                 "ilanyi://safepay/?%7B%22resultStatus%22%3A%22R-77%22%2C"
                                 "%22result%22%3A%22partner%3D%5C%222088R99%5C%22%22%7D",
                                 "", nullptr));
    EXPECT_TRUE(delegate.openURL(
        application, "ilanyi://other/?%7B%22resultStatus%22%3A%22R-88%22%7D", "", nullptr));
    // A log that cannot be read counts as empty. The search for the R-77 line then fails, so the
    // two checks for absent text cannot pass unnoticed on a missing file.
    const std::string log = platform::readFile(platform::Log::file()).value_or("");
    EXPECT_NE(log.find("result = {\"resultStatus\":\"R-77\"}"), std::string::npos);
    EXPECT_EQ(log.find("R-88"), std::string::npos);
    EXPECT_EQ(log.find("2088R99"), std::string::npos);
}

TEST(CVCacheManager, KeepsTheBackgroundPinnedAndPatternsViewsWithIt) {
    CVCacheManager cache;
    auto view = std::make_shared<platform::View>(platform::Rect{0, 0, 100, 100});
    cache.setCommonBackground(*view);
    EXPECT_TRUE(view->backgroundColor().pattern().isNull()) << "nothing kept yet";

    cache.initStretchImages();
    const auto picture = cache.getImage("bg", 0);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(cache.pinnedCount(), 1u);
    // The picture has to outlast a release of unused objects because views ask for it later:
    // setCommonBackground below finds it again after this call.
    cache.releaseUnusedObjects();
    EXPECT_FALSE(cache.getImage("bg", 0).isNull()) << "pinned pictures stay";

    cache.setCommonBackground(*view);
    EXPECT_EQ(view->backgroundColor().pattern().size(), picture.size());
}

} // namespace
