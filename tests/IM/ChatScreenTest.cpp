// The chat screens through the UI driver, against the real socket.io chat service and the media
// stand-in: the recent list opens a chat, the history comes from the store, text with faces and
// pictures go out, messages arriving while a screen shows appear on it.
#include "UI/IM/ChatTime.h"
#include "UI/IM/IMDBManager.h"
#include "UI/IM/IMMessageObj.h"
#include "UI/IM/IMScreens.h"
#include "UI/IM/RecentChat.h"
#include "UI/IM/WCMessageViewController.h"
#include "UI/IM/WCSendMessageController.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "tests/IM/ChatServiceFixture.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/TestPictures.h"
#include "tools/standin/MediaService.h"

#include <filesystem>
#include <fstream>

namespace {

using Json = nlohmann::json;

IMDBManager& store() {
    return IMDBManager::shareDBManager();
}

// The body goes in as JSON text inside the JSON, hence dump(): the receiver has to parse msg a
// second time. The time is set back from now, two minutes unless told otherwise.
Json pushed(const std::string& from, const std::string& name, const Json& body,
            double secondsAgo = 120) {
    return {{"from_user_id", from},
            {"to_user_id", "ignored"},
            {"in_time", ChatTime::text(platform::DateFormatter::now() - secondsAgo)},
            {"fun", name},
            {"msg", body.dump()}};
}

// The same shape the app sends for text to one person. The checks below show the variations: mt is
// "2" for a picture, rt is "2" for a group.
Json textBody(const std::string& text) {
    return {{"mt", "1"}, {"rt", "1"}, {"mi", text}};
}

} // namespace

// The harness is a protected base: test bodies are subclasses of the fixture, so they can still
// call its helpers.
class ChatScreenTest : public ChatServiceFixture, protected test::ScreenHarness {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone; without this check
        // the rest would run with no service behind it.
        if (HasFatalFailure())
            return;
        standin::MediaService::install(media);
        useMedia(media.port());
        IMScreens::registerAll();
        openWindow(0.2);
        ASSERT_TRUE(goOnline());
    }
    void TearDown() override {
        closeWindow();
        platform::ImagePickerController::clearAnswers();
        media.stop();
        ChatServiceFixture::TearDown();
    }

    // Changes one field of a copy and puts the whole back, so the other settings stay. The
    // settings are shared by the process, and each SetUp sets the port again.
    static void useMedia(int port) {
        auto settings = platform::Configuration::shared();
        settings.chatMediaPort = port;
        platform::Configuration::setShared(settings);
    }

    void show(std::shared_ptr<platform::ViewController> screen) {
        // The navigation controller gives the screen a stack, which the "tap" into a chat and the
        // "back" step rely on.
        window->setRootViewController(
            std::make_shared<platform::NavigationController>(std::move(screen)));
        platform::UIDriver::settle();
    }

    std::shared_ptr<WCSendMessageController>
    openChat(const std::string& otherId, const std::string& revType, const std::string& name) {
        // Goes straight to a chat without the recent list. revType is "1" for a person and "2" for
        // a group in these tests, and the target is set before the screen is shown.
        auto target = std::make_shared<ChatViewOjb>();
        target->setNickName(name);
        target->setOtherId(otherId);
        target->setRevType(revType);
        auto chat = std::make_shared<WCSendMessageController>();
        chat->setChatOther(target);
        show(chat);
        return chat;
    }

    WCSendMessageController* chatOnTop() const {
        // Null when another kind of screen is on top.
        return dynamic_cast<WCSendMessageController*>(top());
    }

    std::shared_ptr<RecentChat> recentRow(const std::string& otherId) {
        // Reads the store anew on each call, so a waiting test sees the unread count change. Null
        // when there is no conversation with that id.
        for (const auto& chat : store().getRecentChat(userId()))
            if (chat->otherId() == otherId)
                return chat;
        return nullptr;
    }

    // A picture file for the image picker stand-in.
    static std::filesystem::path pictureFile() {
        const auto file = platform::Paths::temporary() / "chat-photo.png";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is handed to the picker.
        std::ofstream(file, std::ios::binary) << test::pngBytes(40, 30);
        return file;
    }

    // The message records the chat screen shows, without the time rows.
    static std::vector<std::shared_ptr<IMMessageObj>> messagesOf(const WCSendMessageController& c) {
        std::vector<std::shared_ptr<IMMessageObj>> messages;
        for (const auto& row : c.msgRecords())
            if (row.message)
                messages.push_back(row.message);
        return messages;
    }

    test::HttpStandin media;
};

// Follows one conversation in order, and later counts build on earlier steps: one message from the
// history, two after the reply, three after the answer arrives, then the picture.
TEST_F(ChatScreenTest, RecentListOpensAChatThatSendsAndReceivesTextAndPictures) {
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array(
                   {pushed(kFriendId, kFriendName, textBody("周三见<img src='023'>"), 180)})})));
    // The list is opened only after the message has been announced, so its first row comes from
    // what was already received.
    ASSERT_TRUE(waitFor([&] { return announced.size() == 1; }));

    show(std::make_shared<WCMessageViewController>());
    ASSERT_TRUE(drive("wait \"李四\""));
    // The face code 023 is shown as its name, with a slash before and a space after it.
    EXPECT_EQ(text("messageConent"), "周三见/微笑 ");
    // Sent 180 seconds ago, and 180 / 60 = 3 minutes.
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
    // Polled, since the read mark need not be in the store by the time the table shows.
    ASSERT_TRUE(waitFor([&] { return recentRow(kFriendId)->neverReadNum() == "0"; }));

    // Text with a face goes out with its chat code
    ASSERT_TRUE(drive("type @messageTextField \"好的/微笑 \"\nreturn @messageTextField"));
    auto say = peer().waitForReceived("say");
    ASSERT_TRUE(say);
    const auto& argument = (*say)["args"][0];
    EXPECT_EQ(argument.value("to_user_id", ""), kFriendId);
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(argument.value("msg", ""), R"({"mi":"好的<img src='023'>","mt":"1","rt":"1"})");
    EXPECT_EQ(text("messageTextField"), "");
    // The local record keeps the face as it was typed, while the sent message above carries its
    // code.
    EXPECT_EQ(messagesOf(*chat).back()->contentToDB(), "好的/微笑 ");

    // A message arriving while the chat shows: a bubble, and the conversation stays read
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed(kFriendId, kFriendName, textBody("收到"), 0)})})));
    ASSERT_TRUE(waitFor([&] { return messagesOf(*chat).size() == 3; }));
    EXPECT_EQ(messagesOf(*chat).back()->content(), "收到");
    // Lets queued main-thread work run first; a late rise of the unread count would otherwise slip
    // past the next check.
    ASSERT_TRUE(drainMainThread());
    EXPECT_EQ(recentRow(kFriendId)->neverReadNum(), "0");

    // A picture from the picker: uploaded, then sent as a picture message and shown
    platform::ImagePickerController::queueAnswer(pictureFile());
    // The answer is queued before the tap because the picker has no user to wait for.
    ASSERT_TRUE(drive("tap @addButton\ntap @photoAlbumButton"));
    // The second "say": the first was the text message above.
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
    // The uploaded file's address is relative to the media server; the fetch below puts a slash in
    // front of it.
    const std::string fileUrl = body.value("mi", "");
    EXPECT_TRUE(fileUrl.starts_with("upload/im/picture/")) << fileUrl;
    ASSERT_TRUE(drive("wait @chatPicture"));
    EXPECT_EQ(messagesOf(*chat).back()->msgStyle(), IMMessageObj::kPicture);
    // The bubble fetches the picture from the media server
    EXPECT_TRUE(waitFor([&] { return !requestsTo(media, "/" + fileUrl).empty(); }));

    // Back on the list: the last message, and a new conversation announced while it shows
    ASSERT_TRUE(drive("back\nwait \"李四\""));
    // The list has no room for the picture and shows a fixed word in its place.
    EXPECT_EQ(text("messageConent"), "[图片]");
    ASSERT_TRUE(peer().emit(
        "msg", Json::array({Json::array({pushed("33", "王五", textBody("在吗"), 0)})})));
    ASSERT_TRUE(drive("wait \"王五\"\nexpect \"在吗\"\nexpect \"刚刚\""));
    EXPECT_EQ(text("bageNumber"), "1"); // the newest conversation comes first
}

TEST_F(ChatScreenTest, ClassGroupChatSendsSayInGroup) {
    openChat(kGroupId, "2", kGroupName);
    ASSERT_TRUE(drive("type @messageTextField \"大家好\"\nreturn @messageTextField"));
    auto said = peer().waitForReceived("say_in_group");
    ASSERT_TRUE(said);
    const auto& argument = (*said)["args"][0];
    EXPECT_EQ(argument.value("to_group_id", ""), kGroupId);
    EXPECT_EQ(argument.value("msg", ""), R"({"mi":"大家好","mt":"1","rt":"2"})");
    // Checked once the group event has arrived: the message must not go out as a personal one too.
    EXPECT_TRUE(peer().received("say").empty());
}

// Nothing may leave a trace here: each failed attempt shows a toast, and the end checks the
// service, the screen and the store.
TEST_F(ChatScreenTest, EmptyTextAndFailedUploadsSendNothing) {
    openChat(kFriendId, "1", kFriendName);
    ASSERT_TRUE(drive("return @messageTextField"));
    EXPECT_TRUE(waitForToast("请输入相应内容"));

    struct Case {
        const char* name;
        int status;
        std::string reply;
    };
    // The first four replies have status 200, so the body alone must make the upload fail. The
    // last has a good body with status 500, so the status alone must.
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
        // index is captured by reference, so the loop below picks the reply. After the loop it
        // equals the number of cases, 5, and the clamp then gives the last one, 4, instead of
        // reading past the end.
        const auto& c = cases[std::min(index, cases.size() - 1)];
        return test::Reply::json(c.reply, c.status);
    });
    useMedia(failing.port());
    // Opened once: the album button stays within reach for all the rounds.
    ASSERT_TRUE(drive("tap @addButton"));
    for (; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        platform::ImagePickerController::queueAnswer(pictureFile());
        ASSERT_TRUE(drive("tap @photoAlbumButton"));
        EXPECT_TRUE(waitForToast("上传失败"));
        // The next round starts only when this upload is over, so one case's reply cannot be taken
        // for another's.
        EXPECT_TRUE(waitFor([&] { return !chatOnTop()->isUploading(); }));
    }
    // Nobody listening
    const int closed = failing.port();
    failing.stop();
    useMedia(closed);
    platform::ImagePickerController::queueAnswer(pictureFile());
    ASSERT_TRUE(drive("tap @photoAlbumButton"));
    EXPECT_TRUE(waitForToast("上传失败"));

    // A round trip with the peer: whatever the app sent before has arrived by now, so an empty
    // list means nothing was sent and not that it is still on its way.
    ASSERT_TRUE(peer().sync());
    EXPECT_TRUE(peer().received("say").empty());
    EXPECT_TRUE(messagesOf(*chatOnTop()).empty());
    EXPECT_TRUE(store().getMsgHistory(userId(), kFriendId, "1").empty());
}
