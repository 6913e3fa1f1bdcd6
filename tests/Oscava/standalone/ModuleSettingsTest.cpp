/*
 * Drives the settings screen: the version check with its stored mark and badge, the optional blank
 * row and the quit alert, and also starts the module as an application of its own. The mark and
 * the blank row depend on stored preferences, which SetUp removes so that tests do not affect one
 * another. A test opens the screen, acts through the driver and compares what is shown with what
 * is stored.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/entry/OscMainViewController.h"
#include "Oscava/standalone/MoreView.h"
#include "Oscava/standalone/OSCAppDelegate.h"
#include "Oscava/standalone/UpdateCell.h"
#include "platform/Application.h"
#include "platform/Bundle.h"
#include "platform/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressView.h"

using oscava::MoreView;
using test::Reply;

namespace {

const char* const kUpgrade = "/Api/System/GetLatestUpgrade";

class ModuleSettingsTest : public CardScreenTest {
protected:
    void SetUp() override {
        CardScreenTest::SetUp();
        for (const char* key : {MoreView::kNewKey, MoreView::kKXXKey})
            platform::Preferences::standard().removeObjectForKey(key);
    }
    // Enters the card module first, since the screen is pushed onto that module's navigation
    // stack. Returns null if another screen ends up on top.
    MoreView* open() {
        enter();
        stack()->pushViewController(std::make_shared<MoreView>(), false);
        platform::UIDriver::settle();
        return dynamic_cast<MoreView*>(top());
    }
    // The update row is the fourth; with the blank row shown it moves to index 4.
    std::shared_ptr<oscava::UpdateCell> updateCell(int row = 3) const {
        return cellAt<oscava::UpdateCell>({0, row});
    }
};

// Answers of the version service: what the user is told and what the badge shows afterwards.
TEST_F(ModuleSettingsTest, VersionCheck) {
    // Read from the bundle, so the "same" case keeps matching when the version number changes.
    const auto current = platform::Bundle::mainBundle().shortVersion();
    struct Case {
        std::string name;
        std::string reply;
        std::string alertTitle; // "" when no alert shows
        std::string mark;       // "new" afterwards
    };
    // Versions are compared for difference, not order: "0.1" is announced as new too. An empty or
    // "(null)" version counts as nothing new, and an unusable reply shows no alert. The early rows
    // alternate the mark between "1" and "0", so both setting and resetting are exercised. The j
    // delimiter is needed because the text contains the characters that would end a plain raw
    // string.
    const std::vector<Case> cases = {
        {"newer", R"({"obj":{"Vesion":"9.9","Remark":"新增网费缴纳"}})", "有最新版本", "1"},
        {"same", R"({"obj":{"Vesion":")" + current + R"("}})", "提示", "0"},
        {"older also differs", R"({"obj":{"Vesion":"0.1"}})", "有最新版本", "1"},
        {"empty", R"({"obj":{"Vesion":""}})", "提示", "0"},
        {"(null)", R"j({"obj":{"Vesion":"(null)"}})j", "提示", "0"},
        {"obj not an object", R"({"success":1,"obj":["9.9"]})", "", "0"},
        {"not JSON", "<html>", "", "0"},
    };
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("expect \"设置\"\nexpect \"关于我们\"\nexpect \"检查更新\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reply = c.reply;
        card.on(kUpgrade, [reply](const test::RecordedRequest&) { return Reply::json(reply); });
        drive("tap \"检查更新\"");
        // Waits on the check itself, as some replies bring no alert to wait for.
        ASSERT_TRUE(waitFor([&] { return !screen->isChecking(); }));
        const auto overlays = platform::AlertOverlay::visibleOverlays();
        if (c.alertTitle.empty()) {
            EXPECT_TRUE(overlays.empty());
        } else {
            ASSERT_EQ(overlays.size(), 1u);
            auto alert = std::dynamic_pointer_cast<platform::AlertView>(overlays[0]);
            EXPECT_EQ(alert->title(), c.alertTitle);
            if (c.name == "newer") {
                EXPECT_EQ(alert->message(), "新增网费缴纳");
            }
            // The alert must be gone before the next case counts the visible ones.
            alert->clickButtonAtIndex(0);
        }
        EXPECT_EQ(stored(MoreView::kNewKey), c.mark);
        auto cell = updateCell();
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->mNewImage()->isHidden(), c.mark != "1");
        EXPECT_EQ(screen->mString(), "检查更新");
    }
    EXPECT_EQ(requestsTo(kUpgrade).at(0).field("type"), "IOS");
    // The version check goes out without the session token.
    EXPECT_FALSE(requestsTo(kUpgrade).at(0).field("iPlanetDirectoryPro"));

    card.on(kUpgrade, [](const test::RecordedRequest&) { return dropped(); });
    drive("tap \"检查更新\"\nwait \"网络错误,连接失败\"\nalert \"确 定\"");
    // The last case of the table left "0" stored.
    EXPECT_EQ(stored(MoreView::kNewKey), "0") << "a failed check keeps the mark";
}

// While the service keeps the check waiting, the bar shows activity, not a fixed share.
TEST_F(ModuleSettingsTest, TheBarSweepsWhileTheCheckWaits) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    card.on(kUpgrade, [this](const test::RecordedRequest&) {
        card.holdUntilReleased();
        return Reply::json(R"({"obj":{"Vesion":""}})");
    });
    drive("tap \"检查更新\"");
    // The request has to be held at the service before the bar is inspected, otherwise the check
    // might not have begun.
    ASSERT_TRUE(card.waitForHeld(1));
    auto bar = std::dynamic_pointer_cast<platform::ProgressView>(driver->find("@progressView"));
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->isIndeterminate());
    // Compares drawn images, so a bar that claims to be indeterminate but stands still would fail.
    const std::string first = bar->snapshot().pngData();
    EXPECT_TRUE(platform::RunLoop::runUntil([&] { return bar->snapshot().pngData() != first; }, 5))
        << "the drawn bar moves on its own";
    // Must come before the wait below, because the check cannot end while its reply is held.
    card.release();
    ASSERT_TRUE(waitFor([&] { return !screen->isChecking(); }));
    drive("alert \"确 定\"");
}

TEST_F(ModuleSettingsTest, BlankRowWhileKXXIsOn) {
    platform::Preferences::standard().setObject(MoreView::kKXXKey, "1");
    auto* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(table()->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(updateCell(4));
    platform::Preferences::standard().removeObjectForKey(MoreView::kKXXKey);
    // The table takes up the removed setting on reload, without the screen being opened again.
    table()->reloadData();
    EXPECT_EQ(table()->numberOfRowsInSection(0), 4);
}

// "立即" closes the card module and leaves the app running; "稍后" only closes the alert.
TEST_F(ModuleSettingsTest, QuitClosesTheModuleOnly) {
    ASSERT_TRUE(open());
    ASSERT_TRUE(cellAt<platform::TableViewCell>({1, 0}));
    drive("tap \"退出程序\"\nwait \"确定退出程序?\"\nalert \"稍后\"");
    // Declining leaves the module presented, which the second attempt needs.
    EXPECT_TRUE(opener->presentedViewController());
    drive("tap \"退出程序\"\nwait \"确定退出程序?\"\nalert \"立即\"");
    ASSERT_TRUE(waitFor([&] { return opener->presentedViewController() == nullptr; }));
    EXPECT_EQ(top(), opener.get());
}

TEST_F(ModuleSettingsTest, StandAloneStartShowsTheHomeMenu) {
    // Points the module at the test's own service before the launch.
    platform::Preferences::standard().setObject("Server", card.url());
    oscava::OSCAppDelegate delegate;
    EXPECT_TRUE(delegate.didFinishLaunchingWithOptions(platform::Application::shared(), {}));
    ASSERT_TRUE(delegate.window());
    auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(
        delegate.window()->rootViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(
        dynamic_cast<oscava::OscMainViewController*>(navigation->viewControllers().front().get()));
    EXPECT_EQ(platform::Window::keyWindow(), delegate.window().get());
    // The launch made the delegate's window the key window; the fixture's window takes that role
    // back before the delegate is destroyed.
    window->makeKeyAndVisible();
}

} // namespace
