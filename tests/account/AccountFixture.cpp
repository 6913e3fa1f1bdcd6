#include "tests/account/AccountFixture.h"

#include "tests/support/FreshPreferences.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/StandinNetwork.h"

#include "platform/Keychain.h"
#include "platform/RunLoop.h"

namespace test {

void AccountFixture::SetUp() {
    test::freshPreferences();
    for (const char* item : {"userPwd", "PassWord"})
        platform::Keychain::shared().remove(item);
    standin::AccountService::install(m_main);
    useStandinNetwork(m_main);
}

void AccountFixture::TearDown() {
    setGNetworkManager(nullptr);
}

// Callers pass the path without its "/corvane" prefix: "/ul/login/new2" is looked up as
// "/corvane/ul/login/new2".
std::vector<nlohmann::json> AccountFixture::bodiesTo(const std::string& path) const {
    return ScreenHarness::bodiesTo(m_main, "/corvane" + path);
}

bool AccountFixture::waitForPath(const std::string& path, double timeoutSeconds) const {
    return platform::RunLoop::runUntil([&] { return !bodiesTo(path).empty(); }, timeoutSeconds);
}

} // namespace test
