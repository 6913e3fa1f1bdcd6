// Write buttons of several features, tapped twice in a row, and what a closed connection does to
// a save: each write reaches the service once.
#include "tests/settings/SettingsFixture.h"

#include "app/alumni/CreatClassViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/forum/NewPostViewController.h"
#include "app/model/MyClub.h"
#include "app/model/UserInfo.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FeedbackViewController.h"
#include "platform/ui/NavigationController.h"

#include <functional>

namespace test {
namespace {

using nlohmann::json;

class WriteButtonsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        signInAs("2010110101");
    }
    // The screen alone in a navigation stack at the window's root.
    void show(std::shared_ptr<platform::ViewController> screen) {
        window->setRootViewController(std::make_shared<platform::NavigationController>(screen));
        platform::UIDriver::settle();
    }
    // Answers path only when the test releases it.
    void holdAnswers(const std::string& path) {
        standin().on(path, [this](const RecordedRequest&) {
            standin().holdUntilReleased();
            return Reply::json(R"({"success":1,"msg":"成功","items":[]})");
        });
    }
    static std::shared_ptr<EditInfoViewController> editor(const std::string& typeTag) {
        auto screen = std::make_shared<EditInfoViewController>();
        screen->setTypeTag(typeTag);
        auto info = std::make_shared<UserInfo>();
        info->setInYear("2010");
        info->setFacultyId("3");
        screen->setEditInfo(info);
        return screen;
    }
};

// The second tap comes while the first one's request is on its way: nothing more goes out.
TEST_F(WriteButtonsTest, TwoTapsInARowSendOneRequest) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<platform::ViewController>()> make;
        std::string fill;   // a driver script that fills the form
        std::string button; // the write button, a driver target
        std::string path;   // what the write posts to
    };
    const Case cases[] = {
        {.name = "feedback",
         .make = [] { return std::make_shared<FeedbackViewController>(); },
         .fill = "type @content \"食堂很好\"",
         .button = "\"提交\"",
         .path = "/corvane/sys/common/app/suggest"},
        {.name = "profile field",
         .make = [] { return editor("签名"); },
         .fill = "type @textFiled \"天天向上\"",
         .button = "\"保存\"",
         .path = "/corvane/user/update/userinfo"},
        {.name = "new class from the classmate search",
         .make =
             [] {
                 auto screen = editor(EditInfoViewController::kNewClass);
                 screen->setJoinsNewClass(false);
                 return screen;
             },
         .fill = "type @textFiled \"临床2010级3班\"",
         .button = "\"保存\"",
         .path = "/corvane/classInfo/insert"},
        {.name = "class creation",
         .make =
             [] {
                 auto screen = std::make_shared<CreatClassViewController>();
                 screen->setYear("2010");
                 screen->setFid("3");
                 return screen;
             },
         .fill = "type @nameTF \"临床2010级4班\"",
         .button = "\"确定\"",
         .path = "/corvane/classInfo/insert"},
        {.name = "new topic",
         .make =
             [] {
                 auto screen = std::make_shared<NewPostViewController>();
                 screen->setCurrentMyCulb(
                     std::make_shared<MyClub>(json{{"fid", 1}, {"forumName", "岚医摄影协会"}}));
                 return screen;
             },
         .fill = "type @titleTV \"期末摄影展\"\ntype @contentTV \"欢迎投稿\"",
         .button = "@newPost",
         .path = "/forum/topic/tevo/add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin().clearRequests();
        holdAnswers(c.path);
        show(c.make());
        ASSERT_TRUE(drive(c.fill));
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        ASSERT_TRUE(drive("tap " + c.button));
        // A button that a wait indicator covers by now cannot be tapped at all.
        const auto second = run("tap " + c.button);
        EXPECT_TRUE(second.ok || second.message.find("covered") != std::string::npos)
            << second.message;
        EXPECT_EQ(gNetworkManager().pendingCount(), 1u);
        ASSERT_TRUE(standin().waitForHeld(1));
        standin().release();
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        EXPECT_EQ(requestsTo(standin(), c.path).size(), 1u);
    }
}

// A save whose connection closes after the service read it: sent once, and the user is told.
TEST_F(WriteButtonsTest, ASaveWhoseConnectionClosesIsSentOnceAndFails) {
    standin().on("/corvane/user/update/userinfo",
                 [](const RecordedRequest&) { return Reply::closeConnection(); });
    auto screen = editor("签名");
    show(screen);
    ASSERT_TRUE(drive("type @textFiled \"天天向上\"\ntap \"保存\""));
    EXPECT_TRUE(waitForToast("网络连接失败，请检查网络设置！"));
    EXPECT_EQ(mainRequests("/user/update/userinfo").size(), 1u);
    EXPECT_EQ(top(), screen.get()) << "the editor stays for another try";
}

// A topic whose connection closes after the service read it: sent once; the screen keeps the
// texts for another try.
TEST_F(WriteButtonsTest, ATopicWhoseConnectionClosesIsSentOnce) {
    standin().on("/forum/topic/tevo/add",
                 [](const RecordedRequest&) { return Reply::closeConnection(); });
    auto screen = std::make_shared<NewPostViewController>();
    screen->setCurrentMyCulb(
        std::make_shared<MyClub>(json{{"fid", 1}, {"forumName", "岚医摄影协会"}}));
    show(screen);
    ASSERT_TRUE(drive("type @titleTV \"期末摄影展\"\ntype @contentTV \"欢迎投稿\"\ntap @newPost"));
    ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
    EXPECT_EQ(requestsTo(standin(), "/forum/topic/tevo/add").size(), 1u);
    EXPECT_EQ(top(), screen.get());
    drive("expect \"期末摄影展\"");
}

} // namespace
} // namespace test
