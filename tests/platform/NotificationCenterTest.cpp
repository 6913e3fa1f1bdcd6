/*
 * Checks how the process-wide notification center delivers posts and how an observer's
 * registration follows the Observation returned for it. Handlers record their calls in locals,
 * which are compared after each post. Because the center is shared, the tests rely on those
 * Observations going out of scope to leave no handlers behind.
 */
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;
using platform::Observation;

namespace {
NotificationCenter& center() {
    return NotificationCenter::defaultCenter();
}
} // namespace

TEST(NotificationCenter, DeliversByNameInOrderWithTheObject) {
    std::vector<std::string> calls;
    // The Observations are declared after the vector, so they are destroyed first and no handler
    // outlives what it captures.
    auto first = center().addObserver("A", [&](const Notification& n) {
        calls.push_back("first:" + std::any_cast<std::string>(n.object));
    });
    auto second = center().addObserver(
        "A", [&](const Notification& n) { calls.push_back("second:" + n.name); });
    auto other = center().addObserver("B", [&](const Notification&) { calls.push_back("B"); });
    center().post("A", std::string("obj"));
    EXPECT_EQ(calls, (std::vector<std::string>{"first:obj", "second:A"}));

    calls.clear();
    center().post("B");
    EXPECT_EQ(calls, std::vector<std::string>{"B"});
}

TEST(NotificationCenter, RemovedObserversGetNothing) {
    int destroyedCalls = 0;
    int resetCalls = 0;
    int movedCalls = 0;
    {
        auto scoped = center().addObserver("X", [&](const Notification&) { ++destroyedCalls; });
    }
    auto reset = center().addObserver("X", [&](const Notification&) { ++resetCalls; });
    reset.reset();
    EXPECT_FALSE(reset);
    auto moved = center().addObserver("X", [&](const Notification&) { ++movedCalls; });
    // Moving hands the registration over: the handler still runs once through the target, and
    // assigning an empty Observation to the target then ends it.
    Observation target = std::move(moved);
    center().post("X");
    EXPECT_EQ(destroyedCalls, 0);
    EXPECT_EQ(resetCalls, 0);
    EXPECT_EQ(movedCalls, 1);
    target = Observation();
    center().post("X");
    EXPECT_EQ(movedCalls, 1);
}

TEST(NotificationCenter, ObserverRemovedDuringAPostGetsNothingAfterwards) {
    std::optional<Observation> later;
    int laterCalls = 0;
    int selfCalls = 0;
    std::optional<Observation> self;
    // Registered first and so called first, this handler drops the third observer before its turn
    // in the same post, which is why laterCalls stays 0 over both posts.
    auto first = center().addObserver("R", [&](const Notification&) { later.reset(); });
    self = center().addObserver("R", [&](const Notification&) {
        ++selfCalls;
        self.reset(); // an observer may remove itself while it is being called
    });
    later = center().addObserver("R", [&](const Notification&) { ++laterCalls; });
    center().post("R");
    center().post("R");
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(selfCalls, 1);
}

TEST(NotificationCenter, PostingFromInsideAHandlerWorks) {
    std::vector<std::string> calls;
    auto outer = center().addObserver("outer", [&](const Notification&) {
        calls.push_back("outer");
        center().post("inner");
        calls.push_back("outer-end");
    });
    // Held outside the handler so that the new registration survives the handler's return.
    std::optional<Observation> added;
    auto inner = center().addObserver("inner", [&](const Notification&) {
        calls.push_back("inner");
        // Adding an observer while delivering does not deadlock.
        added = center().addObserver("inner", [](const Notification&) {});
    });
    center().post("outer");
    // The inner call sits between the two outer entries because a nested post delivers before it
    // returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer-end"}));
}
