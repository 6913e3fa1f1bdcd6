/*
 * Wraps a member function or lambda so that calling it does nothing once the object's last shared
 * owner is gone. The test makes three such wrappers, calls them with an owner and again without,
 * and compares what was heard.
 */
#include "platform/WhileAlive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Screen : std::enable_shared_from_this<Screen> {
    std::vector<std::string> heard;
    void tapped() { heard.push_back("tap"); }
    void answered(const std::string& text, int index) {
        heard.push_back(text + std::to_string(index));
    }
};

TEST(WhileAliveTest, CallsThroughWhileTheObjectLivesAndNeverAfter) {
    // The storage outlives the last owner, so a call that should not happen shows in heard.
    Screen screen;
    // The deleter does nothing because the object is on the stack. Creating this owner also sets
    // the weak pointer inside enable_shared_from_this, so it comes before the wrappers.
    auto owner = std::shared_ptr<Screen>(&screen, [](Screen*) {});
    std::function<void()> tap = platform::whileAlive(&screen, &Screen::tapped);
    std::function<void(const std::string&, int)> answer =
        platform::whileAlive(&screen, &Screen::answered);
    std::function<void(int)> lambda = platform::whileAlive(
        &screen, [](Screen& self, int index) { self.heard.push_back(std::to_string(index)); });

    tap();
    answer("ok", 1);
    lambda(7);
    EXPECT_EQ(screen.heard, (std::vector<std::string>{"tap", "ok1", "7"}));

    // Ownership ends here though the memory stays valid; three entries must remain three.
    owner.reset();
    tap();
    answer("late", 2);
    lambda(8);
    EXPECT_EQ(screen.heard.size(), 3u);
}

} // namespace
