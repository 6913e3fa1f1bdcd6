// The chat client against the real socket.io 0.9 chat service (tools/chat-peer).
#include "UI/IM/service/IMMessageManager.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/ReConnectManager.h"
#include "app/model/AlumniFriend.h"
#include "app/state/GlobalSetting.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tests/IM/service/ChatServiceFixture.h"
#include "tests/support/HttpStandin.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using IMMessageManagerTest = ChatServiceFixture;
using Json = nlohmann::json;

// Shorthand for the singleton store, so reads here go to the same store the message manager writes
// to.
IMDBManager& store() {
    return IMDBManager::shareDBManager();
}

// Scans the owner's recent-chat rows for one conversation partner, person or group. Returns null
// when there is no row, so callers assert the result before they read from it.
std::shared_ptr<RecentChat> recentRow(const std::string& owner, const std::string& otherId) {
    for (const auto& chat : store().getRecentChat(owner))
        if (chat->otherId() == otherId)
            return chat;
    return nullptr;
}

// A pushed message as the chat service sends it.
Json pushedTo(const std::string& from, const std::string& toKey, const std::string& to,
              const Json& body, const std::string& time = "2026-12-01 08:30:00") {
    // The body travels as a string holding JSON, not as a nested object, so the client parses
    // twice. A body that is itself a plain string is dumped with its quotes, which gives valid
    // JSON that is no object; the bad-event cases use that.
    return {{"from_user_id", from},
            {toKey, to},
            {"in_time", time},
            {"fun", "发送者" + from},
            {"msg", body.dump()}};
}

// A message written on the chat screen.
struct Outgoing {
    // Chooses the event: "1" goes out as "say" to a person, "2" and "3" as "say_in_group". A type
    // with no event, such as "6", is stored as unsent.
    const char* revType;
    const char* msgType;
    // The conversation key in the store and also the receiver id on the wire; group ids here carry
    // their type in front, as in "3#5".
    const char* otherId;
    // Sent unchanged as "mi", and also the text stored when contentToDB is empty.
    const char* content;
    const char* contentToDB; // typed text; media types store the path
    // Sent as "du" for message type "3" alone; the other cases leave it empty and their payload
    // has no such key.
    const char* duration;
};

// Adds to the chat fixture a way to build an outgoing message and to read its stored row back. A
// test compares the two, because the object in memory and the row in the store must agree on
// whether the message was sent.
class SendingTest : public ChatServiceFixture {
protected:
    // Builds the message without storing or sending it. The signed-in user is both owner and
    // sender, and the other party is both conversation key and receiver, as for a message typed on
    // the chat screen.
    std::shared_ptr<IMMessageObj> write(const Outgoing& o) {
        auto m = std::make_shared<IMMessageObj>();
        m->setLonginUserId(userId());
        m->setOtherId(o.otherId);
        m->setFromId(userId());
        m->setFromName("张三");
        m->setToId(o.otherId);
        m->setToName("对方");
        m->setContent(o.content);
        m->setContentToDB(o.contentToDB);
        m->setContentTime(platform::DateFormatter::now());
        m->setRevType(o.revType);
        m->setMsgType(o.msgType);
        m->setDuration(o.duration);
        m->setOtherHeader("/head/other.png");
        return m;
    }
    // Reads the store again on each call, so the result shows what was saved and not the state of
    // the object in memory. Tests that write several messages to one friend rely on the front row
    // being the newest. Null when the conversation has no messages.
    std::shared_ptr<IMMessageObj> stored(const Outgoing& o) {
        auto history = store().getMsgHistory(userId(), o.otherId, o.revType);
        return history.empty() ? nullptr : history.front();
    }
};

TEST_F(IMMessageManagerTest, BindsWithTheUsersIdNameAvatarAndPushTokenThenGoesOnline) {
    // The contacts stored earlier come back into the contacts map once the sign-in is accepted
    auto stored = std::make_shared<AlumniFriend>();
    // The same id is removed from the contacts map before each sign-in below, so finding it there
    // afterwards proves a reload from the store.
    stored->setId("3#5");
    stored->setName("岚医上海校友会");
    store().insertFriends({stored});

    // A missing token and an empty one must both lead to the fallback token; a stored token is
    // sent as it is.
    const struct {
        std::optional<std::string> deviceToken;
        std::string sent;
    } cases[] = {
        {kDeviceToken, kDeviceToken},
        {std::nullopt, fallbackToken()},
        {"", fallbackToken()},
    };
    // Runs on across the cases because the peer keeps its reports: the second round waits for the
    // second bind, not for the first one again.
    std::size_t binds = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        // Without this the contact loaded in the previous round would still be in the map and the
        // check at the end of the round would prove nothing.
        gSetting().imLinkManInfo().erase("3#5");
        if (c.deviceToken)
            platform::Preferences::standard().setString("DEVICE_TOKEN", *c.deviceToken);
        else
            platform::Preferences::standard().removeObjectForKey("DEVICE_TOKEN");
        EXPECT_EQ(manager().onlineStatus(), "0");
        ASSERT_TRUE(goOnline());
        auto bind = peer().waitForReceived("bind", ++binds);
        ASSERT_TRUE(bind);
        // The bind must ask for an acknowledgement, since the answer decides whether the client
        // goes online.
        EXPECT_TRUE((*bind)["ack"].get<bool>());
        // Compared as a whole array, so an extra field or a second argument fails as well as a
        // wrong value.
        const Json expected = {{"user_id", userId()},
                               {"name", "张三"},
                               {"device", "3"},
                               {"token", c.sent},
                               {"head", "/head/" + userId() + ".png"}};
        EXPECT_EQ((*bind)["args"], Json::array({expected}));
        EXPECT_TRUE(gSetting().imLinkManInfo().contains("3#5"));

        // The status must be offline as soon as the call returns, before the run loop has had a
        // turn.
        manager().disconnect();
        EXPECT_EQ(manager().onlineStatus(), "0");
        // Waits until the service has seen this round's connection end, so the next round starts
        // with no old connection open. The count matters because the disconnect reports of earlier
        // rounds are still there.
        ASSERT_TRUE(peer().waitFor([&](const Json& r) {
            return r.value("event", "") == "disconnect" && peerCount("disconnect") == binds;
        }));
    }
}

// Covers both a missing user and a user whose id is empty. The state is read straight after
// connect(), which must return without starting a connection.
TEST_F(IMMessageManagerTest, ConnectsOnlyForASignedInUserWithAnId) {
    for (const char* id : {"none", ""}) {
        SCOPED_TRACE(id);
        if (std::string(id) == "none")
            gSetting().setLoginUser(nullptr);
        else
            signIn(id);
        manager().connect();
        EXPECT_EQ(manager().connectionState(), SocketIOClient::State::Closed);
        EXPECT_EQ(manager().onlineStatus(), "0");
    }
}

TEST_F(IMMessageManagerTest, ARefusedBindLeavesTheClientConnectedAndOffline) {
    // The refusal is set up before connecting, because the bind goes out by itself as soon as the
    // connection is open.
    ASSERT_TRUE(
        peer().command(Json::parse(R"({"cmd":"ack","name":"bind","args":[{"success":0}]})")));
    manager().connect();
    ASSERT_TRUE(peer().waitForReceived("bind"));
    ASSERT_TRUE(peer().sync()); // the acknowledgement has arrived
    EXPECT_EQ(manager().onlineStatus(), "0");
    // A connect while the connection is open opens no second one
    manager().connect();
    // The round trip gives a wrongly opened second connection, or a second bind, time to show up
    // before the counts are read.
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(peerCount("connection"), 1u);
    EXPECT_EQ(peerCount("disconnect"), 0u);
    EXPECT_EQ(peer().received("bind").size(), 1u);
}

// A command that writes is keyed by its argument too: while a friend request waits for its
// answer, one to somebody else goes out, and the same one again does not.
TEST_F(IMMessageManagerTest, AnotherArgumentOfACommandOnItsWayGoesOut) {
    ASSERT_TRUE(goOnline());
    // Withholds the answers to add_friend, so the first request is still pending when the later
    // ones are made.
    ASSERT_TRUE(peer().command({{"cmd", "hold"}, {"name", "add_friend"}}));
    // The third call repeats the first while that is still waiting, so it must be dropped: three
    // calls, two requests.
    for (const char* friendId : {"501", "502", "501"})
        manager().addFirend(friendId);
    ASSERT_TRUE(peer().waitForReceived("add_friend", 2));
    // Waiting for two requests would not notice a third still on its way; the round trip does.
    ASSERT_TRUE(peer().sync());
    std::vector<std::string> asked;
    for (const auto& request : peer().received("add_friend"))
        asked.push_back(request["args"][0].value("to_user_id", ""));
    EXPECT_EQ(asked, (std::vector<std::string>{"501", "502"}));
    // Once the answers arrive the command must stop counting as pending, or the same request could
    // not be made again.
    ASSERT_TRUE(peer().command({{"cmd", "release"}, {"name", "add_friend"}}));
    EXPECT_TRUE(platform::RunLoop::runUntil(
        [] { return !manager().isCommandPending("add_friend"); }, test::ChatPeer::kWaitSeconds));
}

TEST_F(SendingTest, SendsPersonAndGroupMessagesWithTheirExactPayloadsAndStoresThem) {
    ASSERT_TRUE(goOnline());
    // The first case differs between wire and store: the smiley goes out as an image tag and is
    // stored as bracketed text. Its quotes and SQL must pass through JSON and the database
    // unchanged. The media cases leave the typed text empty, and the "3#5" case shows that
    // receiver type "3" shares the group event.
    const Outgoing cases[] = {
        {"1", "1", kFriendId, "你好<img src='001'> \"引号\" ' ); DROP TABLE msg_history;--",
         "你好[微笑] \"引号\" ' ); DROP TABLE msg_history;--", ""},
        {"2", "2", kGroupId, "/upload/2026/a.png", "", ""},
        {"3", "1", "3#5", "校友会好", "校友会好", ""},
        {"1", "3", kFriendId, "/upload/2026/v.amr", "", "12"},
    };
    // One counter for each event name, as the peer numbers its reports by name. The four cases end
    // with two "say" and two "say_in_group".
    std::size_t says = 0;
    std::size_t groupSays = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const bool person = std::string(c.revType) == "1";
        auto message = write(c);
        manager().sendMessage(message);
        const char* event = person ? "say" : "say_in_group";
        auto sent = peer().waitForReceived(event, person ? ++says : ++groupSays);
        ASSERT_TRUE(sent);
        Json body = {{"mt", c.msgType}, {"rt", c.revType}, {"mi", c.content}};
        if (std::string(c.msgType) == "3")
            body["du"] = c.duration;
        const auto& argument = (*sent)["args"][0];
        // Sender id, sender name, receiver id and body; a fifth key would fail here although the
        // checks below look at known keys alone.
        EXPECT_EQ(argument.size(), 4u) << argument;
        EXPECT_EQ(argument.value("from_user_id", ""), userId());
        EXPECT_EQ(argument.value("fun", ""), "张三");
        EXPECT_EQ(argument.value(person ? "to_user_id" : "to_group_id", ""), c.otherId);
        // Parsed before comparing, so the order of keys in the string does not matter, while a
        // stray "du" on a text message does.
        EXPECT_EQ(Json::parse(argument.value("msg", "")), body);

        // Stored as sent once the service acknowledged it, the typed text (or the media path) as
        // content; the count reset
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !message->awaitingAck(); },
                                                test::ChatPeer::kWaitSeconds));
        EXPECT_FALSE(message->unsent());
        auto row = stored(c);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->unsent());
        // For the picture case contentToDB is empty, so "/upload/2026/a.png" is expected; for the
        // first case it is the bracketed text and not the image tag that was sent.
        const std::string expectedContent = *c.contentToDB ? c.contentToDB : c.content;
        EXPECT_EQ(row->content(), expectedContent);
        EXPECT_EQ(row->duration(), c.duration);
        // The user's own message counts as read, so it adds nothing to the unread number of the
        // conversation.
        EXPECT_EQ(row->isRead(), "1");
        auto recent = recentRow(userId(), c.otherId);
        ASSERT_TRUE(recent);
        EXPECT_EQ(recent->content(), expectedContent);
        EXPECT_EQ(recent->neverReadNum(), "0");
    }
}

TEST_F(SendingTest, MessagesThatDoNotGoOutAreStoredAsUnsent) {
    const Outgoing offline = {"1", "1", kFriendId, "离线", "离线", ""};
    auto message = write(offline);
    // Nothing has called connect() yet, so the message is stored as unsent at once, with no
    // waiting for a connection.
    manager().sendMessage(message);
    EXPECT_TRUE(message->unsent());
    ASSERT_TRUE(stored(offline));
    EXPECT_TRUE(stored(offline)->unsent());

    // Waiting for a connection that fails: never sent, not sent again on the next connection
    ASSERT_TRUE(peer().command({{"cmd", "stale"}}));
    // Starts the connection that the stale session makes fail. The message below is written before
    // the run loop turns, so it falls into the waiting time.
    manager().connect();
    const Outgoing lost = {"1", "1", kFriendId, "等待中", "等待中", ""};
    message = write(lost);
    manager().sendMessage(message);
    // The client gets online again by itself after the failure; that later bind is the moment at
    // which a message still queued would go out.
    ASSERT_TRUE(waitForStatus("1"));
    ASSERT_TRUE(peer().sync());
    // Checked after a round trip, so a message sent late, just after the bind, would have been
    // reported by now.
    EXPECT_TRUE(peer().received("say").empty());
    EXPECT_TRUE(message->unsent());
    EXPECT_TRUE(stored(lost)->unsent());

    // A receiver type that has no event
    const Outgoing notice = {"6", "1", "6#1", "通知", "通知", ""};
    // The client is online here, so the receiver type is the one reason for the message staying
    // unsent.
    manager().sendMessage(write(notice));
    EXPECT_TRUE(stored(notice)->unsent());
}

// Follows a message from sending to its outcome: accepted, refused, timed out or cut off. Until
// the outcome is known the object waits for its acknowledgement and the stored row says unsent, so
// an app that ended in between would not show the message as sent.
TEST_F(SendingTest, AMessageIsSentOnlyWhenTheServiceAcknowledgesIt) {
    ASSERT_TRUE(goOnline());
    std::vector<std::shared_ptr<IMMessageObj>> told;
    auto observation = platform::NotificationCenter::defaultCenter().addObserver(
        IMMessageManager::kDeliveryNotification, [&](const platform::Notification& n) {
            // The cast needs exactly this pointer type in the notification; anything else throws
            // std::bad_any_cast.
            told.push_back(std::any_cast<std::shared_ptr<IMMessageObj>>(n.object));
        });
    // True once the waiting is over, whichever way it ended, so callers check unsent() separately
    // for the outcome.
    auto settled = [&](const std::shared_ptr<IMMessageObj>& m) {
        return platform::RunLoop::runUntil([&] { return !m->awaitingAck(); },
                                           test::ChatPeer::kWaitSeconds);
    };

    struct Case {
        const char* name;
        // An empty array is an acknowledgement without a value and counts as accepted; a success
        // value of 0 counts as refused.
        Json ack; // what the service acknowledges "say" with
        bool sent;
    };
    const Case cases[] = {
        {.name = "success", .ack = Json::array({{{"success", 1}}}), .sent = true},
        {.name = "nothing said", .ack = Json::array(), .sent = true},
        {.name = "refused", .ack = Json::array({{{"success", 0}}}), .sent = false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(peer().command({{"cmd", "ack"}, {"name", "say"}, {"args", c.ack}}));
        const Outgoing o = {"1", "1", kFriendId, c.name, c.name, ""};
        auto message = write(o);
        manager().sendMessage(message);
        // Read before the run loop turns, so the acknowledgement cannot have arrived yet and the
        // waiting state is certain to be visible.
        EXPECT_TRUE(message->awaitingAck());
        EXPECT_TRUE(manager().isAwaitingAck(message->messageId()));
        EXPECT_TRUE(stored(o)->unsent()) << "not sent before the service says so";
        ASSERT_TRUE(settled(message));
        EXPECT_EQ(message->unsent(), !c.sent);
        EXPECT_EQ(stored(o)->unsent(), !c.sent);
        // Exactly one notification for each message, for a refusal as well as for a success: 1, 2
        // and 3 after the three cases.
        ASSERT_EQ(told.size(), static_cast<std::size_t>(++n));
        // The notification carries the very object that was sent, not a copy, so a screen holding
        // it can find its message.
        EXPECT_EQ(told.back(), message);
    }

    // A hung service: no acknowledgement within the time-out, then none after a restart either.
    // Only here is the time-out short: a busy machine may take seconds to acknowledge.
    auto settings = platform::Configuration::shared();
    settings.chatAckSeconds = 0.5;
    platform::Configuration::setShared(settings);
    // The connection stays open but nobody answers, so the time-out is what ends the waiting.
    peer().freeze();
    const Outgoing hung = {"1", "1", kFriendId, "C2", "C2", ""};
    auto message = write(hung);
    manager().sendMessage(message);
    ASSERT_TRUE(settled(message));
    EXPECT_TRUE(message->unsent());
    EXPECT_TRUE(stored(hung)->unsent());
    // The manager must also forget the message id, or the message would still appear to be on its
    // way.
    EXPECT_FALSE(manager().isAwaitingAck(message->messageId()));
    ASSERT_TRUE(peer().restart());
    ASSERT_TRUE(peer().waitForReceived("bind"));
    ASSERT_TRUE(peer().sync());
    // The reports begin anew with the restart: the three accepted or refused messages above are no
    // longer listed, so one "say" here would be a message sent again.
    EXPECT_TRUE(peer().received("say").empty()) << "nothing is sent again by itself";
    EXPECT_TRUE(stored(hung)->unsent());

    // The connection ends before the acknowledgement: not sent at once, not after the time-out
    settings.chatAckSeconds = 30;
    platform::Configuration::setShared(settings);
    // Frozen before the message is written, so that no acknowledgement can slip in before the
    // connection is cut.
    peer().freeze();
    // Another receiver, so the history read back holds this message alone.
    const Outgoing cut = {"1", "1", "33", "断了", "断了", ""};
    message = write(cut);
    manager().sendMessage(message);
    EXPECT_TRUE(message->awaitingAck());
    peer().kill();
    ASSERT_TRUE(settled(message));
    EXPECT_TRUE(message->unsent());
    EXPECT_TRUE(stored(cut)->unsent());
}

TEST_F(SendingTest, AMessageWaitingForTheConnectionIsSentAfterTheBindAndThenStoredAsSent) {
    const Outgoing waiting = {"2", "1", kGroupId, "稍后发出", "稍后发出", ""};
    // Begins connecting and returns; the run loop does not turn before the message is written, so
    // the message has to wait.
    manager().connect();
    auto message = write(waiting);
    manager().sendMessage(message);
    EXPECT_TRUE(message->unsent());
    ASSERT_TRUE(peer().waitForReceived("say_in_group"));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !message->awaitingAck(); },
                                            test::ChatPeer::kWaitSeconds));
    EXPECT_FALSE(message->unsent());
    EXPECT_FALSE(stored(waiting)->unsent());

    std::vector<std::string> order;
    for (const auto& r : peer().reports())
        if (r.value("event", "") == "received")
            order.push_back(r.value("name", ""));
    // Whole-list equality proves both the order and that each was sent once. A message ahead of
    // the bind would come from a connection with no user yet.
    EXPECT_EQ(order, (std::vector<std::string>{"bind", "say_in_group"}));
}

// Pushes one list of three messages and follows it into the announcement, the histories, the
// recent rows and the unread total.
TEST_F(IMMessageManagerTest, StoresAndAnnouncesPrivateMessages) {
    ASSERT_TRUE(goOnline());
    const Json list = {
        pushedTo(kFriendId, "to_user_id", userId(), {{"mt", "1"}, {"rt", "1"}, {"mi", "在吗？"}}),
        pushedTo("11", "to_user_id", userId(), {{"mt", "1"}, {"rt", "1"}, {"mi", "新同学"}}),
        pushedTo(kFriendId, "to_user_id", userId(),
                 {{"mt", "3"}, {"rt", "1"}, {"mi", "/upload/v.amr"}, {"du", 12}, {"nid", "x"}},
                 "not a time"),
    };
    // The outer array is the argument list of the event and its single argument is the message
    // list; the empty push at the end has the same shape.
    ASSERT_TRUE(peer().emit("msg", Json::array({list})));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !announced.empty(); },
                                            test::ChatPeer::kWaitSeconds));
    // One announcement for the whole list, holding its messages in the order they were pushed.
    ASSERT_EQ(announced.size(), 1u);
    const auto& messages = announced[0];
    ASSERT_EQ(messages.size(), 3u);

    const auto& first = *messages[0];
    EXPECT_EQ(first.longinUserId(), userId());
    EXPECT_EQ(first.otherId(), kFriendId);
    EXPECT_EQ(first.fromId(), kFriendId);
    // In a private chat the sender's name comes from the pushed "fun" value, so a sender who is no
    // contact still has a name.
    EXPECT_EQ(first.fromName(), std::string("发送者") + kFriendId);
    EXPECT_EQ(first.toId(), userId());
    EXPECT_EQ(first.toName(), "张三");
    EXPECT_EQ(first.content(), "在吗？");
    EXPECT_EQ(ChatTime::text(first.contentTime().value_or(0)), "2026-12-01 08:30:00");
    // The push carries no picture; the header is looked up in the contacts, which is why the
    // stranger's is empty below.
    EXPECT_EQ(first.otherHeader(), kFriendHead);
    EXPECT_EQ(first.isRead(), "0");
    EXPECT_EQ(first.msgStyle(), IMMessageObj::kReceived);
    EXPECT_EQ(messages[1]->otherHeader(), ""); // no contact
    // The push sent the number 12; durations are kept as text.
    EXPECT_EQ(messages[2]->duration(), "12");
    // The style is a set of flags, so a received voice message carries both.
    EXPECT_EQ(messages[2]->msgStyle(), IMMessageObj::kReceived | IMMessageObj::kVoice);
    EXPECT_TRUE(messages[2]->contentTime()); // an unreadable time counts as arrival time

    EXPECT_EQ(store().getMsgHistory(userId(), kFriendId, "1").size(), 2u);
    EXPECT_EQ(store().getMsgHistory(userId(), "11", "1").size(), 1u);
    auto row = recentRow(userId(), kFriendId);
    ASSERT_TRUE(row);
    // Two of the three messages came from the friend and one from the stranger, which gives 2, 1
    // and a total of 3.
    EXPECT_EQ(row->neverReadNum(), "2");
    // The row shows the last message in list order, here the voice message with the unreadable
    // time.
    EXPECT_EQ(row->content(), "/upload/v.amr");
    EXPECT_EQ(row->msgType(), "3");
    EXPECT_EQ(recentRow(userId(), "11")->neverReadNum(), "1");
    EXPECT_EQ(store().countUnReadMsg(), 3);

    // An empty list stores and announces nothing
    ASSERT_TRUE(peer().emit("msg", Json::array({Json::array()})));
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(announced.size(), 1u);
    EXPECT_EQ(store().countUnReadMsg(), 3);
}

TEST_F(IMMessageManagerTest, StoresGroupMessagesUnderTheGroupAndKeepsThoseOfUnknownGroups) {
    ASSERT_TRUE(goOnline());
    const Json body = {{"mt", "1"}, {"rt", "2"}, {"mi", "晚上好"}};
    const Json list = {
        pushedTo("12", "to_group_id", kGroupId, body), // a sender who is no contact
        pushedTo(kFriendId, "to_group_id", kGroupId, body),
        pushedTo(kFriendId, "to_group_id", "2#99", body), // a group that is no contact
    };
    ASSERT_TRUE(peer().emit("group_msg", Json::array({list})));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !announced.empty(); },
                                            test::ChatPeer::kWaitSeconds));
    const auto& messages = announced.at(0);
    ASSERT_EQ(messages.size(), 3u);
    for (const auto& m : messages) {
        // In a group the name comes from the contacts and the pushed "fun" is ignored: sender 12
        // was pushed with a name but is expected to have none.
        EXPECT_EQ(m->fromName(), m->fromId() == kFriendId ? kFriendName : "");
        EXPECT_EQ(m->otherHeader(), m->fromId() == kFriendId ? kFriendHead : "");
    }
    // The conversation is keyed by the group, not by the sender, so both senders' messages land in
    // one history.
    EXPECT_EQ(messages[1]->otherId(), kGroupId);
    EXPECT_EQ(messages[1]->toId(), kGroupId);
    EXPECT_EQ(messages[1]->toName(), kGroupName);
    EXPECT_EQ(messages[1]->groupHeader(), kGroupHead);
    EXPECT_EQ(messages[2]->otherId(), "2#99");
    EXPECT_EQ(messages[2]->toName(), "");

    EXPECT_EQ(store().getMsgHistory(userId(), kGroupId, "2").size(), 2u);
    auto group = recentRow(userId(), kGroupId);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->otherName(), kGroupName);
    // The group's preview puts the sender's name and a colon before the text; the message itself
    // keeps the plain text.
    EXPECT_EQ(group->content(), std::string(kFriendName) + ":晚上好");
    EXPECT_EQ(group->otherHeader(), kGroupHead);
    EXPECT_EQ(group->neverReadNum(), "2");
    auto unknown = recentRow(userId(), "2#99");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->neverReadNum(), "1");
}

TEST_F(IMMessageManagerTest, BadEventsAreSkippedWithoutCrashingOrDroppingTheConnection) {
    ASSERT_TRUE(goOnline());
    // Wrong types at each level: no argument, a string or object for the list, elements that are
    // no objects, and fields of the wrong type. The two long cases mix good and bad elements,
    // where one bad element must not cost the good one.
    const struct {
        const char* name;
        Json args;
        std::size_t stored; // messages of this user stored by the event
    } cases[] = {
        {"msg", Json::array(), 0},
        {"msg", {"text"}, 0},
        {"msg", {{1, "x", nullptr, Json::array()}}, 0},
        {"group_msg", {Json::object()}, 0},
        {"msg", {{{{"from_user_id", 5}, {"msg", "{not json"}, {"in_time", 3}}}}, 0},
        {"group_msg", {{{{"from_user_id", Json::array()}, {"to_group_id", nullptr}}}}, 0},
        {"unknown_event", {{{"x", 1}}}, 0},
        // Elements without a sender or a body object are skipped, the others kept
        {"msg",
         {{pushedTo(kFriendId, "to_user_id", userId(), {{"mt", "1"}, {"rt", "1"}, {"mi", "留下"}}),
           {{"from_user_id", kFriendId}, {"in_time", "2026-12-01 08:30:00"}},
           pushedTo(kFriendId, "to_user_id", userId(), "body text"),
           pushedTo(kFriendId, "to_user_id", userId(), Json::array({1})),
           pushedTo("", "to_user_id", userId(), {{"mt", "1"}, {"rt", "1"}, {"mi", "无名"}}),
           {{"to_user_id", userId()}, {"msg", R"({"mt":"1","rt":"1","mi":"无名"})"}},
           {{"from_user_id", kFriendId}, {"msg", std::string(200000, '[')}}}},
         1},
        {"group_msg",
         {{{{"from_user_id", kFriendId}, {"to_group_id", kGroupId}, {"msg", nullptr}},
           pushedTo(kFriendId, "to_group_id", kGroupId,
                    {{"mt", "1"}, {"rt", "2"}, {"mi", "留下"}})}},
         1},
    };
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        const auto before = announced.size();
        ASSERT_TRUE(peer().emit(c.name, c.args));
        ASSERT_TRUE(peer().sync());
        expected += c.stored;
        // A list with nothing worth storing announces nothing. The long "msg" case has seven
        // elements, one of them kept, and gives one announcement.
        EXPECT_EQ(announced.size(), before + (c.stored ? 1 : 0));
        EXPECT_EQ(manager().onlineStatus(), "1");
    }
    // Sums the unread numbers over all of the user's conversations, so a message filed under some
    // unexpected partner is counted too. The cases store one private and one group message, so the
    // sum must be 2.
    std::size_t total = 0;
    for (const auto& chat : store().getRecentChat(userId()))
        total += std::stoul(chat->neverReadNum());
    EXPECT_EQ(total, expected);
    EXPECT_EQ(peerCount("disconnect"), 0u);
}

TEST_F(IMMessageManagerTest, SignedInElsewhereGoesOfflineAsksAndComesBackOnlyAfterTheAnswer) {
    platform::RunLoop::setTimeScale(0.1);
    auto settings = platform::Configuration::shared();
    settings.chatWatchdogSeconds = 1;
    platform::Configuration::setShared(settings);
    // Reconnects are collected in retries instead of running, so a test can see whether one was
    // scheduled.
    holdRetries();
    // The prompt's callbacks are kept, not called, which leaves the question unanswered for as
    // long as the test needs.
    std::vector<std::function<void()>> asked;
    manager().setPrompts({.signedOffElsewhere = [&](std::function<void()> signInAgain) {
        asked.push_back(std::move(signInAgain));
    }});
    // With a handler, the app's own sign-out clears the user; without one, the manager has to
    // clear the user itself. Both must end with nobody signed in.
    const struct { bool signOutHandler; } cases[] = {{true}, {false}};
    std::size_t connections = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signOutHandler ? "with the app's sign-out" : "without");
        int signOuts = 0;
        // The handler refers to a counter of this round. The next round replaces it before going
        // online, and the last round installs an empty function, so it is not called after its
        // counter is gone.
        manager().setSignOutHandler(c.signOutHandler ? std::function<void()>([&] {
            ++signOuts;
            gSetting().setLoginUser(nullptr);
        })
                                                     : std::function<void()>());
        asked.clear();
        ASSERT_TRUE(goOnline());
        ++connections;
        // The watchdog is running before the forced sign-off, because it would otherwise have no
        // chance to bring the connection back.
        ReConnectManager().startReconnetThread();
        ASSERT_TRUE(peer().emit("force_off_line", Json::array({Json::object()})));
        ASSERT_TRUE(
            peer().waitFor([&](const Json&) { return peerCount("disconnect") == connections; }));
        EXPECT_EQ(manager().onlineStatus(), "0");
        ASSERT_EQ(asked.size(), 1u);

        // Neither a connect, a retry nor the watchdog brings it back while the question stands
        manager().connect();
        EXPECT_EQ(manager().connectionState(), SocketIOClient::State::Closed);
        ASSERT_TRUE(passWatchdogRounds(2));
        EXPECT_EQ(manager().connectionState(), SocketIOClient::State::Closed);
        EXPECT_TRUE(retries.empty());
        // The user stays signed in until the question is answered; being offline alone does not
        // sign anybody out.
        EXPECT_TRUE(gSetting().loginUser());

        // Signing in again signs the user out; a new sign-in connects again
        asked[0]();
        EXPECT_EQ(signOuts, c.signOutHandler ? 1 : 0);
        EXPECT_FALSE(gSetting().loginUser());
        // Stopped before the new sign-in, so the next round begins without a watchdog and starts
        // its own.
        ReConnectManager::stopReconnetThread();
        signIn(userId());
    }
    ASSERT_TRUE(goOnline());
    // Two rounds and this last sign-in make three binds: the block on connecting is lifted by the
    // answer.
    EXPECT_TRUE(peer().waitForReceived("bind", 3));
}

TEST_F(IMMessageManagerTest, ComesBackAndBindsAgainWhenTheKilledServiceIsRestarted) {
    holdRetries();
    ASSERT_TRUE(goOnline());
    peer().kill();
    ASSERT_TRUE(waitForStatus("0"));
    // The first reconnect fails while the service is down and schedules the next
    ASSERT_EQ(retries.size(), 1u);
    // The held retry is run by hand while the service is still down, so this failure does not
    // depend on timing. The failure must schedule the second retry.
    retries[0].run();
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return retries.size() == 2; },
                                            test::ChatPeer::kWaitSeconds));
    ASSERT_TRUE(peer().restart());
    retries[1].run();
    ASSERT_TRUE(peer().waitForReceived("bind"));
    ASSERT_TRUE(waitForStatus("1"));
    // Index 0 is the bind after the restart, as the reports begin anew with the restarted service.
    EXPECT_EQ(peer().received("bind")[0]["args"][0].value("user_id", ""), userId());
}

TEST_F(IMMessageManagerTest, AStaleSessionLeadsToANewHandshakeAndBind) {
    platform::RunLoop::setTimeScale(0.1);
    ASSERT_TRUE(goOnline());
    // The session is made stale before the connection is dropped; in the other order the client
    // could resume with a session that is still good.
    ASSERT_TRUE(peer().command({{"cmd", "stale"}}));
    ASSERT_TRUE(peer().command({{"cmd", "drop"}}));
    ASSERT_TRUE(peer().waitFor([](const Json& r) { return r.value("event", "") == "forgot"; }));
    // The first bind came from going online, so a second one shows that the new session was bound
    // again and not just opened.
    ASSERT_TRUE(peer().waitForReceived("bind", 2));
    EXPECT_TRUE(waitForStatus("1"));
}

TEST_F(IMMessageManagerTest, RetriesAtOnceThenAtDoublingIntervalsUpToTheWatchdogPeriod) {
    holdRetries();
    ASSERT_TRUE(goOnline());
    // Every handshake refused
    test::HttpStandin refusing;
    refusing.on("/socket.io/1/", [](const auto&) { return test::Reply::text("busy", 503); });
    auto settings = platform::Configuration::shared();
    settings.chatPort = refusing.port();
    settings.chatWatchdogSeconds = 30;
    platform::Configuration::setShared(settings);
    // Dropped after the port was changed, so the first reconnect already goes to the refusing
    // server.
    ASSERT_TRUE(peer().command({{"cmd", "drop"}}));

    // The first retry is at once, then 1 second doubles to 16; the next step would be 32 and is
    // held at the watchdog period of 30, where it stays.
    const std::vector<double> expected = {0, 1, 2, 4, 8, 16, 30, 30};
    std::vector<double> delays;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return retries.size() > i; },
                                                test::ChatPeer::kWaitSeconds));
        delays.push_back(retries[i].seconds);
        // The last retry is left unrun for the next part. Eight delays therefore come from seven
        // handshakes, which is the count checked below.
        if (i + 1 < expected.size())
            retries[i].run();
    }
    EXPECT_EQ(delays, expected);
    EXPECT_EQ(refusing.requestCount(), expected.size() - 1) << "one handshake per reconnect";

    // A reconnect that binds starts the spacing again: the next one is at once
    settings.chatPort = peer().port();
    platform::Configuration::setShared(settings);
    // Runs the retry left over from the loop, now against the real service again.
    retries.back().run();
    ASSERT_TRUE(waitForStatus("1"));
    ASSERT_TRUE(peer().command({{"cmd", "drop"}}));
    // A ninth entry has to appear; without this wait the check would read the old eighth one,
    // whose delay is 30.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return retries.size() > expected.size(); },
                                            test::ChatPeer::kWaitSeconds));
    EXPECT_EQ(retries.back().seconds, 0);

    // After disconnect() a reconnect that comes due does nothing
    manager().disconnect();
    // A retry already scheduled cannot be relied on to be gone, so it has to notice when it runs
    // that the user disconnected.
    retries.back().run();
    EXPECT_EQ(manager().connectionState(), SocketIOClient::State::Closed);
}

TEST_F(IMMessageManagerTest, AcknowledgesAPushedListOnlyOnceItsMessagesAreStored) {
    ASSERT_TRUE(goOnline());
    const Json privateList = {pushedTo(kFriendId, "to_user_id", userId(),
                                       {{"mt", "1"}, {"rt", "1"}, {"mi", "收到请回"}})};
    const Json groupList = {pushedTo(kFriendId, "to_group_id", kGroupId,
                                     {{"mt", "1"}, {"rt", "2"}, {"mi", "收到请回"}})};
    const struct {
        const char* name;
        const char* event;
        Json list;
        // Cleared after going online, so the list arrives on an open connection while there is no
        // user to store it for.
        bool signedIn;
        // A list whose elements are all skipped is acknowledged too; one that arrives with nobody
        // signed in is not, as its messages have been stored for nobody.
        bool acked;
        std::size_t stored;
    } cases[] = {
        {.name = "stored",
         .event = "msg",
         .list = privateList,
         .signedIn = true,
         .acked = true,
         .stored = 1},
        {.name = "stored in the group",
         .event = "group_msg",
         .list = groupList,
         .signedIn = true,
         .acked = true,
         .stored = 1},
        {.name = "every element skipped",
         .event = "msg",
         .list = {Json::object(), 3},
         .signedIn = true,
         .acked = true,
         .stored = 0},
        {.name = "nobody signed in",
         .event = "msg",
         .list = privateList,
         .signedIn = false,
         .acked = false,
         .stored = 0},
        {.name = "nobody signed in, group",
         .event = "group_msg",
         .list = groupList,
         .signedIn = false,
         .acked = false,
         .stored = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the private and the group history, so one difference serves both kinds of event. It
        // uses the fixture's user id and so works while nobody is signed in.
        const auto history = [&] {
            return store().getMsgHistory(userId(), kFriendId, "1").size() +
                   store().getMsgHistory(userId(), kGroupId, "2").size();
        };
        const auto storedBefore = history();
        // The peer's count runs on through the cases, so each case compares against the value from
        // before its own push.
        const auto ackedBefore = peerCount("acked");
        if (!c.signedIn)
            gSetting().setLoginUser(nullptr);
        ASSERT_TRUE(peer().command(
            {{"cmd", "emit"}, {"name", c.event}, {"args", Json::array({c.list})}, {"ack", true}}));
        // An acknowledgement sent for the event arrives before the one of this later event
        ASSERT_TRUE(peer().sync());
        EXPECT_EQ(peerCount("acked") - ackedBefore, c.acked ? 1u : 0u);
        // Signs in again before the next case; otherwise the cases after a signed-out one would
        // depend on their order.
        signIn(userId());
        EXPECT_EQ(history() - storedBefore, c.stored);
    }
}

TEST_F(IMMessageManagerTest,
       AnErrorPacketGoesOfflineAndKeepsTheSessionUnlessItAdvisesReconnecting) {
    holdRetries(); // what it reads is the state between the error and the reconnect
    ASSERT_TRUE(goOnline());
    ASSERT_TRUE(peer().command({{"cmd", "error"}, {"reason", "unauthorized"}}));
    ASSERT_TRUE(waitForStatus("0"));
    // The round trip still works although the status is offline: the error changed the status and
    // left the connection open.
    EXPECT_TRUE(peer().sync()) << "the session goes on";
    EXPECT_EQ(peerCount("disconnect"), 0u);

    ASSERT_TRUE(
        peer().command({{"cmd", "error"}, {"reason", "unauthorized"}, {"advice", "reconnect"}}));
    EXPECT_TRUE(peer().waitFor([](const Json& r) { return r.value("event", "") == "disconnect"; }));
    EXPECT_EQ(manager().onlineStatus(), "0");
    // Exactly one retry over both errors, so the first error, which had no advice, scheduled none.
    EXPECT_EQ(retries.size(), 1u) << "it reconnects";
}

TEST_F(IMMessageManagerTest, SurvivesADeeplyNestedFrameAndReceivesTheNextMessage) {
    ASSERT_TRUE(goOnline());
    // Both list events take such a frame, nested 200000 levels deep; reading it by plain recursion
    // could exhaust the stack.
    for (const char* event : {"msg", "group_msg"})
        ASSERT_TRUE(peer().command({{"cmd", "deep"}, {"name", event}, {"depth", 200000}}));
    ASSERT_TRUE(peer().emit(
        "msg",
        Json::array({Json::array({pushedTo(kFriendId, "to_user_id", userId(),
                                           {{"mt", "1"}, {"rt", "1"}, {"mi", "还在吗"}})})})));
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !announced.empty(); },
                                            test::ChatPeer::kWaitSeconds));
    // One announcement in total: the deep frames gave none, and the message after them came
    // through on the same connection.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].at(0)->content(), "还在吗");
    EXPECT_EQ(manager().onlineStatus(), "1");
    EXPECT_EQ(peerCount("disconnect"), 0u);
}

TEST_F(IMMessageManagerTest, AFailingStoreLeavesTheListUnacknowledgedAndTellsTheUserOnce) {
    int told = 0;
    manager().setPrompts({.storeFailed = [&] { ++told; }});
    ASSERT_TRUE(goOnline());
    // Opens the store first, so that the file and its msg_history table exist. The connection
    // below is opened without the create flag and would throw on a missing file.
    store();
    SQLite::Database db((platform::Paths::documents() / "briskLink.db").string(),
                        SQLite::OPEN_READWRITE);
    // A trigger belongs to the database file, not to the connection that made it, so the client's
    // own inserts fail too. This imitates a full disk without filling one.
    db.exec("CREATE TRIGGER refuse BEFORE INSERT ON msg_history BEGIN SELECT RAISE(ABORT, "
            "'disk full'); END");
    const Json list = {
        pushedTo(kFriendId, "to_user_id", userId(), {{"mt", "1"}, {"rt", "1"}, {"mi", "存不下"}})};
    const Json emit = {
        {"cmd", "emit"}, {"name", "msg"}, {"args", Json::array({list})}, {"ack", true}};
    // The same list fails twice, yet the user is told once; a list pushed again and again must not
    // bring up the prompt each time.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(peer().command(emit));
        ASSERT_TRUE(peer().sync());
    }
    EXPECT_EQ(peerCount("acked"), 0u);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(announced.empty());
    // A failing store is no reason to go offline; the connection must last for the list to be
    // delivered again.
    EXPECT_EQ(manager().onlineStatus(), "1");

    db.exec("DROP TRIGGER refuse");
    ASSERT_TRUE(peer().command(emit));
    ASSERT_TRUE(peer().sync());
    EXPECT_EQ(peerCount("acked"), 1u);
    // One row after three deliveries: the two failed attempts left nothing behind, so the repeat
    // does not double the message.
    EXPECT_EQ(store().getMsgHistory(userId(), kFriendId, "1").size(), 1u);
    EXPECT_EQ(told, 1);
}

// The store is opened once per process: a store file that is no database when the app starts is
// tried in a process of its own, where nothing has opened it yet. The chat service goes online
// all the same, a received message lands in a new store, and the old file is kept as it was.
class CorruptStoreAtStartTest : public ChatServiceFixture {
protected:
    // Leaves out the fixture's own setup, which would otherwise run in the parent too. The
    // "threadsafe" style starts the test program afresh for the child instead of continuing from a
    // fork, so the child begins with no store opened.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    void TearDown() override {}

    // The whole life of the child process: set up, run the scenario, tear down, print failures,
    // exit. It must not return, because the death test counts a return as a failure.
    [[noreturn]] void runAndExit() {
        ChatServiceFixture::SetUp();
        // A failed ASSERT in the setup returns from the setup alone, so the scenario has to be
        // held back here.
        if (!HasFatalFailure())
            startWithAStoreThatIsNoDatabase();
        ChatServiceFixture::TearDown();
        // Stopped by hand because std::_Exit below runs no destructors, and the service process
        // could outlive the child.
        peer().kill();
        // The child reports nothing itself: its failures go to the parent through stderr
        const auto& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result.total_part_count(); ++i) {
            const auto& part = result.GetTestPartResult(i);
            if (part.failed())
                std::fprintf(stderr, "%s:%d: %s\n", part.file_name() ? part.file_name() : "?",
                             part.line_number(), part.message());
        }
        // Taken after the teardown, so failures found there count as well.
        const bool held = !HasFailure();
        std::error_code ec;
        // The form with an error code does not throw, so a leftover directory cannot change the
        // result.
        std::filesystem::remove_all(platform::Paths::home(), ec);
        // std::_Exit does not promise to flush open streams, and without this the failure texts
        // could be lost before the parent reads them.
        std::fflush(nullptr);
        std::_Exit(held ? 0 : 1);
    }

private:
    void startWithAStoreThatIsNoDatabase() {
        const auto documents = platform::Paths::documents();
        const std::string garbage = "这不是数据库 " + std::string(5000, 'x');
        std::filesystem::create_directories(documents);
        // The stream is a temporary and closes at the end of this statement, so the whole file is
        // on disk before anything opens the store. Binary mode keeps the bytes comparable later.
        std::ofstream(documents / "briskLink.db", std::ios::binary) << garbage;

        // Has to come after the garbage is written, as the first use of the store decides whether
        // the old file is set aside.
        ASSERT_TRUE(goOnline());
        ASSERT_TRUE(peer().emit("msg", Json::array({Json::array({pushedTo(
                                           kFriendId, "to_user_id", userId(),
                                           {{"mt", "1"}, {"rt", "1"}, {"mi", "新的开始"}})})})));
        ASSERT_TRUE(platform::RunLoop::runUntil([&] { return !announced.empty(); },
                                                test::ChatPeer::kWaitSeconds));
        const auto history = store().getMsgHistory(userId(), kFriendId, "1");
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0]->content(), "新的开始");

        // Looks for the file that was set aside. The dot at the end of the prefix leaves out the
        // new store, which has the plain name.
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(documents))
            if (entry.path().filename().string().starts_with("briskLink.db."))
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(platform::readFile(aside[0]), garbage) << "kept as it was";

        const auto log = platform::readFile(platform::Log::file()).value_or("");
        const std::string told =
            "database: " + (documents / "briskLink.db").string() + " unusable (";
        // Counts the occurrences of the message, stepping one character past each hit. Exactly one
        // is expected: the broken file is reported once, not at each later use of the store.
        std::size_t lines = 0;
        for (auto at = log.find(told); at != std::string::npos; at = log.find(told, at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;
        EXPECT_NE(log.find("kept as " + aside[0].string()), std::string::npos) << log;
    }
};

TEST_F(CorruptStoreAtStartTest, TheChatServiceStartsAndANewStoreReceivesMessages) {
    // The child exits with 0 when none of its checks failed and with 1 otherwise, so this one
    // expectation carries the result of the whole scenario.
    EXPECT_EXIT(runAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
