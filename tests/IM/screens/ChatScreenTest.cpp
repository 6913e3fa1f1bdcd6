// The chat screens through the UI driver, against the real socket.io chat service and the media
// stand-in: the recent list opens a chat, the history comes from the store, text with faces and
// pictures go out, messages arriving while a screen shows appear on it.
#include "PXLibrary/DownLoadQueue.h"
#include "PXLibrary/PullRefreshView.h"
#include "UI/IM/screens/WCMessageCell.h"
#include "UI/IM/screens/WCMessageViewController.h"
#include "UI/IM/service/ChatMediaSender.h"
#include "UI/IM/service/ChatMediaUpload.h"
#include "app/alumni/AlumniScreens.h"
#include "app/alumni/numberViewController.h"
#include "app/state/GlobalSetting.h"
#include "app/ui/ClickImage.h"
#include "app/ui/QZUtils.h"
#include "tests/IM/screens/ChatScreenFixture.h"
#include "tests/support/StandinNetwork.h"
#include "tools/standin/MainReply.h"

#include <algorithm>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace chat_screen;

class ChatScreenTest : public ChatScreenFixture {};

TEST_F(ChatScreenTest, RecentListOpensAChatThatSendsAndReceivesTextAndPictures) {
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array(
                   {pushed(kFriendId, kFriendName, textBody("周三见<img src='023'>"), 180)})})));
    ASSERT_TRUE(waitFor([&] { return announced.size() == 1; }));

    show(std::make_shared<WCMessageViewController>());
    ASSERT_TRUE(drive("wait \"李四\""));
    EXPECT_EQ(text("messageConent"), "周三见/微笑 ");
    EXPECT_EQ(text("timeLable"), "3分前");
    EXPECT_EQ(text("bageNumber"), "1");

    // The history from the store; opening marks the conversation read
    ASSERT_TRUE(drive("tap \"李四\"\nwait @chatTable"));
    auto* chat = chatOnTop();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->title(), kFriendName);
    ASSERT_EQ(messagesOf(*chat).size(), 1u);
    EXPECT_EQ(messagesOf(*chat)[0]->content(), "周三见<img src='023'>");
    EXPECT_FALSE(chat->msgRecords().front().message); // the leading time row
    ASSERT_TRUE(waitFor([&] { return recentRow(kFriendId)->neverReadNum() == "0"; }));

    // Text with a face goes out with its chat code
    ASSERT_TRUE(drive("type @messageTextField \"好的/微笑 \"\nreturn @messageTextField"));
    auto say = peer().waitForReceived("say");
    ASSERT_TRUE(say);
    const auto& argument = (*say)["args"][0];
    EXPECT_EQ(argument.value("to_user_id", ""), kFriendId);
    EXPECT_EQ(argument.value("msg", ""), R"({"mi":"好的<img src='023'>","mt":"1","rt":"1"})");
    EXPECT_EQ(text("messageTextField"), "");
    EXPECT_EQ(messagesOf(*chat).back()->contentToDB(), "好的/微笑 ");

    // A message arriving while the chat shows: a bubble, and the conversation stays read
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed(kFriendId, kFriendName, textBody("收到"), 0)})})));
    ASSERT_TRUE(waitFor([&] { return messagesOf(*chat).size() == 3; }));
    EXPECT_EQ(messagesOf(*chat).back()->content(), "收到");
    ASSERT_TRUE(drainMainThread());
    EXPECT_EQ(recentRow(kFriendId)->neverReadNum(), "0");

    // A picture from the picker: uploaded, then sent as a picture message and shown
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    auto picture = peer().waitForReceived("say", 2);
    ASSERT_TRUE(picture);
    const auto uploads = requestsTo(media, "/upload");
    ASSERT_EQ(uploads.size(), 1u);
    const auto* part = uploads[0].part("im_up_file");
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->fileName.ends_with(".png")) << part->fileName;
    EXPECT_EQ(part->contentType, "file");
    EXPECT_EQ(uploads[0].field("msgType"), "2");
    const auto body = Json::parse((*picture)["args"][0].value("msg", ""));
    EXPECT_EQ(body.value("mt", ""), "2");
    const std::string fileUrl = body.value("mi", "");
    EXPECT_TRUE(fileUrl.starts_with("upload/im/picture/")) << fileUrl;
    ASSERT_TRUE(drive("wait @chatPicture"));
    EXPECT_EQ(messagesOf(*chat).back()->msgStyle(), IMMessageObj::kPicture);
    // The bubble fetches the picture from the media server
    EXPECT_TRUE(waitFor([&] { return !requestsTo(media, "/" + fileUrl).empty(); }));

    // Back on the list: the last message, and a new conversation announced while it shows
    ASSERT_TRUE(drive("back\nwait \"李四\""));
    EXPECT_EQ(text("messageConent"), "[图片]");
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed("33", "王五", textBody("在吗"), 0)})})));
    ASSERT_TRUE(drive("wait \"王五\"\nexpect \"在吗\"\nexpect \"刚刚\""));
    EXPECT_EQ(text("bageNumber"), "1"); // the newest conversation comes first
}

// A picture the media server does not have is fetched once while the chat shows, however often
// arriving messages lay its bubble out again; once more when the user comes back to the chat.
TEST_F(ChatScreenTest, AMissingPictureIsFetchedOncePerVisitNotPerLayout) {
    const std::string gone = "/upload/im/picture/gone.png";
    const auto fetches = [&](const std::string& path) {
        const auto requests = media.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [&](const auto& r) { return r.path == path; });
    };
    const auto queueIdle = [] {
        return DownLoadQueue::shared().runningCount() == 0 &&
               DownLoadQueue::shared().waitingCount() == 0;
    };
    auto chat = openChat(kFriendId, "1", kFriendName);
    const std::size_t shown = messagesOf(*chat).size();
    const Json picture = {{"mt", "2"}, {"rt", "1"}, {"mi", gone.substr(1)}};
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed(kFriendId, kFriendName, picture, 0)})})));
    ASSERT_TRUE(waitFor([&] { return fetches(gone) == 1 && queueIdle(); }));

    // Each arriving message reloads the list; the last one is a picture that is there, a marker
    // queued behind any fetch the others would make.
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(peer().emit(
            "msg", Json::array({Json::array({pushed(
                       kFriendId, kFriendName, textBody("第" + std::to_string(i) + "条"), 0)})})));
        ASSERT_TRUE(waitFor([&] { return messagesOf(*chat).size() == shown + 1 + i; }));
    }
    const std::string present = "/upload/im/sample/lake.png";
    const Json marker = {{"mt", "2"}, {"rt", "1"}, {"mi", present.substr(1)}};
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed(kFriendId, kFriendName, marker, 0)})})));
    ASSERT_TRUE(waitFor([&] { return fetches(present) == 1 && queueIdle(); }));
    EXPECT_EQ(fetches(gone), 1);

    // Back to the chat from a screen above it: the chat asks anew.
    chat->navigationController()->pushViewController(std::make_shared<platform::ViewController>(),
                                                     false);
    platform::UIDriver::settle();
    chat->navigationController()->popViewControllerAnimated(false);
    platform::UIDriver::settle();
    ASSERT_TRUE(waitFor([&] { return fetches(gone) == 2 && queueIdle(); }));
}

TEST_F(ChatScreenTest, ClassGroupChatSendsSayInGroup) {
    openChat(kGroupId, "2", kGroupName);
    ASSERT_TRUE(drive("type @messageTextField \"大家好\"\nreturn @messageTextField"));
    auto said = peer().waitForReceived("say_in_group");
    ASSERT_TRUE(said);
    const auto& argument = (*said)["args"][0];
    EXPECT_EQ(argument.value("to_group_id", ""), kGroupId);
    EXPECT_EQ(argument.value("msg", ""), R"({"mi":"大家好","mt":"1","rt":"2"})");
    EXPECT_TRUE(peer().received("say").empty());
}

TEST_F(ChatScreenTest, GroupChatsOpenTheirMemberListsPersonChatsHaveNoMembersButton) {
    AlumniScreens::registerAll();
    // The main service's member lists: a class group's and an association's
    test::HttpStandin main;
    main.on("/corvane/classAndUsers/userInfo", [](const test::RecordedRequest& request) {
        const auto id = standin::body(request).value_or(Json()).value("id", "");
        return standin::ok("", id == "17" ? Json::array({{{"userId", "501"}, {"name", "王建华"}}})
                                          : Json::array());
    });
    main.on("/corvane/alumni/meber/list", [](const test::RecordedRequest& request) {
        const auto id = standin::body(request).value_or(Json()).value("alumniId", "");
        return standin::ok("", id == "5" ? Json::array({{{"userId", "601"}, {"name", "赵敏"}}})
                                         : Json::array());
    });
    test::useStandinNetwork(main);
    struct Case {
        const char* otherId;
        const char* revType;
        const char* aid;
        const char* typeFlag;
        const char* member;
    };
    const Case cases[] = {
        {.otherId = "2#17", .revType = "2", .aid = "17", .typeFlag = "Group", .member = "王建华"},
        {.otherId = "3#5", .revType = "3", .aid = "5", .typeFlag = "", .member = "赵敏"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherId);
        openChat(c.otherId, c.revType, "校友群");
        ASSERT_TRUE(drive("tap @membersButton\nwait \"" + std::string(c.member) + "\""));
        const auto* members = dynamic_cast<numberViewController*>(top());
        ASSERT_NE(members, nullptr);
        EXPECT_EQ(members->aid(), c.aid);
        EXPECT_EQ(members->typeFlag(), c.typeFlag);
    }
    openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("expect-not @membersButton"));
    setGNetworkManager(nullptr);
}

// Empty text sends nothing. A picture whose upload fails is said to nobody but stays in the chat
// and the store, marked as not sent.
TEST_F(ChatScreenTest, EmptyTextSendsNothingAFailedUploadStaysUnsent) {
    openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("return @messageTextField"));
    EXPECT_TRUE(waitForToast("请输入相应内容"));

    struct Case {
        const char* name;
        int status;
        std::string reply;
    };
    const std::vector<Case> cases = {
        {.name = "refused", .status = 200, .reply = R"({"success":0,"fileUrl":"a.png"})"},
        {.name = "no address", .status = 200, .reply = R"({"success":1,"fileUrl":""})"},
        {.name = "address missing", .status = 200, .reply = R"({"success":"1"})"},
        {.name = "not JSON", .status = 200, .reply = "<html>busy</html>"},
        {.name = "server error", .status = 500, .reply = R"({"success":1,"fileUrl":"a.png"})"},
    };
    test::HttpStandin failing;
    std::size_t index = 0;
    failing.on("/upload", [&](const test::RecordedRequest&) {
        const auto& c = cases[std::min(index, cases.size() - 1)];
        return test::Reply::json(c.reply, c.status);
    });
    useMedia(failing.port());
    ASSERT_TRUE(drive("tap @addButton"));
    for (; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        platform::ImagePickerController::queueAnswer(pictureFile());
        ASSERT_TRUE(drive("tap @photoAlbumButton"));
        EXPECT_TRUE(waitForToast("上传失败"));
        EXPECT_TRUE(waitFor([&] { return !ChatMediaSender::shared().isUploading(); }));
    }
    // Nobody listening
    const int closed = failing.port();
    failing.stop();
    useMedia(closed);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @photoAlbumButton"));
    EXPECT_TRUE(waitForToast("上传失败"));
    EXPECT_TRUE(waitFor([&] { return !ChatMediaSender::shared().isUploading(); }));

    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
    const auto shown = messagesOf(*chatOnTop());
    EXPECT_EQ(shown.size(), cases.size() + 1);
    for (const auto& m : shown)
        EXPECT_TRUE(m->unsent() && !m->awaitingAck() && m->msgType() == "2");
    const auto kept = store().getMsgHistory(userId(), kFriendId, "1");
    EXPECT_EQ(kept.size(), cases.size() + 1);
    for (const auto& m : kept)
        EXPECT_TRUE(m->unsent());
    ASSERT_TRUE(drive("wait @failMark"));
}

namespace {

// A message of owner's conversation with other, minutesAfter a fixed start.
std::shared_ptr<IMMessageObj> stored(const std::string& owner, const std::string& other, int index,
                                     double minutesAfter, bool own) {
    auto m = std::make_shared<IMMessageObj>();
    m->setLonginUserId(owner);
    m->setOtherId(other);
    m->setFromId(own ? owner : other);
    m->setToId(own ? other : owner);
    m->setMsgType("1");
    m->setRevType("1");
    m->setContent("第" + std::to_string(index) + "条");
    m->setContentToDB(m->content());
    m->setContentTime(1796000000 + minutesAfter * 60);
    return m;
}

// The pull band above the chat's history is at rest.
bool pullBandAtRest(const WCSendMessageController& chat) {
    for (const auto& view : chat.tableView()->subviews())
        if (auto band = std::dynamic_pointer_cast<PullRefreshView>(view))
            return band->state() == PullRefreshState::Normal;
    return false;
}

} // namespace

TEST_F(ChatScreenTest, HistoryPagesBackwardsWithTimeRows) {
    // 40 messages twenty seconds apart, and a ten-minute gap before the last one
    for (int i = 0; i < 40; ++i) {
        auto m = stored(userId(), kFriendId, i, i / 3.0 + (i == 39 ? 10 : 0), i % 2 == 0);
        store().insertMsgHistory(*m);
    }
    auto chat = openChat(kFriendId, "1", kFriendName);
    auto messages = [&] { return messagesOf(*chat); };
    ASSERT_EQ(messages().size(), 15u);
    EXPECT_EQ(messages().front()->content(), "第25条");
    EXPECT_EQ(messages().back()->content(), "第39条");
    // The leading time row, and one before the message after the ten-minute gap only
    std::vector<std::string> times;
    for (const auto& row : chat->msgRecords())
        if (!row.message)
            times.push_back(row.time);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_EQ(
        chat->msgRecords().front().time,
        QZUtils::stringFromDateWithFormater(*messages().front()->contentTime(), "MM月dd日 HH:mm"));
    EXPECT_EQ(times[1],
              QZUtils::stringFromDateWithFormater(*messages().back()->contentTime(), "HH:mm"));
    EXPECT_FALSE(chat->msgRecords()[chat->msgRecords().size() - 2].message);

    // A pull down loads ten older messages each time, until there are none
    ASSERT_TRUE(drive("scroll @chatTable 0 1200"));
    ASSERT_TRUE(waitFor([&] { return messages().size() == 25; }));
    for (std::size_t expected : {35u, 40u, 40u}) {
        chat->headerRereshing();
        ASSERT_TRUE(waitFor([&] { return messages().size() == expected; }));
    }
    EXPECT_EQ(messages().front()->content(), "第0条");
    EXPECT_FALSE(chat->msgRecords().front().message);
}

// Pictures the media server does not have are fetched once per visit of the chat, however often
// their bubbles scroll out of view and back: while their first fetch is still under way, and when
// the pull above brings in older messages. The next visit fetches each once more.
TEST_F(ChatScreenTest, MissingPicturesAreFetchedOncePerVisitHoweverOftenTheyScrollBack) {
    std::vector<std::string> gone;
    std::atomic<bool> holding = true;
    for (int i = 0; i < 40; ++i) {
        auto m = stored(userId(), kFriendId, i, i / 3.0, false);
        if (i == 30 || i == 34 || i == 38) {
            gone.push_back("/upload/im/picture/gone-" + std::to_string(i) + ".png");
            m->setMsgType("2");
            m->setContent(gone.back().substr(1));
            m->setContentToDB(m->content());
            media.on(gone.back(), [&](const test::RecordedRequest&) {
                if (holding)
                    media.holdUntilReleased();
                return test::Reply::notFound();
            });
        }
        store().insertMsgHistory(*m);
    }
    const auto fetches = [&](const std::string& path) { return requestsTo(media, path).size(); };
    const auto queueIdle = [] {
        return DownLoadQueue::shared().runningCount() == 0 &&
               DownLoadQueue::shared().waitingCount() == 0;
    };
    const auto scrollAwayAndBack = [&] {
        ASSERT_TRUE(drive("scroll @chatTable 0 1200"));
        ASSERT_TRUE(waitFor([&] { return pullBandAtRest(*chatOnTop()); }));
        ASSERT_TRUE(drive("scroll @chatTable 0 -6000"));
    };

    auto chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(media.waitForHeld(1));
    for (int i = 0; i < 3; ++i)
        scrollAwayAndBack();
    holding = false;
    media.release();
    ASSERT_TRUE(waitFor(queueIdle));
    for (int i = 0; i < 2; ++i)
        scrollAwayAndBack();
    ASSERT_TRUE(waitFor(queueIdle));
    for (const auto& path : gone) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fetches(path), 1u);
    }

    chat->navigationController()->pushViewController(std::make_shared<platform::ViewController>(),
                                                     false);
    platform::UIDriver::settle();
    chat->navigationController()->popViewControllerAnimated(false);
    platform::UIDriver::settle();
    for (int i = 0; i < 3; ++i)
        scrollAwayAndBack();
    ASSERT_TRUE(waitFor(queueIdle));
    for (const auto& path : gone) {
        SCOPED_TRACE(path);
        EXPECT_EQ(fetches(path), 2u);
    }
}

TEST_F(ChatScreenTest, MessagesThatDidNotGoOutKeepAFailureMark) {
    auto chat = openChat(kFriendId, "1", kFriendName);
    manager().disconnect();
    ASSERT_TRUE(drive("type @messageTextField \"掉线了吗\"\nreturn @messageTextField\n"
                      "wait @failMark"));
    ASSERT_TRUE(messagesOf(*chat).back()->unsent());
    // In the history too, after the screen is shown again
    ASSERT_TRUE(drive("back"));
    openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("wait @failMark"));
    EXPECT_TRUE(peer().received("say").empty());
}

TEST_F(ChatScreenTest, MessagesAHungServiceNeverTookShowTheFailureMark) {
    auto chat = openChat(kFriendId, "1", kFriendName);
    // Taken: no mark once the service acknowledged it
    ASSERT_TRUE(drive("type @messageTextField \"C1\"\nreturn @messageTextField"));
    ASSERT_TRUE(waitFor([&] { return !messagesOf(*chat).back()->awaitingAck(); }));
    EXPECT_FALSE(messagesOf(*chat).back()->unsent());

    // Written into a frozen service: waiting, then not sent when the connection breaks
    peer().freeze();
    ASSERT_TRUE(drive("type @messageTextField \"C2\"\nreturn @messageTextField\n"
                      "wait @sendingMark"));
    peer().kill();
    ASSERT_TRUE(drive("wait @failMark"));
    EXPECT_TRUE(messagesOf(*chat).back()->unsent());

    // Frozen again after a restart: not sent once the time-out has passed
    ASSERT_TRUE(peer().restart());
    ASSERT_TRUE(peer().waitForReceived("bind"));
    ASSERT_TRUE(peer().sync());
    auto settings = platform::Configuration::shared();
    settings.chatAckSeconds = 0.5;
    platform::Configuration::setShared(settings);
    peer().freeze();
    ASSERT_TRUE(drive("type @messageTextField \"C3\"\nreturn @messageTextField"));
    ASSERT_TRUE(waitFor([&] { return !messagesOf(*chat).back()->awaitingAck(); }));
    EXPECT_TRUE(messagesOf(*chat).back()->unsent());
    ASSERT_TRUE(peer().restart());
    ASSERT_TRUE(peer().waitForReceived("bind"));

    // In the history and the store: C2 and C3 not sent, C1 sent; none went out again
    ASSERT_TRUE(drive("back"));
    chat = openChat(kFriendId, "1", kFriendName);
    std::vector<std::pair<std::string, bool>> shown;
    for (const auto& m : messagesOf(*chat))
        shown.emplace_back(m->content(), m->unsent());
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, bool>>{
                         {"C1", false}, {"C2", true}, {"C3", true}}));
    std::vector<std::pair<std::string, bool>> kept;
    for (const auto& m : store().getMsgHistory(userId(), kFriendId, "1"))
        kept.emplace_back(m->content(), m->unsent());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, shown);
    std::size_t marks = 0;
    for (const auto& cell : chat->tableView()->visibleCells())
        if (auto* row = dynamic_cast<WCMessageCell*>(cell.get());
            row && row->failMark() && !row->failMark()->isHidden())
            ++marks;
    EXPECT_EQ(marks, 2u);
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
}

TEST_F(ChatScreenTest, SendingAfterASignOutElsewhereAsksToSignIn) {
    auto chat = openChat(kFriendId, "1", kFriendName);
    gSetting().setLoginUser(nullptr);
    ASSERT_TRUE(drive("type @messageTextField \"还在吗\"\nreturn @messageTextField"));
    EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
    EXPECT_EQ(text("messageTextField"), "还在吗") << "the text stays for after the sign-in";
    // Nor does a picture: it is not even uploaded
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    EXPECT_TRUE(waitForToast("需要登录后才能查看哦~"));
    EXPECT_FALSE(ChatMediaSender::shared().isUploading());
    EXPECT_TRUE(requestsTo(media, "/upload").empty());
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
    EXPECT_TRUE(messagesOf(*chat).empty());
}

// A picture whose upload fails after the user left the chat is kept, marked as not sent: the chat
// opened again shows it with its mark.
TEST_F(ChatScreenTest, AnUploadFailingAfterTheChatWasLeftStaysMarkedUnsent) {
    media.on("/upload", [&](const test::RecordedRequest&) {
        media.holdUntilReleased();
        return test::Reply::json(R"({"success":0})");
    });
    auto chat = openChat(kFriendId, "1", kFriendName);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    ASSERT_TRUE(media.waitForHeld(1));
    chat.reset();
    show(std::make_shared<platform::ViewController>());
    media.release();
    ASSERT_TRUE(waitFor([&] { return !ChatMediaSender::shared().isUploading(); }));
    chat = openChat(kFriendId, "1", kFriendName);
    const auto shown = messagesOf(*chat);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->unsent());
    EXPECT_FALSE(shown[0]->awaitingAck());
    ASSERT_TRUE(drive("wait @failMark"));
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
}

// A picture message shows the picture picked while its upload runs and after it failed, with
// its mark, also when the chat is opened again; its stored content stays empty, the media
// server's path comes only with a finished upload. Uploaded, the picture is no longer kept here.
TEST_F(ChatScreenTest, APictureOnItsWayOrNotSentShowsThePicturePicked) {
    const auto keep = media.handlerFor("/upload");
    media.on("/upload", [&](const test::RecordedRequest&) {
        media.holdUntilReleased();
        return test::Reply::json(R"({"success":0})");
    });
    auto chat = openChat(kFriendId, "1", kFriendName);
    // The pixels of the last picture bubble shown
    const auto lastPicture = [&] {
        const auto cells = chatOnTop()->tableView()->visibleCells();
        for (auto it = cells.rbegin(); it != cells.rend(); ++it)
            if (auto* row = dynamic_cast<WCMessageCell*>(it->get()); row && row->picture())
                return row->picture()->image().pngData();
        return std::string();
    };

    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    ASSERT_TRUE(media.waitForHeld(1));
    const auto uploads = requestsTo(media, "/upload");
    const auto* part = uploads.at(0).part("im_up_file");
    ASSERT_NE(part, nullptr);
    const std::string picked = platform::Image::fromData(part->content).pngData();
    ASSERT_NE(picked, platform::Image::named("defaultHeader").pngData());
    ASSERT_TRUE(drive("wait @sendingMark\nexpect-not @failMark"));
    EXPECT_EQ(lastPicture(), picked);
    media.release();
    ASSERT_TRUE(drive("wait @failMark\nexpect-not @sendingMark"));
    EXPECT_EQ(lastPicture(), picked);
    const auto kept = store().getMsgHistory(userId(), kFriendId, "1");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->content(), "");

    ASSERT_TRUE(drive("back"));
    chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("wait @failMark"));
    EXPECT_EQ(lastPicture(), picked);

    media.on("/upload", [&](const test::RecordedRequest& request) {
        media.holdUntilReleased();
        return keep(request);
    });
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    ASSERT_TRUE(media.waitForHeld(1));
    const std::string file = messagesOf(*chat).back()->pickedFile();
    ASSERT_TRUE(std::filesystem::exists(file));
    media.release();
    auto said = peer().waitForReceived("say");
    ASSERT_TRUE(said);
    const std::string fileUrl = Json::parse((*said)["args"][0].value("msg", "")).value("mi", "");
    ASSERT_TRUE(waitFor([&] { return !messagesOf(*chat).back()->awaitingAck(); }));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(messagesOf(*chat).back()->content(), fileUrl);
    EXPECT_EQ(store().getMsgHistory(userId(), kFriendId, "1").front()->content(), fileUrl);
    EXPECT_TRUE(store().getMsgHistory(userId(), kFriendId, "1").front()->pickedFile().empty());

    // The chat opened again while a picture uploads: the upload done, its row shows the media
    // server's picture at once, not the default, while the service's acknowledgement is awaited
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @photoAlbumButton")); // the panel is still open
    ASSERT_TRUE(media.waitForHeld(1));
    ASSERT_TRUE(drive("back"));
    chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(peer().command({{"cmd", "hold"}, {"name", "say"}}));
    const std::size_t saidBefore = peer().received("say").size();
    media.release();
    ASSERT_TRUE(peer().waitForReceived("say", saidBefore + 1));
    platform::UIDriver::settle();
    EXPECT_TRUE(messagesOf(*chat).back()->awaitingAck());
    EXPECT_FALSE(messagesOf(*chat).back()->content().empty());
    EXPECT_TRUE(messagesOf(*chat).back()->pickedFile().empty());
    EXPECT_TRUE(waitFor([&] {
        return lastPicture() != platform::Image::named("defaultHeader").pngData();
    }));
    EXPECT_TRUE(messagesOf(*chat).back()->awaitingAck());
    ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", "say"}}));
    ASSERT_TRUE(waitFor([&] { return !messagesOf(*chat).back()->awaitingAck(); }));
}

// A picture whose upload ends after its writer signed out is not said in anybody's name: it stays
// the writer's, not sent.
TEST_F(ChatScreenTest, AnUploadEndingAfterASignOutIsNotSaid) {
    const auto keep = media.handlerFor("/upload");
    media.on("/upload", [&](const test::RecordedRequest& request) {
        media.holdUntilReleased();
        return keep(request);
    });
    auto chat = openChat(kFriendId, "1", kFriendName);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    ASSERT_TRUE(media.waitForHeld(1));
    gSetting().setLoginUser(nullptr);
    media.release();
    ASSERT_TRUE(waitFor([&] { return !ChatMediaSender::shared().isUploading(); }));
    ASSERT_TRUE(waitFor([&] { return !messagesOf(*chat).back()->awaitingAck(); }));
    EXPECT_TRUE(messagesOf(*chat).back()->unsent());
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
}

// Two messages typed and sent in quick succession both go out, also when they say the same:
// a message is not a write that waits for the one before.
TEST_F(ChatScreenTest, MessagesSentInQuickSuccessionAllGoOut) {
    platform::RunLoop::setTimeScale(1); // held acknowledgements: no shortened time-out
    auto chat = openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(peer().command({{"cmd", "hold"}, {"name", "say"}}));
    ASSERT_TRUE(drive("type @messageTextField \"好\"\nreturn @messageTextField\n"
                      "type @messageTextField \"好\"\nreturn @messageTextField\n"
                      "type @messageTextField \"明天见\"\nreturn @messageTextField"));
    auto said = peer().waitForReceived("say", 3);
    ASSERT_TRUE(said);
    std::vector<std::string> texts;
    for (const auto& say : peer().received("say"))
        texts.push_back(Json::parse(say["args"][0].value("msg", "")).value("mi", ""));
    EXPECT_EQ(texts, (std::vector<std::string>{"好", "好", "明天见"}));
    ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", "say"}}));
    ASSERT_TRUE(waitFor([&] {
        const auto shown = messagesOf(*chat);
        return shown.size() == 3 && std::none_of(shown.begin(), shown.end(), [](const auto& m) {
                   return m->awaitingAck() || m->unsent();
               });
    }));
}

TEST_F(ChatScreenTest, RecentRowsShowPlaceholdersChannelsAndBadges) {
    struct Row {
        const char* otherId;
        const char* otherName;
        const char* revType;
        const char* msgType;
        const char* content;
        std::optional<std::string> unread; // "0" resets, nothing adds one
        const char* shownName;
        const char* shownContent;
    };
    const std::vector<Row> rows = {
        {.otherId = "51",
         .otherName = "赵六",
         .revType = "1",
         .msgType = "2",
         .content = "upload/im/picture/1.png",
         .unread = std::nullopt,
         .shownName = "赵六",
         .shownContent = "[图片]"},
        {.otherId = "52",
         .otherName = "钱七",
         .revType = "1",
         .msgType = "3",
         .content = "upload/im/voice/1.amr",
         .unread = "0",
         .shownName = "钱七",
         .shownContent = "[语音]"},
        {.otherId = "53",
         .otherName = "",
         .revType = "5",
         .msgType = "1",
         .content = "家长留言：请回电",
         .unread = std::nullopt,
         .shownName = "留言消息",
         .shownContent = "家长留言：请回电"},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        store().updateRecentChatWithLoginUserId(
            userId(), r.otherId, r.otherName, r.msgType, r.revType, r.content, "", r.unread,
            ChatTime::text(platform::DateFormatter::now() - 3600.0 * (i + 1)));
    }
    show(std::make_shared<WCMessageViewController>());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.shownName);
        ASSERT_TRUE(
            drive(std::string("wait \"") + r.shownName + "\"\nexpect \"" + r.shownContent + "\""));
    }
    // Badges: one for the picture and one for the channel; none for the read voice message
    auto* list = dynamic_cast<WCMessageViewController*>(top());
    ASSERT_NE(list, nullptr);
    std::size_t badges = 0;
    for (const auto& cell : list->messageTable()->visibleCells())
        for (const auto& sub : cell->contentView()->subviews())
            badges += sub->name() == "bageView" && !sub->isHidden();
    EXPECT_EQ(badges, 2u);

    // A channel only clears its unread count; no chat opens
    ASSERT_TRUE(drive("tap \"留言消息\""));
    ASSERT_TRUE(waitFor([&] { return recentRow("53")->neverReadNum() == "0"; }));
    EXPECT_EQ(top(), list);
    // A swipe deletes a conversation from the list and the store; its history stays
    list->messageTable()->showDeleteConfirmation({0, 0});
    ASSERT_TRUE(drive("tap \"删除\""));
    EXPECT_FALSE(recentRow("51"));
    EXPECT_EQ(list->recentPeople().size(), 2u);
}

namespace {

// A port on 127.0.0.1 that reads the first byte of each connection and closes it: tells TLS
// (a handshake record, 0x16) from plain text.
class FirstByteListener final {
public:
    FirstByteListener() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(m_fd, 8) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int client = accept(m_fd, nullptr, nullptr);
                if (client < 0)
                    return; // the listening socket was shut down
                unsigned char first = 0;
                if (recv(client, &first, 1, 0) == 1)
                    ++(first == 0x16 ? m_tls : m_plain);
                close(client);
            }
        });
    }
    ~FirstByteListener() {
        shutdown(m_fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        close(m_fd);
    }
    FirstByteListener(const FirstByteListener&) = delete;
    FirstByteListener& operator=(const FirstByteListener&) = delete;

    int port() const { return m_port; }
    int tls() const { return m_tls; }
    int plain() const { return m_plain; }

private:
    int m_fd = -1;
    int m_port = 0;
    std::atomic<int> m_tls = 0;
    std::atomic<int> m_plain = 0;
    std::thread m_thread;
};

} // namespace

TEST_F(ChatScreenTest, MediaTravelOverHttpsWhenTheChatIsEncrypted) {
    struct Address {
        const char* scheme;
        const char* content;
        std::string expected;
    };
    const auto port = std::to_string(platform::Configuration::shared().chatMediaPort);
    const Address addresses[] = {
        {"http", "upload/a.png", "http://127.0.0.1:" + port + "/upload/a.png"},
        {"http", "http://pics.example/a.png", "http://pics.example/a.png"},
        {"https", "/upload/a.png", "https://127.0.0.1:" + port + "/upload/a.png"},
        {"https", "http://pics.example/a.png", "https://pics.example/a.png"},
        {"https", "https://pics.example/a.png", "https://pics.example/a.png"},
    };
    for (const Address& a : addresses) {
        SCOPED_TRACE(std::string(a.scheme) + " " + a.content);
        auto settings = platform::Configuration::shared();
        settings.chatScheme = a.scheme;
        platform::Configuration::setShared(settings);
        EXPECT_EQ(ChatMediaUpload::addressOf(a.content), a.expected);
    }

    // The media server of an encrypted chat hears only TLS: the upload, a received picture and a
    // received voice message (the app trusts no certificate here, so each fails after the hello).
    const FirstByteListener media;
    ASSERT_NE(media.port(), 0);
    useMedia(media.port());
    auto chat = openChat(kFriendId, "1", kFriendName);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    EXPECT_TRUE(waitForToast("上传失败"));
    EXPECT_GE(media.tls(), 1);

    const Json picture = {{"mt", "2"}, {"rt", "1"}, {"mi", "upload/im/picture/p.png"}};
    const Json voice = {{"mt", "3"}, {"rt", "1"}, {"mi", "upload/im/voice/v.amr"}, {"du", "7"}};
    const int uploads = media.tls();
    ASSERT_TRUE(
        peer().emit("msg", Json::array({Json::array({pushed(kFriendId, kFriendName, picture, 0),
                                                     pushed(kFriendId, kFriendName, voice, 0)})})));
    // After the picture that did not go up, kept as not sent
    ASSERT_TRUE(waitFor([&] { return messagesOf(*chat).size() == 3; }));
    EXPECT_TRUE(messagesOf(*chat).front()->unsent());
    ASSERT_TRUE(waitFor([&] { return media.tls() > uploads; })) << "the picture";
    const int pictures = media.tls();
    chat->tableView()->scrollToRowAtIndexPath({0, static_cast<int>(chat->msgRecords().size()) - 1},
                                              platform::TableViewScrollPosition::Bottom, false);
    platform::UIDriver::settle();
    ASSERT_TRUE(drive("tap \"7''\""));
    ASSERT_TRUE(waitFor([&] {
        return chat->pendingVoiceDownloads() == 0 && media.tls() > pictures;
    })) << "the voice";
    EXPECT_EQ(media.plain(), 0);
    EXPECT_FALSE(std::filesystem::exists(platform::Paths::documents() / "upload/im/voice/v.amr"));
}
