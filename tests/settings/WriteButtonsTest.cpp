// Write buttons of several features, tapped twice in a row, and what a closed connection does to
// a save: each write reaches the service once.
#include "tests/settings/SettingsFixture.h"

#include "app/alumni/CreatClassViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/DetialsViewController.h"
#include "app/forum/NewPostViewController.h"
#include "app/model/Club.h"
#include "app/model/MyClub.h"
#include "app/model/UserInfo.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/ProfileViewController.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestPictures.h"
#include "tools/standin/ForumService.h"

#include <functional>

namespace test {
namespace {

using nlohmann::json;

class WriteButtonsTest : public SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        standin::ForumService::install(standin());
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
    static std::shared_ptr<platform::ViewController> classCreator() {
        auto screen = std::make_shared<CreatClassViewController>();
        screen->setYear("2010");
        screen->setFid("3");
        return screen;
    }
};

// The second tap comes while the first one's request is on its way: nothing more goes out.
TEST_F(WriteButtonsTest, TwoTapsInARowSendOneRequest) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<platform::ViewController>()> make;
        std::string fill = {};    // a driver script that fills the form
        std::string button;       // the write button, a driver target
        std::string path;         // what the write posts to
        std::string confirm = {}; // a driver script that answers what the button asked, if any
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
         .make = classCreator,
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
        {.name = "sex in the profile",
         .make = [] { return std::make_shared<ProfileViewController>(); },
         .fill = "wait \"性别\"",
         .button = "\"性别\"",
         .path = "/corvane/user/update/userinfo",
         .confirm = "alert \"男\""},
        {.name = "year of entry in the profile",
         .make = [] { return std::make_shared<ProfileViewController>(); },
         .fill = "wait \"入校年份\"",
         .button = "\"入校年份\"",
         .path = "/corvane/user/update/userinfo",
         .confirm = "tap @pickerSheetDone"},
        {.name = "joining from a club's details",
         .make =
             [] {
                 auto screen = std::make_shared<DetialsViewController>();
                 screen->setClub(std::make_shared<Club>(
                     json{{"fid", 4}, {"name", "中医药文化社"}, {"attentions", "67"}}));
                 return screen;
             },
         .button = "@redJoinBtn",
         .path = "/forum/attention/insert",
         .confirm = "alert \"确定\""},
        {.name = "joining from the club list",
         .make = [] { return std::make_shared<ClubListViewController>(); },
         .fill = "wait \"中医药文化社\"",
         .button = "@joinBtn",
         .path = "/forum/attention/insert",
         .confirm = "alert \"确定\""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin().clearRequests();
        holdAnswers(c.path);
        show(c.make());
        ASSERT_TRUE(drive(c.fill));
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        ASSERT_TRUE(drive("tap " + c.button));
        if (!c.confirm.empty()) {
            ASSERT_TRUE(drive(c.confirm));
        }
        // A button that a wait indicator covers by now cannot be tapped at all.
        const auto second = run("tap " + c.button);
        EXPECT_TRUE(second.ok || second.message.find("covered") != std::string::npos)
            << second.message;
        // A button that asks nothing while its write is pending leaves nothing to answer.
        if (second.ok && !c.confirm.empty())
            run(c.confirm);
        EXPECT_EQ(gNetworkManager().pendingCount(), 1u);
        ASSERT_TRUE(standin().waitForHeld(1));
        standin().release();
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        EXPECT_EQ(requestsTo(standin(), c.path).size(), 1u);
    }
}

// A write's screen that leaves on its reply takes only itself off the stack: a screen the user
// opened over it meanwhile stays.
TEST_F(WriteButtonsTest, AScreenLeavingOnItsReplyPopsOnlyItself) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<platform::ViewController>()> make;
        std::string write; // a driver script that fills the form and sends it
        std::string path;
    };
    const Case cases[] = {
        {.name = "profile field",
         .make = [] { return editor("签名"); },
         .write = "type @textFiled \"天天向上\"\ntap \"保存\"",
         .path = "/corvane/user/update/userinfo"},
        {.name = "class creation",
         .make = classCreator,
         .write = "type @nameTF \"临床2010级4班\"\ntap \"确定\"",
         .path = "/corvane/classInfo/insert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holdAnswers(c.path);
        auto root = std::make_shared<platform::ViewController>();
        auto navigation = std::make_shared<platform::NavigationController>(root);
        window->setRootViewController(navigation);
        auto writer = c.make();
        navigation->pushViewController(writer, false);
        platform::UIDriver::settle();
        ASSERT_TRUE(drive(c.write));
        ASSERT_TRUE(standin().waitForHeld(1));
        auto above = std::make_shared<platform::ViewController>();
        navigation->pushViewController(above, false);
        standin().release();
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        platform::UIDriver::settle();
        EXPECT_EQ(navigation->viewControllers(),
                  (std::vector<std::shared_ptr<platform::ViewController>>{root, above}));
    }
}

// The avatar's upload covers the screen with its wait indicator; a picture the picker hands over
// meanwhile is not uploaded as well.
TEST_F(WriteButtonsTest, APictureChosenWhileTheAvatarUploadsIsNotSent) {
    const std::string path = "/corvane/upload/header/user";
    holdAnswers(path);
    const auto file = platform::Paths::temporary() / "avatar.png";
    ASSERT_TRUE(platform::writeFileAtomically(file, pngBytes(80, 80)));
    platform::ImagePickerController::queueAnswer(file);
    auto screen = std::make_shared<ProfileViewController>();
    show(screen);
    ASSERT_TRUE(drive("wait \"头像\"\ntap \"头像\"\nalert \"从相册选择\""));
    ASSERT_TRUE(standin().waitForHeld(1));
    platform::ImagePickerController picker;
    screen->didFinishPickingImage(picker, platform::Image::fromData(pngBytes(90, 90)), {});
    standin().release();
    ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
    EXPECT_EQ(requestsTo(standin(), path).size(), 1u);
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
