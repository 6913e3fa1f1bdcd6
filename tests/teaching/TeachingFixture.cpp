/*
 * Prepares the home screen for the teaching tests and gives them helpers for tapping, waiting,
 * signing in and reading labels. SetUp puts the teaching endpoints and screens in place before it
 * shows the home screen, and returns once the home screen has its scroll view. The helpers work on
 * the shared network manager, settings and handoff history, so the history is cleared on both
 * sides of a test.
 */
#include "tests/teaching/TeachingFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/state/GlobalSetting.h"
#include "app/state/User.h"
#include "app/teaching/TeachingScreens.h"
#include "platform/ui/Label.h"
#include "platform/ui/URLHandoff.h"
#include "tools/standin/TeachingService.h"

#include <functional>

namespace test {

void TeachingFixture::SetUp() {
    ShellFixture::SetUp();
    standin::TeachingService::install(m_main);
    TeachingScreens::registerAll();
    platform::URLHandoff::clearHistory();
    showHome();
    ASSERT_TRUE(waitFor([&] { return home().topScrollView() != nullptr; }));
}

void TeachingFixture::TearDown() {
    platform::URLHandoff::clearHistory();
    ShellFixture::TearDown();
}

void TeachingFixture::tapHome(const std::string& label) {
    const std::string tap = "tap \"" + label + "\"";
    // A failed attempt only moves on to the next scroll. The scrolls add up: -200 and then 400 end
    // 200 to the other side of the start, unless the content stops earlier.
    for (const char* scroll : {"", "scroll @container 0 -200\n", "scroll @container 0 400\n"})
        if (run(scroll + tap).ok)
            return;
    drive(tap);
}

bool TeachingFixture::waitForReplies() {
    const bool done = waitFor([] { return gNetworkManager().pendingCount() == 0; });
    // Settling happens even after a timeout; the result tells only whether the requests finished.
    platform::UIDriver::settle();
    return done;
}

void TeachingFixture::signInWithRole(const std::string& account, const std::string& roleType) {
    auto user = SampleUsers::user(account);
    // A fatal assertion leaves this function only, so the calling test carries on without this
    // user signed in.
    ASSERT_TRUE(user) << account;
    user->setRoleType(roleType);
    user->setRegisterType("2");
    gSetting().setLoginUser(user);
}

std::string TeachingFixture::labelText(const platform::View& view, const std::string& name) {
    // A std::function, since the lambda has to call itself. The search is depth first and tests a
    // view before its children.
    std::function<const platform::Label*(const platform::View&)> find =
        [&](const platform::View& v) -> const platform::Label* {
        if (const auto* label = dynamic_cast<const platform::Label*>(&v); label && v.name() == name)
            return label;
        for (const auto& child : v.subviews())
            if (const auto* found = find(*child))
                return found;
        return nullptr;
    };
    const auto* label = find(view);
    return label ? label->text() : "(none)";
}

nlohmann::json items(nlohmann::json list) {
    return {{"success", 1}, {"code", "0000"}, {"msg", ""}, {"items", std::move(list)}};
}

} // namespace test
