// Write buttons of several features, tapped twice in a row, and what a closed connection does to
// a save: each write reaches the service once.
#include "tests/settings/SettingsFixture.h"

#include "PXLibrary/WritesOnTheirWay.h"
#include "app/account/FindPassWordViewController.h"
#include "app/account/LoginSession.h"
#include "app/account/MsgViewController.h"
#include "app/account/RegisterViewController.h"
#include "app/account/ResetPasswordViewController.h"
#include "app/account/ResetPwdViewController.h"
#include "app/alumni/AlumniScreens.h"
#include "app/alumni/CreatClassViewController.h"
#include "app/alumni/MyDonateViewController.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/RequestCatalogue.h"
#include "app/base/ScreenSettings.h"
#include "app/forum/ClubListViewController.h"
#include "app/forum/DetialsViewController.h"
#include "app/forum/NewPostViewController.h"
#include "app/forum/PostDetialViewController.h"
#include "app/forum/ReplyViewController.h"
#include "app/model/Club.h"
#include "app/model/MyClub.h"
#include "app/model/Post.h"
#include "app/model/PostComment.h"
#include "app/model/UserInfo.h"
#include "app/settings/EditInfoViewController.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/PrivacyViewController.h"
#include "app/settings/ProfileViewController.h"
#include "platform/Keychain.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScreenFactory.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/TestPictures.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/AssociationService.h"
#include "tools/standin/DonationService.h"
#include "tools/standin/ForumService.h"

#include <functional>
#include <set>
#include <vector>

namespace test {
namespace {

using nlohmann::json;
using standin::AccountService;
using standin::AssociationService;
using standin::DonationService;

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
    // The stand-in service answers path as it does (a plain success where it has no handler),
    // when the test releases it. Returns that answer, not held, to put back afterwards.
    standin::StandinServer::Handler holdServiceAnswers(const std::string& path) {
        standin::StandinServer::Handler service = standin().handlerFor(path);
        if (!service) {
            service = [](const RecordedRequest&) {
                return Reply::json(R"({"success":1,"msg":"成功","items":[]})");
            };
            standin().on(path, service);
        }
        standin().holdWhen(path, [](const RecordedRequest&) { return true; });
        return service;
    }
    // What the user is told of the last answer of holdServiceAnswers: done, or the service's
    // message.
    std::string toldOfAnswer() {
        const auto reply = json::parse(standin().lastHeldAnswer(), nullptr, false);
        const auto success = reply.is_object() ? reply.value("success", json()) : json();
        if (success == 1 || success == "1")
            return WritesOnTheirWay::kDone;
        return reply.is_object() ? reply.value("msg", std::string()) : std::string();
    }
    // The path of a write at the stand-in.
    static std::string pathOf(const Endpoint& row) {
        return std::string(row.service == Service::Forum ? "/forum" : "/corvane") + row.path;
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
    static std::shared_ptr<platform::ViewController> switches(const char* type) {
        auto screen = std::make_shared<PrivacyViewController>();
        screen->setType(type);
        return screen;
    }
    // The ginkgo topic of the forum stand-in, with the user's own comment.
    static std::shared_ptr<platform::ViewController> topic() {
        auto screen = std::make_shared<PostDetialViewController>();
        screen->setPost(std::make_shared<Post>(
            json{{"tid", "102"}, {"fid", "1"}, {"subject", "银杏大道的秋天"}}));
        return screen;
    }
    // The replies to a comment of the ginkgo topic.
    static std::shared_ptr<platform::ViewController> replies() {
        auto screen = std::make_shared<ReplyViewController>();
        screen->setSuperComment(std::make_shared<PostComment>(
            json{{"pid", "1001"},
                 {"tid", "102"},
                 {"fid", "1"},
                 {"nickName", "周明远"},
                 {"message", "光线确实不错[001]"},
                 {"originalMessage", "光线确实不错，建议再压一点高光。"}}));
        return screen;
    }
    // Another user's profile.
    static std::shared_ptr<platform::ViewController> profileOf(const std::string& uid) {
        auto screen = platform::ScreenFactory::make("UserInfoViewController");
        if (screen)
            ScreenSettings::apply(*screen, {{"uid", uid}});
        return screen;
    }
    // Whether the control the driver finds at target shows busy.
    bool isBusy(const std::string& target) const {
        const auto control = std::dynamic_pointer_cast<platform::Control>(driver->find(target));
        return control && control->isBusy();
    }
    static std::shared_ptr<platform::ViewController> classCreator() {
        auto screen = std::make_shared<CreatClassViewController>();
        screen->setYear("2010");
        screen->setFid("3");
        return screen;
    }
    // The stand-in services the writes go to, with the data they start with.
    void freshServices() {
        AccountService::install(standin());
        DonationService::install(standin());
        AssociationService::install(standin());
        standin::ForumService::install(standin());
    }
    // A write of the catalogue as its screen sends it.
    struct Case {
        const char* name;
        ReqType type;
        std::function<std::shared_ptr<platform::ViewController>()> make = {};
        std::string fill = {};    // a driver script that fills the form
        std::string button = {};  // the write button, a driver target
        std::string confirm = {}; // a driver script that answers what the button asked, if any
        bool control = true;      // the button is a control that can show busy (not a row)
        std::function<void()> prepare = {}; // before the screen shows
        std::function<void()> beforeTap = {};
        bool again = true; // false: nothing to tap again (the row is gone)
        // No button of the app sends it: the operation, called with a delegate
        std::function<std::shared_ptr<NetworkHeader>(NetworkProtocol*)> send = {};
        // Checks what must follow its success, wherever the user is by then
        std::function<void()> followed = {};
        // Checks that none of that followed a write whose outcome is unknown
        std::function<void()> notFollowed = {};
    };

    // One case for every way the app sends a write of the catalogue.
    std::vector<Case> writeCases() {
        AlumniScreens::registerAll();
        const std::string eid = "E440101199203150021";
        return {
            {.name = "recovery code",
             .type = ReqType::AuthCode,
             .make = [] { return std::make_shared<FindPassWordViewController>(); },
             .fill = "type @IDNumberTextField \"" + eid + "\"",
             .button = "@getCodeButton"},
            {.name = "recovery's new password",
             .type = ReqType::FindPassword,
             .make = [] { return std::make_shared<FindPassWordViewController>(); },
             .fill = "type @IDNumberTextField \"" + eid +
                     "\"\ntap @getCodeButton\nwait @codeTextField\ntype @codeTextField "
                     "\"246810\"\ntype @newPassword \"abc123\"",
             .button = "@submitButton",
             .prepare =
                 [this] {
                     reply("/app/common/forgetpwd/auth",
                           {{"success", 1}, {"msg", "验证码已发送"}, {"items", json::array()}});
                 }},
            {.name = "password change in the user centre",
             .type = ReqType::ResetPassword,
             .make = [] { return std::make_shared<ResetPasswordViewController>(); },
             .fill = "type @oldPwd \"lanyi123\"\ntype @newPwd \"new-pass\"\n"
                     "type @confirmPwd \"new-pass\"",
             .button = "@submitBtn",
             .prepare =
                 [] {
                     platform::Keychain::shared().write("userPwd", "lanyi123");
                     platform::Keychain::shared().write(LoginSession::kSentPasswordItem,
                                                        "lanyi123");
                 },
             .followed =
                 [] {
                     // The next automatic and card sign-ins use the new password
                     EXPECT_EQ(platform::Keychain::shared().read("userPwd"), "new-pass");
                     EXPECT_EQ(platform::Keychain::shared().read(LoginSession::kSentPasswordItem),
                               "new-pass");
                     EXPECT_TRUE(LoginSession::isSignedIn());
                 },
             .notFollowed =
                 [] {
                     EXPECT_EQ(platform::Keychain::shared().read("userPwd"), "lanyi123");
                     EXPECT_EQ(platform::Keychain::shared().read(LoginSession::kSentPasswordItem),
                               "lanyi123");
                     EXPECT_TRUE(LoginSession::isSignedIn());
                 }},
            {.name = "password change in the settings",
             .type = ReqType::ResetPassword,
             .make = [] { return std::make_shared<ResetPwdViewController>(); },
             .fill =
                 "type @oldPwdTF \"lanyi123\"\ntype @newPwdTF \"abcdef\"\ntype @againTF \"abcdef\"",
             .button = "@resetBtn",
             .prepare = [] { platform::Keychain::shared().write("userPwd", "lanyi123"); },
             .followed =
                 [this] {
                     // Signed out, the old password forgotten, and in the user centre
                     EXPECT_FALSE(LoginSession::isSignedIn());
                     EXPECT_FALSE(platform::Keychain::shared().read("userPwd"));
                     EXPECT_TRUE(waitFor([this] { return selectedTab() == 1; }));
                 },
             .notFollowed =
                 [] {
                     EXPECT_TRUE(LoginSession::isSignedIn());
                     EXPECT_EQ(platform::Keychain::shared().read("userPwd"), "lanyi123");
                 }},
            {.name = "feedback",
             .type = ReqType::FeedBack,
             .make = [] { return std::make_shared<FeedbackViewController>(); },
             .fill = "type @content \"食堂很好\"",
             .button = "\"提交\""},
            {.name = "new phone number in the user centre",
             .type = ReqType::UpdateTel,
             .make = [] { return std::make_shared<MsgViewController>(); },
             .fill = "wait @updateBtn",
             .button = "@updateBtn"},
            {.name = "registration",
             .type = ReqType::Register,
             .make = [] { return std::make_shared<RegisterViewController>(); },
             .fill =
                 "type @accountTF \"2015990001\"\ntype @pwdTF \"p\"\ntype @userNameTF \"王小明\"",
             .button = "@registerBtn",
             .followed =
                 [] {
                     // The new account fills the sign-in form; whoever was signed in has left
                     EXPECT_EQ(platform::Preferences::standard().stringForKey("userName"),
                               "2015990001");
                     EXPECT_FALSE(LoginSession::isSignedIn());
                 },
             .notFollowed =
                 [] {
                     EXPECT_NE(platform::Preferences::standard().stringForKey("userName"),
                               "2015990001");
                     EXPECT_TRUE(LoginSession::isSignedIn());
                 }},
            {.name = "profile field",
             .type = ReqType::EditProfile,
             .make = [] { return editor("签名"); },
             .fill = "type @textFiled \"天天向上\"",
             .button = "\"保存\""},
            {.name = "sex in the profile",
             .type = ReqType::EditProfile,
             .make = [] { return std::make_shared<ProfileViewController>(); },
             .fill = "wait \"性别\"",
             .button = "\"性别\"",
             .confirm = "alert \"男\"",
             .control = false},
            {.name = "year of entry in the profile",
             .type = ReqType::EditProfile,
             .make = [] { return std::make_shared<ProfileViewController>(); },
             .fill = "wait \"入校年份\"",
             .button = "\"入校年份\"",
             .confirm = "tap @pickerSheetDone",
             .control = false},
            {.name = "new class from the classmate search",
             .type = ReqType::AddClass,
             .make =
                 [] {
                     auto screen = editor(EditInfoViewController::kNewClass);
                     screen->setJoinsNewClass(false);
                     return screen;
                 },
             .fill = "type @textFiled \"临床2010级3班\"",
             .button = "\"保存\""},
            {.name = "class creation",
             .type = ReqType::AddClass,
             .make = classCreator,
             .fill = "type @nameTF \"临床2010级4班\"",
             .button = "\"确定\""},
            {.name = "privacy switch",
             .type = ReqType::UpdatePrivacy,
             .make = [] { return switches("privacy"); },
             .fill = "wait @switch0",
             .button = "@switch0"},
            {.name = "reminder switch",
             .type = ReqType::UpdateRemind,
             .make = [] { return switches("remind"); },
             .fill = "wait @switch0",
             .button = "@switch0"},
            {.name = "joining from a club's details",
             .type = ReqType::AttentionClub,
             .make =
                 [] {
                     auto screen = std::make_shared<DetialsViewController>();
                     screen->setClub(std::make_shared<Club>(
                         json{{"fid", 4}, {"name", "中医药文化社"}, {"attentions", "67"}}));
                     return screen;
                 },
             .button = "@redJoinBtn",
             .confirm = "alert \"确定\""},
            {.name = "joining from the club list",
             .type = ReqType::AttentionClub,
             .make = [] { return std::make_shared<ClubListViewController>(); },
             .fill = "wait \"中医药文化社\"",
             .button = "@joinBtn",
             .confirm = "alert \"确定\""},
            {.name = "new topic",
             .type = ReqType::AddNewPost,
             .make =
                 [] {
                     auto screen = std::make_shared<NewPostViewController>();
                     screen->setCurrentMyCulb(
                         std::make_shared<MyClub>(json{{"fid", 1}, {"forumName", "岚医摄影协会"}}));
                     return screen;
                 },
             .fill = "type @titleTV \"期末摄影展\"\ntype @contentTV \"欢迎投稿\"",
             .button = "@newPost"},
            {.name = "the profile copied to the forum",
             .type = ReqType::SynchUserInfo,
             .send =
                 [](NetworkProtocol* delegate) {
                     return gNetworkManager().synchUserInfo("/head/10001.png", "10001",
                                                            "2010110101", "林晓岚", delegate);
                 }},
            {.name = "comment on a topic",
             .type = ReqType::AddPostComment,
             .make = [] { return topic(); },
             .fill = "wait \"林晓岚[楼主]\"\ntype @textView \"拍得真好\"",
             .button = "@sendButton"},
            {.name = "friend request",
             .type = ReqType::AddNewClassmate,
             .make = [] { return profileOf("10003"); },
             .fill = "wait \"加好友\"\ntap \"加好友\"\nwait @addContentTV\n"
                     "type @addContentTV \"我是晓岚\"",
             .button = "@sendBtn",
             .control = false}, // its box closes with the tap
            {.name = "joining an association",
             .type = ReqType::JoinAlumnus,
             .make = [] { return platform::ScreenFactory::make("AddAlumnsViewController"); },
             .fill = "wait \"广州校友会\"",
             .button = "@joinBtn"},
            {.name = "avatar",
             .type = ReqType::UploadHeader,
             .make = [] { return std::make_shared<ProfileViewController>(); },
             .fill = "wait \"头像\"",
             .button = "\"头像\"",
             .confirm = "alert \"从相册选择\"",
             .control = false,
             .prepare =
                 [] {
                     const auto file = platform::Paths::temporary() / "avatar.png";
                     ASSERT_TRUE(platform::writeFileAtomically(file, pngBytes(80, 80)));
                     platform::ImagePickerController::queueAnswer(file);
                     platform::ImagePickerController::queueAnswer(file);
                 }},
            {.name = "deleting one's comment",
             .type = ReqType::DeleteComment,
             .make = [] { return topic(); },
             .fill = "wait \"林晓岚[楼主]\"",
             .button = "@deleteBtn",
             .confirm = "alert \"确定\""},
            {.name = "reply to a comment",
             .type = ReqType::AddPostCommentReply,
             .make = [] { return replies(); },
             .fill = "wait \"光线确实不错，建议再压一点高光。\"\ntype @textView \"同意\"",
             .button = "@sendButton"},
            {.name = "crash record",
             .type = ReqType::CrashInfo,
             .send =
                 [](NetworkProtocol* delegate) {
                     return gNetworkManager().postCrashInfo(
                         {{"crashInfo", std::string("SIGSEGV")}, {"time", std::string("1")}},
                         delegate);
                 }},
            {.name = "donation order",
             .type = ReqType::PayOrder,
             .make = [] { return platform::ScreenFactory::make("DonateViewController"); },
             .fill = "type @amountTF \"50\"\ntype @nameTF \"林晓岚\"\ntype @telTF \"13812342046\"\n"
                     "type @classesTF \"2010级临床医学1班\"",
             .button = "\"确认捐赠\"",
             .control = false}, // a row
            {.name = "deleting an unpaid donation",
             .type = ReqType::DeleteWait,
             .make = [] { return platform::ScreenFactory::make("MyDonateViewController"); },
             .button = "\"删除\"",
             .control = false, // it goes with its row
             .beforeTap =
                 [this] {
                     auto* records = dynamic_cast<MyDonateViewController*>(top());
                     ASSERT_TRUE(records);
                     ASSERT_TRUE(waitFor([&] { return !records->tableData().empty(); }));
                     ASSERT_TRUE(records->canEditRowAtIndexPath(*records->tableView(), {0, 0}));
                     records->tableView()->showDeleteConfirmation({0, 0});
                     platform::UIDriver::settle();
                 },
             .again = false},
        };
    }

    // A walk's step on one case: its row and the path its write goes to at the stand-in.
    using WriteStep =
        std::function<void(const Case&, const Endpoint& row, const std::string& path)>;
    // Runs step on every case of writeCases, each from the same start: the stand-in's requests
    // forgotten, its services as they start (what an earlier write changed, such as a joined club
    // or a changed password, undone), the user signed in (a password change or a registration
    // signs them out on its reply) and what the case prepares; after it, the picker's answers and
    // the alerts go. A write of the catalogue without a case fails the walk.
    void walkEveryWrite(const WriteStep& step) {
        std::set<ReqType> covered;
        for (const auto& c : writeCases()) {
            SCOPED_TRACE(c.name);
            covered.insert(c.type);
            const auto& row = RequestCatalogue::row(c.type);
            ASSERT_TRUE(row.writes) << "not a write of the catalogue";
            standin().clearRequests();
            freshServices();
            signInAs("2010110101");
            if (c.prepare)
                c.prepare();
            step(c, row, pathOf(row));
            if (HasFatalFailure())
                return;
            platform::ImagePickerController::clearAnswers();
            dismissAlerts();
        }
        for (const auto& endpoint : RequestCatalogue::endpoints())
            if (endpoint.writes && !covered.contains(endpoint.type))
                ADD_FAILURE() << "no case for the write " << endpoint.tag << " ("
                              << number(endpoint.type) << ")";
    }
    // Sends the case's write from its screen, which shows: fills the form, waits until what the
    // screen loads has come, runs whenLoaded, then taps the button and answers what it asks.
    void sendFromItsScreen(const Case& c, const std::function<void()>& whenLoaded = {}) {
        ASSERT_TRUE(drive(c.fill));
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        if (whenLoaded)
            whenLoaded();
        if (c.beforeTap)
            c.beforeTap();
        ASSERT_TRUE(drive("tap " + c.button));
        if (!c.confirm.empty()) {
            ASSERT_TRUE(drive(c.confirm));
        }
    }
};

// A delegate that takes every outcome and does nothing with it.
class Quiet final : public NetworkProtocol {
public:
    void networkFinished(const std::shared_ptr<NetworkHeader>&) override {}
    void networkFailed(const std::shared_ptr<NetworkHeader>&) override {}
};

// Whether a progress indicator shows anywhere in the window (it covers what is under it).
bool progressShown(const platform::View& view) {
    if (view.isHidden())
        return false;
    if (dynamic_cast<const platform::ProgressHUD*>(&view))
        return true;
    for (const auto& sub : view.subviews())
        if (progressShown(*sub))
            return true;
    return false;
}

// Every write of the catalogue (a row with `writes`), sent from its screen: its button tapped a
// second time while the reply is held sends nothing more, and the button shows busy meanwhile.
// A write added to the catalogue without a case here fails the test.
TEST_F(WriteButtonsTest, EveryWriteOfTheCatalogueIsSentOnceWhileOnItsWay) {
    Quiet quiet;
    walkEveryWrite([&](const Case& c, const Endpoint&, const std::string& path) {
        holdAnswers(path);
        if (c.send) {
            EXPECT_TRUE(c.send(&quiet));
            EXPECT_FALSE(c.send(&quiet)) << "the same write again";
        } else {
            show(c.make());
            ASSERT_NO_FATAL_FAILURE(sendFromItsScreen(c));
            ASSERT_TRUE(standin().waitForHeld(1));
            if (c.control) {
                EXPECT_TRUE(isBusy(c.button)) << "the button shows that it is busy";
            }
            // A second tap, unless a wait indicator covers the screen (nothing can be tapped)
            if (c.again && !progressShown(*window)) {
                const auto second = run("tap " + c.button);
                if (second.ok && !c.confirm.empty())
                    run(c.confirm);
            }
        }
        ASSERT_TRUE(standin().waitForHeld(1));
        EXPECT_EQ(standin().heldCount(), 1u);
        standin().release();
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        EXPECT_EQ(requestsTo(standin(), path).size(), 1u);
        platform::UIDriver::settle();
        if (c.control && !c.send) {
            EXPECT_FALSE(isBusy(c.button));
        }
    });
}

// Every write of the catalogue, sent from its screen, which the user leaves (back) while the
// reply is held: the write goes on, the service gets it once and whole, and when its reply comes
// the user is told under its name what became of it, over whatever is on top; what must follow it
// (a remembered password replaced, a sign-out) follows. A write added to the catalogue without a
// case here fails the test.
TEST_F(WriteButtonsTest, EveryWriteOfTheCatalogueOutlivesItsScreen) {
    walkEveryWrite([&](const Case& c, const Endpoint& row, const std::string& path) {
        const auto service = holdServiceAnswers(path);
        if (c.send) {
            // Its delegate goes while it is on its way
            auto gone = std::make_unique<Quiet>();
            ASSERT_TRUE(c.send(gone.get()));
            ASSERT_TRUE(standin().waitForHeld(1));
            gNetworkManager().unregistNetwork(gone.get());
            gone.reset();
        } else {
            auto root = std::make_shared<platform::ViewController>();
            auto navigation = std::make_shared<platform::NavigationController>(root);
            window->setRootViewController(navigation);
            std::weak_ptr<platform::ViewController> screen;
            {
                auto made = c.make();
                screen = made;
                navigation->pushViewController(made, false);
            }
            platform::UIDriver::settle();
            ASSERT_NO_FATAL_FAILURE(sendFromItsScreen(c));
            ASSERT_TRUE(standin().waitForHeld(1));
            navigation->popToViewController(root.get(), false);
            ASSERT_TRUE(waitFor([&] { return screen.expired(); })) << "the screen has gone";
        }
        EXPECT_EQ(gNetworkManager().pendingCount(), 1u) << "the write goes on";
        standin().release();
        ASSERT_TRUE(waitFor([&] { return !alertsTitled(row.writes).empty(); }));
        platform::UIDriver::settle();
        EXPECT_EQ(alertsTitled(row.writes), std::vector<std::string>{toldOfAnswer()});
        const auto sent = requestsTo(standin(), path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(!sent[0].form.empty() || !sent[0].parts.empty()) << "sent whole";
        if (c.followed)
            c.followed();
        standin().on(path, service);
    });
}

// Every write of the catalogue, sent from its screen, whose connection the service closes once it
// has read the request: it reached the service once and whole, and since it may have been carried
// out, the user is told once, under its name, that its outcome is unknown, in its row's words,
// with no word of failure anywhere; what must follow its success does not follow. A write added
// to the catalogue without a case here fails the test.
TEST_F(WriteButtonsTest, EveryWriteOfTheCatalogueWithoutAReplyIsSentOnceAndItsOutcomeIsUnknown) {
    Quiet quiet;
    walkEveryWrite([&](const Case& c, const Endpoint& row, const std::string& path) {
        const auto service = standin().handlerFor(path);
        standin().on(path, [](const RecordedRequest&) { return Reply::closeConnection(); });
        platform::ToastOverlay::clearShownStatuses();
        if (c.send) {
            ASSERT_TRUE(c.send(&quiet));
        } else {
            show(c.make());
            // Only what the write itself shows counts, not what the screen showed as it loaded
            ASSERT_NO_FATAL_FAILURE(
                sendFromItsScreen(c, platform::ToastOverlay::clearShownStatuses));
        }
        ASSERT_TRUE(waitFor([&] { return !alertsTitled(row.writes).empty(); }));
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        platform::UIDriver::settle();
        const std::string words =
            row.outcomeUnknown ? row.outcomeUnknown : WritesOnTheirWay::kOutcomeUnknown;
        EXPECT_EQ(alertsTitled(row.writes), std::vector<std::string>{words});
        for (const auto& toast : platform::ToastOverlay::shownStatuses())
            EXPECT_EQ(toast.find("失败"), std::string::npos) << toast;
        for (const auto& overlay : platform::AlertOverlay::visibleOverlays())
            if (const auto* alert = dynamic_cast<const platform::AlertView*>(overlay.get())) {
                EXPECT_EQ((alert->title() + alert->message()).find("失败"), std::string::npos)
                    << alert->message();
            }
        const auto sent = requestsTo(standin(), path);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(!sent[0].form.empty() || !sent[0].parts.empty()) << "sent whole";
        if (c.control && !c.send) {
            EXPECT_FALSE(isBusy(c.button));
        }
        if (c.notFollowed)
            c.notFollowed();
        if (service)
            standin().on(path, service);
    });
}

// A write whose user signs out before its outcome comes reaches no screen, not even its own:
// what became of it, answered or unknown, is told to that user at their next sign-in, not to
// another who signs in meanwhile.
TEST_F(WriteButtonsTest, AWriteWhoseUserLeftIsToldAtTheirNextSignIn) {
    struct Case {
        const char* name;
        Reply answer;
        const char* told;
    };
    const Case cases[] = {
        {.name = "answered",
         .answer = Reply::json(R"({"success":1,"msg":"成功","items":[]})"),
         .told = WritesOnTheirWay::kDone},
        {.name = "closed unanswered",
         .answer = Reply::closeConnection(),
         .told = WritesOnTheirWay::kOutcomeUnknown},
    };
    const std::string path = "/corvane/user/update/userinfo";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standin().clearRequests();
        platform::ToastOverlay::clearShownStatuses();
        signInAs("2010110101");
        standin().on(path, [this, answer = c.answer](const RecordedRequest&) {
            standin().holdUntilReleased();
            return answer;
        });
        auto screen = editor("签名");
        show(screen);
        ASSERT_TRUE(drive("type @textFiled \"天天向上\"\ntap \"保存\""));
        ASSERT_TRUE(standin().waitForHeld(1));
        LoginSession::shared().signOut();
        standin().release();
        ASSERT_TRUE(waitFor([] { return gNetworkManager().pendingCount() == 0; }));
        platform::UIDriver::settle();
        EXPECT_EQ(top(), screen.get()) << "the editor heard nothing";
        EXPECT_TRUE(alertsTitled("修改个人资料").empty());
        EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty()) << "nothing told to nobody";
        signInAs("T0328");
        EXPECT_TRUE(alertsTitled("修改个人资料").empty()) << "another user";
        signInAs("2010110101");
        EXPECT_EQ(alertsTitled("修改个人资料"), std::vector<std::string>{c.told});
        EXPECT_EQ(requestsTo(standin(), path).size(), 1u);
        dismissAlerts();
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

// A save whose connection closes after the service read it: sent once, and the user is told that
// its outcome is unknown; one that could not be sent at all failed.
TEST_F(WriteButtonsTest, ASaveWhoseConnectionClosesIsSentOnceAndItsOutcomeIsUnknown) {
    standin().on("/corvane/user/update/userinfo",
                 [](const RecordedRequest&) { return Reply::closeConnection(); });
    auto screen = editor("签名");
    show(screen);
    ASSERT_TRUE(drive("type @textFiled \"天天向上\"\ntap \"保存\""));
    EXPECT_TRUE(waitFor([] { return !alertsTitled("修改个人资料").empty(); }));
    EXPECT_EQ(alertsTitled("修改个人资料"),
              std::vector<std::string>{WritesOnTheirWay::kOutcomeUnknown});
    EXPECT_EQ(mainRequests("/user/update/userinfo").size(), 1u);
    EXPECT_EQ(top(), screen.get()) << "the editor stays";
    dismissAlerts();

    standin().stop();
    ASSERT_TRUE(drive("tap \"保存\""));
    EXPECT_TRUE(waitForToast("网络连接失败，请检查网络设置！"));
    EXPECT_TRUE(alertsTitled("修改个人资料").empty());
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
