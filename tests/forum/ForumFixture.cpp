#include "tests/forum/ForumFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/forum/ForumScreens.h"
#include "app/state/GlobalSetting.h"
#include "platform/RunLoop.h"
#include "tests/support/FreshPreferences.h"
#include "tests/support/SampleUsers.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/ForumService.h"

namespace test {

void ForumFixture::SetUp() {
    ScreenTest::SetUp();
    test::freshPreferences();
    restoreForum();
    useService(standin(), "/forum");
    standin::ForumService::installDirectory(standin(),
                                            standin::AccountService::defaultDataDirectory());
    useStandinNetwork(standin());
    ForumScreens::registerAll();
    ASSERT_TRUE(SampleUsers::signIn(kAccount)) << "no sample user " << kAccount;
}

void ForumFixture::TearDown() {
    gSetting().setLoginUser(nullptr);
    m_navigation.reset();
    ScreenTest::TearDown();
    setGNetworkManager(nullptr);
}

void ForumFixture::restoreForum() {
    standin::ForumService::install(standin());
}

std::vector<RecordedRequest> ForumFixture::forumRequests(const std::string& path) {
    return requestsTo(standin(), "/forum" + path);
}

nlohmann::json ForumFixture::params(const RecordedRequest& request) {
    // Parsing with exceptions off turns malformed text into a discarded value; a request with
    // neither field gives null.
    for (const char* name : {"requestBody", "uploadParam"})
        if (const auto text = request.field(name))
            return nlohmann::json::parse(*text, nullptr, false);
    return nullptr;
}

} // namespace test
