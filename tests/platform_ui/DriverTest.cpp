/*
 * Runs short text scripts against a small screen and checks both what the driver reports and what
 * the views did. The fixture puts one login button under a navigation controller and counts its
 * actions in taps, so a command that succeeded can be told from a touch that had an effect. run()
 * hands back ok, the failing line and its message, and views keep their state from one run to the
 * next. The last test starts the app itself as a child process and reads its exit code and error
 * output.
 */
#include "tests/support/ScreenTest.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ToastOverlay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using namespace platform;

namespace {

class DriverTest : public ScreenTest {
protected:
    // The base goes first because window is needed at the end. The navigation controller supplies
    // the title label that some scripts look for.
    void SetUp() override {
        ScreenTest::SetUp();
        screen = std::make_shared<ViewController>();
        screen->setTitle("首页");
        button = std::make_shared<Button>(Rect{20, 100, 120, 40});
        button->setName("loginBtn");
        button->setTitle("登录");
        button->addAction(ControlEvent::TouchUpInside, [this] { ++taps; });
        screen->view()->addSubview(button);
        window->setRootViewController(std::make_shared<NavigationController>(screen));
    }
    std::shared_ptr<ViewController> screen;
    std::shared_ptr<Button> button;
    int taps = 0;
};

TEST_F(DriverTest, TapsByNameAndByText) {
    // The comment and the empty line are skipped, and the name and the title lead to the same
    // button, so the count is 2.
    ASSERT_TRUE(run("# a comment\n\ntap @loginBtn\ntap \"登录\"").ok);
    EXPECT_EQ(taps, 2);
    button->setEnabled(false);
    // ok tells that the command went through, not that the button acted, so taps has to be checked
    // as well.
    ASSERT_TRUE(run("tap @loginBtn").ok);
    EXPECT_EQ(taps, 2) << "a disabled button does not act";
}

TEST_F(DriverTest, FailingLinesAreNamed) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"expect @loginBtn\nfrobnicate @x", 2, "unknown command 'frobnicate'"},
        {"tap", 1, "tap needs a target: @name or \"text\""},
        {"tap loginBtn", 1, "tap needs a target: @name or \"text\""},
        {"tap @nothere", 1, "no visible view @nothere"},
        {"expect \"首页\"\nexpect-not \"登录\"", 2, "\"登录\" is on screen"},
        {"type @loginBtn \"x\"", 1, "@loginBtn is not a text field or text view"},
        {"alert \"确定\"", 1, "no alert or action sheet on screen"},
        {"wait \"never\" 0.05", 1, "\"never\" did not appear within 0.05 s"},
        {"tap \"unterminated", 1, "unterminated quoted text"},
        {"pause soon", 1, "pause needs milliseconds"},
        {"scroll @loginBtn 0 -100", 1, "no scroll view under @loginBtn"},
        {"scroll @loginBtn 0", 1, "scroll needs a target and two distances in points"},
        {"scroll @loginBtn 0 far", 1, "scroll needs a target and two distances in points"},
        {"wait-toast \"已保存\" 0.05", 1, "no toast \"已保存\" within 0.05 s"},
        {"wait-toast 已保存", 1, "wait-toast needs the text in quotes"},
        {"wait-toast \"已保存\" soon", 1, "wait-toast: bad number of seconds 'soon'"},
        {"release", 1, "release: nothing is pressed"},
    };
    // The cases share one screen that is not rebuilt between them, so a case must not leave behind
    // a change that a later one would meet, such as a held press before the release case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const auto r = run(c.script);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.message, c.message);
    }
    // quit ends the script; what follows is not run
    const auto r = run("quit\nfrobnicate");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.quit);
}

TEST_F(DriverTest, PressHoldsUntilReleaseWhateverCoversTheButtonMeanwhile) {
    std::vector<std::string> events;
    button->addAction(ControlEvent::TouchDown, [&] { events.push_back("down"); });
    button->addAction(ControlEvent::TouchUpInside, [&] { events.push_back("up"); });
    ASSERT_TRUE(run("press @loginBtn").ok);
    // The finger stays down after the script has ended, so at this point just the touch-down has
    // been reported.
    EXPECT_EQ(events, std::vector<std::string>{"down"});
    EXPECT_TRUE(button->isHighlighted());
    // A pop-up over the whole screen does not take the finger away
    auto cover = std::make_shared<View>(screen->view()->bounds());
    screen->view()->addSubview(cover);
    ASSERT_TRUE(run("release").ok);
    // release goes to the button that took the press, whatever lies under the finger by now, so
    // "up" arrives despite the cover.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FALSE(run("press @loginBtn").ok) << "covered now";
}

TEST_F(DriverTest, HiddenAndCoveredViewsCannotBeTapped) {
    button->setHidden(true);
    EXPECT_FALSE(run("tap @loginBtn").ok);
    button->setHidden(false);
    auto cover = std::make_shared<View>(Rect{0, 0, 320, 504});
    cover->setName("cover");
    cover->addTapHandler([] {});
    screen->view()->addSubview(cover);
    const auto r = run("tap @loginBtn");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "cannot tap @loginBtn: covered by View @cover");
    EXPECT_EQ(taps, 0);
}

TEST_F(DriverTest, ATapWaitsForAProgressIndicatorToGo) {
    auto hud = ProgressHUD::forView(*screen->view());
    screen->view()->addSubview(hud);
    hud->show(false);
    // The indicator is still up when the script starts. An ordinary view on top makes a tap fail,
    // while this one is waited for.
    hud->hide(true, 0.2);
    ASSERT_TRUE(run("tap @loginBtn").ok);
    EXPECT_EQ(taps, 1);
}

TEST_F(DriverTest, AlertAnswersThroughTheDelegate) {
    struct Delegate final : AlertViewDelegate {
        // Starts at -1 so that no answer can be told from index 0, the cancel button.
        int clicked = -1;
        void clickedButtonAtIndex(AlertOverlay&, int index) override { clicked = index; }
    } delegate;
    auto alert = std::make_shared<AlertView>("提示", "确定要退出吗？", &delegate,
                                             std::string("取消"), std::vector<std::string>{"确定"});
    alert->show();
    alert.reset(); // a shown alert keeps itself
    ASSERT_TRUE(run("expect \"确定要退出吗？\"").ok);
    EXPECT_EQ(run("tap @loginBtn").message,
              "cannot tap @loginBtn: covered by AlertView @alertView");
    EXPECT_EQ(taps, 0) << "the alert takes every touch";
    const auto wrong = run("alert \"好\"");
    EXPECT_EQ(wrong.message, "the alert has no button \"好\" (it has \"取消\", \"确定\")");
    ASSERT_TRUE(run("alert \"确定\"\nexpect-not \"确定要退出吗？\"").ok);
    // The cancel title takes index 0, so the first of the other buttons is 1.
    EXPECT_EQ(delegate.clicked, 1);
    EXPECT_TRUE(AlertOverlay::visibleOverlays().empty());
}

TEST_F(DriverTest, ScrollDragsTheScrollViewUnderTheTarget) {
    auto page = std::make_shared<ScrollView>(Rect{0, 0, 320, 504});
    // 1800 points of content in a view of 504 give a largest offset of 1800 - 504 = 1296. There
    // the last button, at 1700, appears at 1700 - 1296 = 404 and can be tapped.
    page->setContentSize({320, 1800});
    auto heading = std::make_shared<Label>(Rect{20, 20, 200, 30});
    heading->setText("顶部");
    auto last = std::make_shared<Button>(Rect{20, 1700, 120, 40});
    last->setName("lastBtn");
    last->addAction(ControlEvent::TouchUpInside, [this] { ++taps; });
    page->addSubview(heading);
    page->addSubview(last);
    screen->view()->addSubview(page);

    EXPECT_FALSE(run("tap @lastBtn").ok) << "below the fold";
    // Past the end the content follows the finger, then settles back on the last screenful.
    ASSERT_TRUE(run("scroll \"顶部\" 0 -3000\ntap @lastBtn").ok);
    EXPECT_EQ(page->contentOffset(), (Point{0, 1800 - 504}));
    EXPECT_EQ(taps, 1);
    // Dragging down by 200 lowers the offset by exactly that much, from 1296 to 1096, with no
    // glide added.
    ASSERT_TRUE(run("scroll @lastBtn 0 200").ok);
    EXPECT_EQ(page->contentOffset(), (Point{0, 1800 - 504 - 200}));
}

TEST_F(DriverTest, WaitToastReadsTheToastsAlreadyShown) {
    // The record of shown toasts is static and outlives a test, so a leftover from an earlier one
    // could satisfy the wait.
    ToastOverlay::clearShownStatuses();
    ToastOverlay::showStatus("已保存", 0.01);
    UIDriver::settle();
    platform::RunLoop::runUntil([] { return !ToastOverlay::current(); }, 5);
    ASSERT_FALSE(ToastOverlay::current()) << "the toast is gone before the script looks";
    ASSERT_TRUE(run("wait-toast \"已保存\" 1").ok);
    EXPECT_FALSE(run("wait-toast \"已保存\" 0.05").ok) << "each toast is found once";
}

TEST_F(DriverTest, WaitToastKeepsTheToastsShownAfterTheOneItFound) {
    ToastOverlay::clearShownStatuses();
    // Two toasts in one turn: the second replaces the first on screen at once.
    ToastOverlay::showStatus("旧的", 1);
    ToastOverlay::showStatus("已保存", 1);
    ToastOverlay::showStatus("已发送", 1);
    // A match uses up its toast and drops those shown before it: from 旧的, 已保存, 已发送 this leaves
    // just 已发送.
    ASSERT_TRUE(run("wait-toast \"已保存\" 1").ok);
    EXPECT_TRUE(run("wait-toast \"已发送\" 1").ok) << "shown after the one found: kept";
    EXPECT_FALSE(run("wait-toast \"旧的\" 0.05").ok) << "shown before the one found: gone";
    ToastOverlay::showStatus("已保存", 1);
    ToastOverlay::showStatus("已保存", 1);
    ASSERT_TRUE(run("wait-toast \"已保存\" 1\nwait-toast \"已保存\" 1").ok)
        << "the same text twice is waited for twice";
    EXPECT_FALSE(run("wait-toast \"已保存\" 0.05").ok);
    // Two that come in one turn while the script waits: each wait takes one.
    const auto later = platform::Timer::scheduled(1, false, [] {
        ToastOverlay::showStatus("已上传", 1);
        ToastOverlay::showStatus("已上传", 1);
    });
    // The timer fires after 1 s, well inside the limit of 5 s. The first wait must take one record
    // and leave the other for the second wait.
    EXPECT_TRUE(run("wait-toast \"已上传\" 5\nwait-toast \"已上传\" 1").ok);
}

TEST_F(DriverTest, DumpListsTheVisibleTree) {
    ASSERT_TRUE(run("dump").ok);
    EXPECT_NE(output.find("  Button @loginBtn \"登录\" (20, 100, 120, 40)\n"), std::string::npos)
        << output;
    EXPECT_NE(output.find("Label @navigationTitle \"首页\""), std::string::npos);
}

TEST_F(DriverTest, ShotWritesThePicture) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("ilanyi-driver-shot-" + std::to_string(getpid())) / "a.png";
    // The folder is removed first, so the command has to create it. The process id in its name
    // keeps parallel runs apart.
    std::filesystem::remove_all(file.parent_path());
    ASSERT_TRUE(run("shot " + file.string()).ok);
    const Image shot = Image::fromFile(file);
    EXPECT_EQ(shot.size(), (Size{640, 1136})) << "twice the window's points";
    std::filesystem::remove_all(file.parent_path());
}

// The app binary runs a script and exits 1 naming the failing line.
TEST(DriveBinary, FailingScriptExitsOneAndNamesTheLine) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ilanyi-drive-binary-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* script;
        int exitCode;
        const char* stderrHas;
    };
    const Case cases[] = {
        {"expect \"设置\"\ntab 2\nexpect \"设置\"\nquit\n", 0, ""},
        {"tab 1\nexpect \"no such text\"\n", 1, "line 2: expect \"no such text\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The temporary stream closes at the end of this statement, so the script is on disk
        // before the program reads it.
        std::ofstream(dir / "script.txt") << c.script;
        // Qt's offscreen platform needs no display. Error output goes to a file so that it can be
        // searched afterwards.
        const std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + ILANYI_BINARY +
                                    " --home " + (dir / "home").string() + " --drive " +
                                    (dir / "script.txt").string() + " 2>" +
                                    (dir / "err.txt").string() + " >/dev/null";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code: an exit with 1 comes back as 256,
        // and WEXITSTATUS takes the 1 out of it.
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
        std::stringstream err;
        err << std::ifstream(dir / "err.txt").rdbuf();
        EXPECT_NE(err.str().find(c.stderrHas), std::string::npos) << err.str();
        if (c.exitCode) {
            EXPECT_NE(err.str().find("Window @window"), std::string::npos) << "the dump follows";
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace
