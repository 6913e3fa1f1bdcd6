/*
 * Checks the main-thread run loop and its timers. Work posted from any thread waits in a queue
 * until the test, on the main thread, runs the loop with runUntil, so nothing posted or timed
 * happens while the test merely blocks. Timers are counted through their callbacks, with delays
 * shortened by the time scale.
 */
#include "platform/RunLoop.h"
#include "tests/support/Barriers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using platform::RunLoop;
using platform::Timer;

namespace {
// Every delay of these tests is scaled down; the scale is restored afterwards.
class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override { RunLoop::setTimeScale(0.001); }
    void TearDown() override { RunLoop::setTimeScale(1); }
};

TEST_F(RunLoopTest, PostFromAnyThreadRunsLaterOnTheMainThreadInOrder) {
    // Needs no lock: the posted blocks change it on the main thread, which is also the one that
    // reads it.
    std::vector<int> order;
    std::atomic<bool> allOnMain = true;
    RunLoop::post([&] { order.push_back(1); });
    std::thread worker([&] {
        EXPECT_FALSE(RunLoop::isMainThread());
        for (int i = 2; i <= 4; ++i)
            RunLoop::post([&, i] {
                allOnMain = allOnMain && RunLoop::isMainThread();
                order.push_back(i);
            });
    });
    // Joining before the loop runs proves that posting does not wait for the main thread, and that
    // all four blocks are queued when the order is checked.
    worker.join();
    EXPECT_TRUE(order.empty()) << "post never runs inside the call";
    ASSERT_TRUE(RunLoop::runUntil([&] { return order.size() == 4; }, 5));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(allOnMain);
}

TEST_F(RunLoopTest, PostAndWaitReturnsAfterTheMainThreadRanIt) {
    int onMain = 0;
    // Queuing here would never end, as the main thread would be waiting for itself.
    RunLoop::postAndWait([&] { onMain = 1; });
    EXPECT_EQ(onMain, 1) << "on the main thread it runs at once";

    std::atomic<bool> workerDone = false;
    bool ranOnMain = false;
    std::thread worker([&] {
        RunLoop::postAndWait([&] { ranOnMain = RunLoop::isMainThread(); });
        workerDone = true;
    });
    // The loop has to run before the join: the worker is blocked until the main thread runs its
    // block, so joining first would deadlock.
    ASSERT_TRUE(RunLoop::runUntil([&] { return workerDone.load(); }, 5));
    worker.join();
    EXPECT_TRUE(ranOnMain);
}

TEST_F(RunLoopTest, TimersRunOnTheScaledDelay) {
    EXPECT_DOUBLE_EQ(RunLoop::scaledSeconds(30), 0.03);
    int oneShot = 0;
    int repeating = 0;
    auto once = Timer::scheduled(30, false, [&] { ++oneShot; });
    auto again = Timer::scheduled(10, true, [&] { ++repeating; });
    EXPECT_TRUE(once->isValid());
    ASSERT_TRUE(RunLoop::runUntil([&] { return oneShot == 1 && repeating >= 3; }, 5));
    EXPECT_FALSE(once->isValid()) << "a one-shot timer is spent after it fired";
    EXPECT_TRUE(again->isValid());
    again->invalidate();
    EXPECT_FALSE(again->isValid());
    const int seen = repeating;
    // Thirty covers three periods of ten, so a timer that ignored invalidate would have raised the
    // count.
    ASSERT_TRUE(test::runTimersDueWithin(30)); // three more rounds of the repeating one
    EXPECT_EQ(oneShot, 1);
    EXPECT_EQ(repeating, seen);
}

TEST_F(RunLoopTest, DestroyedOrInvalidatedTimerNeverFires) {
    int fired = 0;
    auto destroyed = Timer::scheduled(1, false, [&] { ++fired; });
    auto invalidated = Timer::scheduled(1, true, [&] { ++fired; });
    destroyed.reset();
    invalidated->invalidate();
    ASSERT_TRUE(test::runTimersDueWithin(3));
    EXPECT_EQ(fired, 0);
}

TEST_F(RunLoopTest, TimerMayDestroyItselfInItsCallback) {
    int fired = 0;
    std::unique_ptr<Timer> timer;
    timer = Timer::scheduled(1, true, [&] {
        ++fired;
        // Destroys the timer while its own callback is still running, so the timer must not touch
        // its own state after the callback returns.
        timer.reset();
    });
    ASSERT_TRUE(RunLoop::runUntil([&] { return fired > 0; }, 5));
    ASSERT_TRUE(test::runTimersDueWithin(3)); // two more rounds, were it still running
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer, nullptr);
}

TEST_F(RunLoopTest, TimerScheduledOffTheMainThreadFiresOnIt) {
    std::unique_ptr<Timer> timer;
    std::atomic<bool> firedOnMain = false;
    std::thread worker([&] {
        timer = Timer::scheduled(1, false, [&] { firedOnMain = RunLoop::isMainThread(); });
    });
    // the worker waits for the main thread to create the timer
    ASSERT_TRUE(RunLoop::runUntil([&] { return firedOnMain.load(); }, 5));
    // The timer may fire before the worker has stored the returned pointer; the join puts that
    // assignment ahead of the pointer's destruction.
    worker.join();
}

} // namespace
