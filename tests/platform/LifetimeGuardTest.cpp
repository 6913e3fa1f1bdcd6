/*
 * Follows callbacks wrapped by a guard through its life: they run at first, fall silent after a
 * reset, and new ones work until the guard is destroyed. Tokens taken alongside them expire at the
 * same points.
 */
#include "platform/LifetimeGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using platform::LifetimeGuard;

TEST(LifetimeGuard, GuardedCallbacksRunOnlyWhileTheirGuardLives) {
    std::string heard;
    auto owner = std::make_unique<LifetimeGuard>();
    const auto first = owner->token();
    const std::function<void(const std::string&)> early =
        owner->guard([&](const std::string& word) { heard += word; });
    early("a");
    EXPECT_EQ(heard, "a");
    EXPECT_FALSE(first.expired());

    // This resets the guard object, which stays usable; the later owner.reset() goes through the
    // unique_ptr and destroys it.
    owner->reset();
    early("b");
    EXPECT_EQ(heard, "a") << "a callback guarded before the reset stays silent";
    EXPECT_TRUE(first.expired());

    const auto second = owner->token();
    const std::function<void(const std::string&)> late =
        owner->guard([&](const std::string& word) { heard += word; });
    late("c");
    EXPECT_EQ(heard, "ac") << "one guarded after the reset runs";

    owner.reset();
    late("d");
    early("e");
    EXPECT_EQ(heard, "ac") << "nothing runs once the guard is gone";
    EXPECT_TRUE(second.expired());
    EXPECT_TRUE(LifetimeGuard::Token().expired()) << "a token from no guard";
}
