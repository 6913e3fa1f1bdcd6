/*
 * Checks, without any connection, how socket.io 0.9 frames are read and written and how the
 * handshake reply before them is parsed. A frame is text of the form type:id:endpoint:data, and
 * decoding gives either a packet or nothing, so the tests assert the result before they look at
 * its fields. The decoding cases go from the raw fields to the parsed names, arguments and
 * acknowledgement ids, and the encoding cases compare exact text and then decode it again.
 * Splitting comes before decoding: it cuts a payload that holds several frames into single ones.
 */
#include "UI/IM/service/SocketIOPacket.h"
#include "UI/IM/service/SocketIOHandshake.h"

#include <gtest/gtest.h>

namespace {

using Type = SocketIOPacket::Type;

struct DecodeCase {
    const char* frame;
    Type type;
    // Empty when the frame has no id, which is not the same as an id of 0.
    std::optional<std::uint64_t> id;
    // Set by a plus sign after the id: "5:7+::" gives true, "5:12::" gives false.
    bool ackWithData;
    const char* endpoint;
    const char* data;
};

TEST(SocketIOPacketTest, DecodesTheFrameShapesTheServerSends) {
    // Data is all that follows the third colon, so "hello:world" keeps its own colon. The number
    // an Ack answers stands in the data, which is why its id stays empty.
    const DecodeCase cases[] = {
        {"0::", Type::Disconnect, {}, false, "", ""},
        {"1::", Type::Connect, {}, false, "", ""},
        {"1::/chat", Type::Connect, {}, false, "/chat", ""},
        {"2::", Type::Heartbeat, {}, false, "", ""},
        {"3:::hello:world", Type::Message, {}, false, "", "hello:world"},
        {"5:7+::{\"name\":\"msg\"}", Type::Event, 7, true, "", "{\"name\":\"msg\"}"},
        {"5:12::{\"name\":\"x\",\"args\":[1]}", Type::Event, 12, false, "",
         "{\"name\":\"x\",\"args\":[1]}"},
        {"6:::3+[{\"success\":1}]", Type::Ack, {}, false, "", "3+[{\"success\":1}]"},
        {"7:::1+0", Type::Error, {}, false, "", "1+0"},
        {"8::", Type::Noop, {}, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        auto packet = SocketIOPacket::decode(c.frame);
        ASSERT_TRUE(packet);
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->id, c.id);
        EXPECT_EQ(packet->ackWithData, c.ackWithData);
        EXPECT_EQ(packet->endpoint, c.endpoint);
        EXPECT_EQ(packet->data, c.data);
    }
}

TEST(SocketIOPacketTest, RefusesMalformedFrames) {
    // The rows cover missing colons, types that are not a single known digit, ids that are not
    // numbers throughout, events without a text name, and acks without a number. The last id has
    // twenty nines, which is more than 64 bits can hold (about 1.8e19), and must not wrap into a
    // valid one.
    const char* frames[] = {
        "",
        "1",
        "1:",
        "9::",
        "a::",
        "12::",
        "5:x::{}",
        "5:1a::{}",
        "5:::not json",
        "5:::[1,2]",
        "5:::{\"args\":[]}",
        "5:::{\"name\":3}",
        "6:::",
        "6:::x+[]",
        "5:99999999999999999999::{}",
    };
    for (const char* frame : frames) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(SocketIOPacket::decode(frame));
    }
}

TEST(SocketIOPacketTest, RefusesEventsNestedTooDeepAndDropsAckArgumentsThatAre) {
    // With 200000 levels, a parser that calls itself for each level could use up the stack. An
    // event this deep is refused whole, while an ack keeps its id and loses only its arguments.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_FALSE(SocketIOPacket::decode(R"(5:::{"name":"msg","args":[)" + deep + "]}"));
    auto ack = SocketIOPacket::decode("6:::4+" + deep);
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->ackId, 4u);
    EXPECT_EQ(ack->args, nlohmann::json::array());
}

TEST(SocketIOPacketTest, DecodesEventsAcksAndErrors) {
    auto event = SocketIOPacket::decode(R"(5:::{"name":"msg","args":[[{"from_user_id":"7"}]]})");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->name, "msg");
    EXPECT_EQ(event->args[0][0]["from_user_id"], "7");

    // Arguments that are not an array become an empty one, so code reading them can rely on an
    // array.
    auto noArgs = SocketIOPacket::decode(R"(5:::{"name":"force_off_line","args":"x"})");
    ASSERT_TRUE(noArgs);
    EXPECT_TRUE(noArgs->args.is_array());
    EXPECT_TRUE(noArgs->args.empty());

    auto ack = SocketIOPacket::decode(R"(6:::42+[{"success":1},"x"])");
    ASSERT_TRUE(ack);
    EXPECT_EQ(ack->ackId, 42u);
    EXPECT_EQ(ack->args, nlohmann::json::parse(R"([{"success":1},"x"])"));

    auto bareAck = SocketIOPacket::decode("6:::5");
    ASSERT_TRUE(bareAck);
    EXPECT_EQ(bareAck->ackId, 5u);
    EXPECT_TRUE(bareAck->args.empty());

    // Unreadable arguments do not cost the ack its id, so it can still be matched to the event it
    // answers.
    auto badArgs = SocketIOPacket::decode("6:::5+{oops");
    ASSERT_TRUE(badArgs);
    EXPECT_TRUE(badArgs->args.empty());

    // Both numbers in the data are turned into text, reason before the plus sign and advice after
    // it. Numbers without a known text give empty strings, as the next case shows.
    auto stale = SocketIOPacket::decode("7:::1+0");
    ASSERT_TRUE(stale);
    EXPECT_EQ(stale->reason, "client not handshaken");
    EXPECT_EQ(stale->advice, "reconnect");

    auto unknown = SocketIOPacket::decode("7:::9+5");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->reason, "");
    EXPECT_EQ(unknown->advice, "");
}

TEST(SocketIOPacketTest, EncodesWhatTheServerParses) {
    EXPECT_EQ(SocketIOPacket::heartbeat().encode(), "2::");
    EXPECT_EQ(SocketIOPacket::disconnect().encode(), "0::");

    // An id given to event() is written with the plus sign: 1 becomes "5:1+::". Without an id or
    // arguments, both are left out of the frame.
    auto bind = SocketIOPacket::event("bind", nlohmann::json::array({{{"user_id", "7"}}}), 1);
    EXPECT_EQ(bind.encode(), R"(5:1+::{"name":"bind","args":[{"user_id":"7"}]})");
    EXPECT_EQ(SocketIOPacket::event("ping", nlohmann::json::array(), {}).encode(),
              R"(5:::{"name":"ping"})");

    // Round trip, with text the JSON writer must escape
    auto text = SocketIOPacket::event("say", nlohmann::json::array({"a\"b:c'd 中"}), 9);
    auto back = SocketIOPacket::decode(text.encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "say");
    EXPECT_EQ(back->args[0], "a\"b:c'd 中");
    EXPECT_EQ(back->id, 9u);
    EXPECT_TRUE(back->ackWithData);
}

TEST(SocketIOPacketTest, SplitsFramedPayloads) {
    // U+FFFD in UTF-8. Each packet is preceded by its length between two of these marks.
    const std::string mark = "\xEF\xBF\xBD";
    // Lengths count UTF-16 units: "中" is one, an astral character two.
    const std::string first = "3:::中";
    // Four ASCII characters and two units for the astral one make 6, though the string has 8
    // bytes. A count in bytes would cut at the wrong place.
    const std::string second = "3:::\xF0\x9F\x98\x80";
    auto packets = SocketIOPacket::splitPayload(mark + "5" + mark + first + mark + "6" + mark +
                                                second + mark + "3" + mark + "2::");
    EXPECT_EQ(packets, (std::vector<std::string>{first, second, "2::"}));

    // A payload that does not begin with the mark is a single packet and comes back unchanged.
    EXPECT_EQ(SocketIOPacket::splitPayload("2::"), std::vector<std::string>{"2::"});
    // Truncated or lying lengths stop at the last whole packet
    EXPECT_EQ(SocketIOPacket::splitPayload(mark + "3" + mark + "2::" + mark + "99" + mark + "1::"),
              std::vector<std::string>{"2::"});
    EXPECT_TRUE(SocketIOPacket::splitPayload(mark + "x" + mark + "2::").empty());
    EXPECT_TRUE(SocketIOPacket::splitPayload(mark).empty());
}

} // namespace

// The handshake reply comes from the server: its sid goes into the WebSocket's path and its
// heartbeat timeout into a timer.
TEST(SocketIOHandshakeTest, TakesTheReplyTheServerSendsAndRefusesTheRest) {
    using Fault = SocketIOHandshake::Fault;
    // A heartbeat that is missing, infinite, negative or too large gives 0 and the reply is still
    // accepted. 1e308 is a finite number, so testing for infinity alone would not do. A session id
    // with characters that would alter the path makes the whole reply malformed.
    const struct {
        const char* body;
        std::optional<Fault> fault;
        const char* sid;
        double heartbeat;
    } cases[] = {
        {"k3Jd-_x9Yq8=:60:60:websocket,xhr-polling", {}, "k3Jd-_x9Yq8=", 60},
        {"abc::60:websocket", {}, "abc", 0},
        {"abc:1.5:60:xhr-polling,websocket", {}, "abc", 1.5},
        {"abc:inf:60:websocket", {}, "abc", 0},
        {"abc:1e308:60:websocket", {}, "abc", 0},
        {"abc:-5:60:websocket", {}, "abc", 0},
        {"abc:60:60:xhr-polling", Fault::NoWebSocket, "", 0},
        {":60:60:websocket", Fault::Malformed, "", 0},
        {"abc:60:60", Fault::Malformed, "", 0},
        {"../../admin?x=:60:60:websocket", Fault::Malformed, "", 0},
        {"a b#c:60:60:websocket", Fault::Malformed, "", 0},
        {"", Fault::Malformed, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Fault fault{};
        const auto handshake = SocketIOHandshake::parse(c.body, &fault);
        ASSERT_EQ(handshake.has_value(), !c.fault.has_value());
        // A refused reply has no fields to compare, only the fault.
        if (!handshake) {
            EXPECT_EQ(fault, *c.fault);
            continue;
        }
        EXPECT_EQ(handshake->sid, c.sid);
        EXPECT_EQ(handshake->heartbeatSeconds, c.heartbeat);
    }
}
