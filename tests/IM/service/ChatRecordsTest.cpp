/*
 * Checks how the chat records turn loosely typed JSON into text, how a message's bubble style
 * follows from its sender and type, and which values a record holds by default. Numbers become
 * their digits, while null, lists, objects and missing keys become an empty text or, for an unread
 * count, "0". Private messages take a second step, as their body is itself JSON held as text under
 * "msg". Each test builds its records from literals, with no store or service behind them, so the
 * tests can run in any order.
 */
#include "UI/IM/service/DeliverGroupMsg.h"
#include "UI/IM/service/DeliverPrivateMsg.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/IMMessageObj.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "UI/IM/service/RecentChat.h"
#include "UI/IM/standalone/WCMessageUserUnionObject.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// One envelope and the four texts its body must yield; empty expectations stand for a body that
// could not be read.
struct BodyCase {
    const char* name;
    json envelope;
    const char* mt;
    const char* rt;
    const char* mi;
    const char* du;
};

TEST(ChatRecordsTest, PrivateEnvelopeReadsItsBodyFromJsonText) {
    // Only a "msg" that is text and parses to a JSON object gives values. Text that does not
    // parse, a list, an object placed there directly, a missing key and an envelope that is itself
    // a list all give four empty texts, and none of them may throw. A number and a text read
    // alike: "rt" as 1 or "1" gives "1".
    const BodyCase cases[] = {
        {"voice with a numeric length",
         {{"msg", R"({"mt":"3","rt":"1","mi":"/v/a.amr","du":12})"}},
         "3",
         "1",
         "/v/a.amr",
         "12"},
        {"text without a length", {{"msg", R"({"mt":"1","rt":1,"mi":"hi"})"}}, "1", "1", "hi", ""},
        {"body is not JSON", {{"msg", "{oops"}}, "", "", "", ""},
        {"body is a list", {{"msg", "[1,2]"}}, "", "", "", ""},
        {"body is no text", {{"msg", {{"mt", "1"}}}}, "", "", "", ""},
        {"no body", json::object(), "", "", "", ""},
        {"envelope is no object", json::array({1}), "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeliverPrivateMsg message(c.envelope);
        auto body = message.body();
        EXPECT_EQ(body.mt(), c.mt);
        EXPECT_EQ(body.rt(), c.rt);
        EXPECT_EQ(body.mi(), c.mi);
        EXPECT_EQ(body.du(), c.du);
    }
    // body() can still be called on such an envelope and gives empty fields, but msg() tests
    // false, which is how a caller can tell that nothing was parsed.
    EXPECT_FALSE(DeliverPrivateMsg(json{{"msg", "{oops"}}).msg());
}

TEST(ChatRecordsTest, EnvelopesReadTheirKeysByTheTextRule) {
    // One envelope feeds both record types. Each reads the keys it knows and ignores the rest, so
    // the private record is not disturbed by "to_group_id".
    json envelope = {{"from_user_id", 7},
                     {"to_user_id", "9"},
                     {"to_group_id", "2#17"},
                     {"in_time", "2015-03-01 08:00:00"},
                     {"fun", nullptr}};
    DeliverPrivateMsg person(envelope);
    EXPECT_EQ(person.from_user_id(), "7");
    EXPECT_EQ(person.to_user_id(), "9");
    EXPECT_EQ(person.in_time(), "2015-03-01 08:00:00");
    EXPECT_EQ(person.fun(), "");
    DeliverGroupMsg group(envelope);
    EXPECT_EQ(group.to_group_id(), "2#17");
    EXPECT_EQ(group.from_user_id(), "7");
}

// The style is twice the type less two, plus one when the sender is not the signed-in user: type
// "3" from "you" gives 2 * 3 - 2 + 1 = 5. Own messages are therefore even and received ones odd.
// An unknown type such as "9" leaves the style as it was, and an empty sender counts as received.
TEST(ChatRecordsTest, SetStyleClassifiesBySenderAndType) {
    struct Case {
        const char* fromId;
        const char* msgType;
        int before;
        int after;
    } cases[] = {
        {"me", "1", 9, 0}, {"you", "1", 9, 1}, {"me", "2", 9, 2},  {"you", "2", 9, 3},
        {"me", "3", 9, 4}, {"you", "3", 9, 5}, {"you", "9", 7, 7}, {"", "1", 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fromId) + "/" + c.msgType);
        IMMessageObj message;
        message.setFromId(c.fromId);
        message.setMsgType(c.msgType);
        // The starting 9 lies outside the styles 0 to 5, so a result in that range shows that
        // setStyle wrote it.
        message.setMsgStyle(c.before);
        message.setStyle("me");
        EXPECT_EQ(message.msgStyle(), c.after);
    }
}

TEST(ChatRecordsTest, RecentChatCountFallsBackToZero) {
    // Pairs of a stored value and the text it must read as. A list is no count and falls back to
    // "0" just like null; the check after the loop covers a key that is absent.
    const json present[][2] = {{3, "3"}, {"4", "4"}, {nullptr, "0"}, {json::array(), "0"}};
    for (const auto& [value, count] : present) {
        SCOPED_TRACE(value.dump());
        RecentChat chat({{"otherId", 5}, {"revType", "2"}, {"neverReadNum", value}});
        EXPECT_EQ(chat.neverReadNum(), count.get<std::string>());
        EXPECT_EQ(chat.otherId(), "5");
        EXPECT_EQ(chat.revType(), ""); // not read from a dictionary
    }
    EXPECT_EQ(RecentChat(json{{"otherId", 5}}).neverReadNum(), "0");
}

TEST(ChatRecordsTest, ContactsOfTheChatServiceReadTheirOwnKeys) {
    // Contacts come in two shapes with different key names for the same fields, so each has its
    // own way in. A JSON true reads as "1".
    LinkUserInfo service({{"user_id", 12}, {"name", "王"}, {"head", "/h.png"}, {"onLine", true}});
    EXPECT_EQ(service.userId(), "12");
    EXPECT_EQ(service.name(), "王");
    EXPECT_EQ(service.head(), "/h.png");
    EXPECT_EQ(service.onLine(), "1");
    // The "user_id" here is a decoy: this shape must take its id from "briskUserId" and ignore the
    // other key.
    auto adapter = LinkUserInfo::fromAdapterServer(
        {{"briskUserId", "3"}, {"userName", "李"}, {"headPic", "/p"}, {"user_id", "x"}});
    EXPECT_EQ(adapter.userId(), "3");
    EXPECT_EQ(adapter.name(), "李");
    EXPECT_EQ(adapter.head(), "/p");

    // "mems" is present in the JSON, yet the member list and its dictionary are both empty after
    // construction, so code that needs the members cannot count on this constructor. An object
    // under "dep_id" reads as an empty text.
    GroupInfo group({{"create_user_id", 1},
                     {"group_id", "g"},
                     {"group_name", "班"},
                     {"group_type", 2},
                     {"groupHead", "/g"},
                     {"dep_id", json::object()},
                     {"mems", json::array({{{"user_id", "1"}}})}});
    EXPECT_EQ(group.createUserId(), "1");
    EXPECT_EQ(group.groupId(), "g");
    EXPECT_EQ(group.groupName(), "班");
    EXPECT_EQ(group.groupType(), "2");
    EXPECT_EQ(group.groupHead(), "/g");
    EXPECT_EQ(group.depId(), "");
    EXPECT_TRUE(group.mems().empty());
    EXPECT_TRUE(group.memsDic().empty());
}

// The older message and user records are plain values: a union keeps its own copies.
TEST(ChatRecordsTest, MessageUserUnionHoldsCopiesOfItsRecords) {
    // Even an empty union can be asked for its message and user: texts are empty and numbers zero,
    // so callers need no null check.
    WCMessageUserUnionObject empty;
    EXPECT_EQ(empty.message().messageContent(), "");
    EXPECT_EQ(empty.message().messageDate(), 0);
    EXPECT_EQ(empty.message().messageId(), 0);
    EXPECT_EQ(empty.user().userId(), "");
    EXPECT_EQ(empty.user().friendFlag(), 0);

    WCMessageObject message;
    message.setMessageContent("晚上图书馆见");
    // The half second shows that the date keeps its fraction. The value is exact in a double, so
    // it can be compared with EXPECT_EQ below.
    message.setMessageDate(1700000000.5);
    message.setMessageFrom("10001");
    message.setMessageTo("10002");
    message.setMessageType(1);
    message.setMessageId(42);
    WCUserObject user;
    user.setUserDescription("临床医学院");
    user.setUserHead("/heads/10001.png");
    user.setUserId("10001");
    user.setUserNickname("王晓");
    user.setFriendFlag(2);
    WCMessageUserUnionObject joined;
    joined.setMessage(message);
    joined.setUser(user);
    // The originals change after being handed over. If the union only referred to them, the checks
    // below would read the new text.
    message.setMessageContent("改了");
    user.setUserNickname("改了");

    const auto& m = joined.message();
    EXPECT_EQ(m.messageContent(), "晚上图书馆见");
    EXPECT_EQ(m.messageDate(), 1700000000.5);
    EXPECT_EQ(m.messageFrom(), "10001");
    EXPECT_EQ(m.messageTo(), "10002");
    EXPECT_EQ(m.messageType(), 1);
    EXPECT_EQ(m.messageId(), 42);
    const auto& u = joined.user();
    EXPECT_EQ(u.userDescription(), "临床医学院");
    EXPECT_EQ(u.userHead(), "/heads/10001.png");
    EXPECT_EQ(u.userId(), "10001");
    EXPECT_EQ(u.userNickname(), "王晓");
    EXPECT_EQ(u.friendFlag(), 2);
}

} // namespace
