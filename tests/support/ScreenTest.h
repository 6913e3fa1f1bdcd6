#pragma once

#include "tests/support/HttpStandin.h"
#include "tests/support/ScreenHarness.h"

#include "platform/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>

// The fixture of every screen test: a fresh key window with the UI driver, toasts, the screen on
// top, waits on conditions (ScreenHarness) and a stand-in service on loopback made on first use.
//
// A new screen test derives from it, points the app at the stand-in and shows its screen:
//
//     class ScoresScreenTest : public ScreenTest {
//     protected:
//         void SetUp() override {
//             ScreenTest::SetUp();
//             useService(standin(), "/corvane"); // reply and bodiesTo take paths below it
//             reply("/score/list", {{"success", 1}, {"items", nlohmann::json::array()}});
//             test::useStandinNetwork(standin()); // tests/support/StandinNetwork.h
//             window->setRootViewController(std::make_shared<platform::NavigationController>(
//                 std::make_shared<ScoresViewController>()));
//         }
//         void TearDown() override {
//             ScreenTest::TearDown();
//             setGNetworkManager(nullptr);
//         }
//     };
//
//     TEST_F(ScoresScreenTest, ShowsTheScoresOfTheTerm) {
//         drive("tap @queryBtn\nwait \"高等数学\"");
//         EXPECT_TRUE(waitForToast("查询成功"));
//         EXPECT_EQ(bodiesTo("/score/list").size(), 1u);
//     }
//
// Its delays run at kTimeScale; a fixture that wants others passes its scale once, as
// ListScreenTest() : ScreenTest(0.1) {}.
//
// Wait on a condition or a marker (waitFor, "wait" in a script), never for a fixed time.
class ScreenTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // A fifth: request time-outs of 10 s become 2 s, long enough on a busy machine.
    static constexpr double kTimeScale = 0.2;

    // Every delay of the app (animations, time-outs, timers) runs at timeScale.
    explicit ScreenTest(double timeScale = kTimeScale) : m_timeScale(timeScale) {}
    void SetUp() override { openWindow(m_timeScale); }
    void TearDown() override {
        closeWindow();
        if (m_standin)
            m_standin->stop();
    }

    // The stand-in service of this test, listening from the first call on.
    test::HttpStandin& standin() {
        if (!m_standin)
            m_standin = std::make_unique<test::HttpStandin>();
        return *m_standin;
    }

private:
    double m_timeScale;
    std::unique_ptr<test::HttpStandin> m_standin;
};
