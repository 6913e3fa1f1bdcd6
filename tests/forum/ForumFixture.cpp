#include "tests/forum/ForumFixture.h"

#include "app/CVNetworkManager.h"
#include "app/GlobalSetting.h"
#include "app/User.h"
#include "app/forum/ForumScreens.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/ForumService.h"

#include <filesystem>
#include <fstream>

namespace test {

void ForumFixture::SetUp() {
    ScreenTest::SetUp();
    platform::RunLoop::setTimeScale(0.2);
    auto& store = platform::Preferences::standard();
    std::filesystem::remove(store.file());
    store.reload();
    restoreForum();
    standin::ForumService::installDirectory(standin(),
                                            standin::AccountService::defaultDataDirectory());
    setGNetworkManager(std::make_unique<CVNetworkManager>(
        ServiceBases{standin().url("/corvane"), standin().url("/forum"), standin().url()},
        "dev-forum", "1.0.0"));
    ForumScreens::registerAll();
    signInAs(kAccount);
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

void ForumFixture::signInAs(const std::string& account) {
    std::ifstream in(standin::AccountService::defaultDataDirectory() / "users.json");
    const auto users = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(users.is_array());
    for (const auto& record : users)
        if (record.is_object() && record.value("account", "") == account) {
            gSetting().setLoginUser(std::make_shared<User>(record));
            return;
        }
    FAIL() << "no sample user " << account;
}

std::vector<RecordedRequest> ForumFixture::forumRequests(const std::string& path) {
    return requestsTo(standin(), "/forum" + path);
}

nlohmann::json ForumFixture::params(const RecordedRequest& request) {
    for (const char* name : {"requestBody", "uploadParam"})
        if (const auto text = request.field(name))
            return nlohmann::json::parse(*text, nullptr, false);
    return nullptr;
}

void ForumFixture::reply(const std::string& path, const nlohmann::json& envelope) {
    const std::string text = envelope.dump();
    standin().on("/forum" + path, [text](const RecordedRequest&) { return Reply::json(text); });
}

} // namespace test
