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
//             platform::RunLoop::setTimeScale(0.2); // request time-outs long enough when busy
//             standin().on("/corvane/score/list", [](const test::RecordedRequest&) {
//                 return test::Reply::json(R"({"success":1,"items":[]})");
//             });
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
//         EXPECT_EQ(requestsTo(standin(), "/corvane/score/list").size(), 1u);
//     }
//
// Wait on a condition or a marker (waitFor, "wait" in a script), never for a fixed time.
class ScreenTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // Every delay of the app (animations, time-outs, timers) runs at a hundredth.
    void SetUp() override { openWindow(0.01); }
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
    std::unique_ptr<test::HttpStandin> m_standin;
};
