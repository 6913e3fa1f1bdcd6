#include "app/api/CVNetworkManager.h"
#include "app/api/ReplyParser.h"
#include "app/api/RequestCatalogue.h"
#include "app/model/Bulletin.h"
#include "app/state/User.h"

#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/HttpStandin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using test::HttpStandin;
using test::RecordedRequest;
using test::Reply;

namespace {

constexpr const char* kUnreadable = "数据解析错误";

// Balanced lists, so nested(2) gives "[[]]": a body built with it is well-formed JSON and unusual
// only in its depth.
std::string nested(std::size_t levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

// Replies no request type can read: each ends as "数据解析错误", with no code and no message.
TEST(BadReply, UnreadableRepliesFailAlikeForEveryRequestType) {
    // The rows break at different stages: nothing to parse, no JSON, a top level that is not an
    // object, a text cut in mid-string, and the bytes C0 AF, which are never valid UTF-8. The two
    // nested rows are valid JSON, but code that recursed once per level could run out of stack on
    // them.
    const std::vector<std::pair<const char*, std::string>> bodies{
        {"empty", ""},
        {"HTML error page", "<html><body>502 Bad Gateway</body></html>"},
        {"JSON null", "null"},
        {"JSON text", "\"ok\""},
        {"JSON list", R"([{"success":1,"items":[]}])"},
        {"cut off", R"({"success":1,"items":[{"name":"张)"},
        {"not UTF-8", "{\"success\":1,\"msg\":\"\xC0\xAF\",\"items\":[]}"},
        {"nested beyond reason", R"({"success":1,"items":)" + nested(200000) + "}"},
        {"deep in a message", R"({"success":0,"msg":)" + nested(100000) + "}"},
    };
    for (const Endpoint& endpoint : RequestCatalogue::endpoints()) {
        for (const auto& [name, body] : bodies) {
            SCOPED_TRACE(std::string(name) + ", type " + std::to_string(number(endpoint.type)));
            NetworkHeader header;
            header.setReqType(number(endpoint.type));
            header.setData(body);
            EXPECT_FALSE(ReplyParser::filter(header));
            ASSERT_NE(header.dataText(), nullptr);
            EXPECT_EQ(*header.dataText(), kUnreadable);
            // Holds for the bodies that carry a msg too: the whole reply counts as unread, not
            // just its broken field.
            EXPECT_EQ(header.code(), "");
            EXPECT_EQ(header.msg(), "");
        }
    }
}

// Envelopes of the wrong types and items of every kind at once: every type answers, and a refusal
// leaves a text (or nothing) for the delegate, never a half-built payload.
TEST(BadReply, WrongTypesAndMixedItemsNeverBreakTheParser) {
    const std::string mixed = R"([1,"a",null,true,2.5,[{"x":1}],{"userId":{"a":1},"name":[1],
        "list":"x","children":{"pid":1},"attachmentDtos":7,"value":{},"donates":"d",
        "total":[1],"balance":"b","dateTeachWeekList":{"a":1}},{}])";
    // The success flag varies as well: 1, "1", true, 1.9 and an object. Which of them count as
    // success is left open, as the loop accepts either result of filter.
    const std::vector<std::pair<const char*, std::string>> bodies{
        {"mixed items", R"({"success":1,"code":{"c":1},"msg":[1],"items":)" + mixed + "}"},
        {"mixed items as text success", R"({"success":"1","items":)" + mixed + "}"},
        {"items of another kind", R"({"success":true,"items":"x","msg":null})"},
        {"items an object", R"({"success":1.9,"items":{"name":{"x":[]}}})"},
        {"success of another kind", R"({"success":{"v":1},"msg":{"t":"x"}})"},
    };
    for (const Endpoint& endpoint : RequestCatalogue::endpoints()) {
        for (const auto& [name, body] : bodies) {
            SCOPED_TRACE(std::string(name) + ", type " + std::to_string(number(endpoint.type)));
            NetworkHeader header;
            header.setReqType(number(endpoint.type));
            header.setData(body);
            // On refusal a typed payload would give hasData() true and dataText() null, and fail
            // here.
            if (!ReplyParser::filter(header)) {
                EXPECT_TRUE(header.dataText() || !header.hasData());
            }
            EXPECT_EQ(header.msg(), "");
        }
    }
}

// Every third of the 20000 short items, from i = 0 on, is a bare text instead of an object; a last
// object has a title of 1 MiB. The bulletin list must still count 20000 + 1 elements, so the texts
// keep their places.
TEST(BadReply, HugeRepliesAreReadWhole) {
    std::string items;
    const std::string longTitle(1 << 20, 'x');
    for (int i = 0; i < 20000; ++i)
        items += (i ? "," : "") +
                 std::string(i % 3 ? R"({"bulletinId":)" + std::to_string(i) + "}" : R"("odd")");
    items += R"(,{"bulletinId":"long","title":")" + longTitle + "\"}";

    NetworkHeader tolerant;
    tolerant.setReqType(number(ReqType::BulletinList));
    tolerant.setData(R"({"success":1,"items":[)" + items + "]}");
    ASSERT_TRUE(ReplyParser::filter(tolerant));
    ASSERT_EQ(tolerant.dataList<Bulletin>()->size(), 20001u) << "every element";
    EXPECT_EQ(tolerant.dataList<Bulletin>()->back()->title(), longTitle);

    NetworkHeader strict;
    strict.setReqType(number(ReqType::FirstMeetings));
    strict.setData(R"({"success":1,"items":[)" + items + "]}");
    EXPECT_TRUE(ReplyParser::filter(strict)) << "object elements only";
}

// The same through the wire: what the service sends reaches the delegate as the failure text.
class BadReplyOverTheWire : public ::testing::Test {
protected:
    // Empties the delegate's lists first, since the wait is for exactly one call. Returns null if
    // neither list has a header, so callers check before use.
    std::shared_ptr<NetworkHeader> reply(Reply answer, ReqType type = ReqType::Login) {
        standin.on("/corvane/any", [answer](const RecordedRequest&) { return answer; });
        delegate.finished.clear();
        delegate.failed.clear();
        manager.addPostOperation("/any", type, {}, &delegate);
        EXPECT_TRUE(platform::RunLoop::runUntil([&] { return delegate.calls() == 1; }, 10));
        if (!delegate.finished.empty())
            return delegate.finished.front();
        return delegate.failed.empty() ? nullptr : delegate.failed.front();
    }

    HttpStandin standin;
    CVNetworkManager manager{
        ServiceBases{standin.url("/corvane"), standin.url("/forum"), standin.url()}, "dev-1",
        "1.0"};
    test::RecordingDelegate delegate;
};

TEST_F(BadReplyOverTheWire, WhatCannotBeReadEndsAsTheParseFailure) {
    struct Case {
        const char* name;
        Reply answer;
        ReqType type;
    };
    Reply gateway = Reply::text("<html>502 Bad Gateway</html>", 502);
    gateway.contentType = "text/html";
    // The two bytes come from an ordinary literal, because a raw string would keep the escapes as
    // plain characters.
    Reply latin =
        Reply::json(R"({"success":1,"items":[{"name":")" + std::string("\xD5\xC5") + R"("}]})");
    latin.contentType = "application/json"; // no charset: UTF-8, which these bytes are not
    Reply deep = Reply::json(R"({"success":1,"items":)" + nested(500000) + "}");
    const std::vector<Case> cases{
        {"error page of a proxy", gateway, ReqType::Login},
        {"bytes that are not UTF-8", latin, ReqType::Login},
        {"nested beyond reason", deep, ReqType::PatyImages},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto header = reply(row.answer, row.type);
        ASSERT_TRUE(header);
        // reply() prefers a finished header, so this count shows that the header came as a
        // failure.
        EXPECT_EQ(delegate.failed.size(), 1u);
        ASSERT_NE(header->dataText(), nullptr);
        EXPECT_EQ(*header->dataText(), kUnreadable);
        EXPECT_EQ(header->replyType(), 0u) << "a reply, not a transport failure";
    }
}

TEST_F(BadReplyOverTheWire, ADeclaredCharacterSetIsDecoded) {
    // In GBK, D5 C5 is 张 and C8 FD is 三; with the charset declared, the name must arrive as UTF-8.
    Reply gbk = Reply::json(R"({"success":1,"items":[{"userId":7,"name":")" +
                            std::string("\xD5\xC5\xC8\xFD") + R"("}]})");
    gbk.contentType = "application/json; charset=GBK";
    const auto header = reply(gbk);
    ASSERT_TRUE(header);
    ASSERT_EQ(delegate.finished.size(), 1u);
    const auto user = header->dataRecord<User>();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->name(), "张三");
}

} // namespace
