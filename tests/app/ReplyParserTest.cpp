/*
 * Hands reply texts to ReplyParser::filter inside a header and checks what it makes of them. The
 * request type in the header selects how a reply is read; the filter returns whether it was
 * accepted and changes the header's data, code and message in place. Tests list rows of type,
 * reply and expected outcome, and one helper runs them with a new header per row. The last test
 * also reads the preferences, where some types store the server's message.
 */
#include "app/ReplyParser.h"
#include "app/User.h"
#include "app/model/AlumniTouchInfo.h"

#include "platform/Preferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// What the record's data must be after the parser ran.
struct DataIs {
    // Appears in the failure trace, since the check itself cannot be printed.
    std::string description;
    // Also receives the original reply, so that untouched data can be recognised. A fatal failure
    // inside leaves only this function; the row's code and message are still compared.
    std::function<void(const NetworkHeader&, const std::string& reply)> check;

    // Expected both for accepted replies that need no conversion and for replies refused because
    // their items do not fit.
    static DataIs left() {
        return {"the reply text", [](const NetworkHeader& h, const std::string& reply) {
                    ASSERT_NE(h.dataText(), nullptr);
                    EXPECT_EQ(*h.dataText(), reply);
                }};
    }
    // The reply text was replaced by another text, such as the server's msg or the parser's own
    // error text.
    static DataIs text(std::string expected) {
        return {"text " + expected, [expected](const NetworkHeader& h, const std::string&) {
                    ASSERT_NE(h.dataText(), nullptr);
                    EXPECT_EQ(*h.dataText(), expected);
                }};
    }
    // The reply text was removed and nothing put in its place, as for a failure that brings no
    // msg.
    static DataIs nothing() {
        return {"nothing",
                [](const NetworkHeader& h, const std::string&) { EXPECT_FALSE(h.hasData()); }};
    }
    static DataIs parsed(json expected) {
        return {"parsed JSON", [expected](const NetworkHeader& h, const std::string&) {
                    // The pointer form of the cast gives null for another stored type, so data
                    // still held as text fails the next line instead of throwing.
                    const auto* value = std::any_cast<json>(&h.data());
                    ASSERT_NE(value, nullptr);
                    EXPECT_EQ(*value, expected);
                }};
    }
    // The caller has to name the type, because it cannot be deduced when inspect is left out.
    // Without inspect only the presence of a record is checked, since calling an empty function
    // would throw.
    template <class T> static DataIs record(std::function<void(const T&)> inspect = {}) {
        return {"one record", [inspect](const NetworkHeader& h, const std::string&) {
                    const auto record = h.dataRecord<T>();
                    ASSERT_NE(record, nullptr);
                    if (inspect)
                        inspect(*record);
                }};
    }
    template <class T>
    static DataIs list(std::size_t size,
                       std::function<void(const std::vector<std::shared_ptr<T>>&)> inspect = {}) {
        return {"a list of " + std::to_string(size),
                [size, inspect](const NetworkHeader& h, const std::string&) {
                    const auto* records = h.dataList<T>();
                    ASSERT_NE(records, nullptr);
                    // Fatal and placed before inspect, so an inspector may use any index below the
                    // expected size.
                    ASSERT_EQ(records->size(), size);
                    if (inspect)
                        inspect(*records);
                }};
    }
};

// Code and msg default to empty, and they are compared in every row. Leaving them out therefore
// states that the parser must not set them.
struct ParserCase {
    const char* name;
    std::uint32_t type;
    std::string reply;
    bool accepted;
    DataIs data;
    std::string code = "";
    std::string msg = "";
};

void run(const std::vector<ParserCase>& cases) {
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " (" + std::to_string(row.type) + "), data " +
                     row.data.description);
        // A new header per row, so no code, message or data carries over from the row before.
        NetworkHeader header;
        header.setReqType(row.type);
        header.setData(row.reply);
        // Must run before the checks below, because the filter writes its results into this
        // header.
        EXPECT_EQ(ReplyParser::filter(header), row.accepted);
        row.data.check(header, row.reply);
        EXPECT_EQ(header.code(), row.code);
        EXPECT_EQ(header.msg(), row.msg);
    }
}

// Mostly uses type 106, which needs no items, so the outcome depends on the envelope alone.
TEST(ReplyParser, EnvelopeDecidesSuccessCodeAndMessage) {
    // Success counts as 1, "1", true or 1.0; 2, "0", a list or a missing key is a failure. On
    // failure the server's msg becomes the data, while the header's own msg is looked up from the
    // code. So "-10012" gives "password wrong" as data and the known text as msg. A numeric code
    // is kept as text, and 10012 without its minus sign finds no entry.
    run({
        {"not JSON", 105, "<html>502</html>", false, DataIs::text("数据解析错误")},
        {"a list, not an object", 106, "[{\"success\":1}]", false, DataIs::text("数据解析错误")},
        {"empty body", 106, "", false, DataIs::text("数据解析错误")},
        {"bytes that are not UTF-8", 106, "{\"success\":1,\"msg\":\"\xff\xfe\"}", false,
         DataIs::text("数据解析错误")},
        {"success as number", 106, R"({"success":1})", true, DataIs::left()},
        {"success as text", 106, R"({"success":"1"})", true, DataIs::left()},
        {"success as true", 106, R"({"success":true})", true, DataIs::left()},
        {"success as 1.0", 106, R"({"success":1.0})", true, DataIs::left()},
        {"success 2", 106, R"({"success":2,"msg":"忙"})", false, DataIs::text("忙")},
        {"success as text 0", 106, R"({"success":"0","msg":"忙"})", false, DataIs::text("忙")},
        {"success missing", 106, R"({"msg":"未登录"})", false, DataIs::text("未登录")},
        {"success as a list", 106, R"({"success":[1],"msg":"x"})", false, DataIs::text("x")},
        {"failure without msg", 106, R"({"success":0})", false, DataIs::nothing()},
        {"failed sign-in with a known code", 105,
         R"({"success":0,"code":"-10012","msg":"password wrong"})", false,
         DataIs::text("password wrong"), "-10012", "密码错误"},
        {"known code on success", 169, R"({"success":1,"code":"080205"})", true, DataIs::left(),
         "080205", "对方已经在你的好友列表里了"},
        {"unknown code", 106, R"({"success":1,"code":"999"})", true, DataIs::left(), "999", ""},
        {"code as a number", 106, R"({"success":1,"code":10012})", true, DataIs::left(), "10012",
         ""},
    });
}

TEST(ReplyParser, ShapesWithoutRecords) {
    // Types 0 and 1 skip the envelope, so even text that is not JSON is accepted. Types 107 and 99
    // are refused despite success 1, with their data left alone. The raw types need items and pass
    // them on unconverted. The token check takes msg as its data, and a missing msg leaves none
    // although the reply is accepted.
    run({
        {"downloads pass untouched", 0, "not even JSON", true, DataIs::left()},
        {"resized downloads pass untouched", 1, "x", true, DataIs::left()},
        {"acknowledge", 126, R"({"success":1,"items":[{"a":1}]})", true, DataIs::left()},
        {"acknowledge, sign-out", 106, R"({"success":1})", true, DataIs::left()},
        {"auth is always a failure", 107, R"({"success":1,"items":[]})", false, DataIs::left()},
        {"unknown type", 99, R"({"success":1,"items":[]})", false, DataIs::left()},
        {"raw list", 182, R"({"success":1,"items":["a.jpg",{"u":2}]})", true,
         DataIs::parsed(json::array({"a.jpg", {{"u", 2}}}))},
        {"raw object", 184, R"({"success":1,"items":{"ok":true}})", true,
         DataIs::parsed({{"ok", true}})},
        {"raw without items", 184, R"({"success":1})", false, DataIs::left()},
        {"card token check", 159, R"({"success":1,"msg":"true"})", true, DataIs::text("true")},
        {"card token check without msg", 159, R"({"success":1})", true, DataIs::nothing()},
    });
}

TEST(ReplyParser, SignInRecordIsTheFirstElement) {
    // The reply holds userId as the number 42, and the record must give it back as text.
    const auto isFirst = [](const User& user) {
        EXPECT_EQ(user.userId(), "42");
        EXPECT_EQ(user.account(), "s001");
        EXPECT_EQ(user.name(), "张三");
    };
    const std::string first = R"({"userId":42,"account":"s001","name":"张三"})";
    // Only the first element counts. A second user is ignored, and a first element that is not an
    // object refuses the reply even when a valid user follows.
    run({
        {"sign-in", 105, R"({"success":1,"items":[)" + first + R"(,{"userId":43}]})", true,
         DataIs::record<User>(isFirst)},
        {"registration", 124, R"({"success":1,"items":[)" + first + "]}", true,
         DataIs::record<User>(isFirst)},
        {"empty list", 105, R"({"success":1,"items":[]})", false, DataIs::left()},
        {"first element not an object", 105, R"({"success":1,"items":["x",)" + first + "]}", false,
         DataIs::left()},
        {"items an object", 105, R"({"success":1,"items":)" + first + "}", false, DataIs::left()},
        {"items missing", 124, R"({"success":1})", false, DataIs::left()},
    });
}

TEST(ReplyParser, ContactSectionsTakeEveryElementAndTheirContacts) {
    // Mixes well-formed and odd elements: a text among the contacts, a numeric code, an object in
    // place of a list, and a text in place of a section.
    const std::string reply = R"({"success":1,"items":[
        {"name":"我的好友","code":"1","list":[{"id":7,"name":"李四"},"odd"]},
        {"name":"班级","code":2,"list":[]},
        {"name":"校友会","code":"3","list":{"id":9}},
        "not a section"]})";
    // The sections row expects four records because odd elements are kept as blank ones, not
    // skipped. An empty list is accepted with the reply text left in place, unlike sign-in, which
    // refuses it.
    run({
        {"sections", 160, reply, true,
         DataIs::list<AlumniTouchInfo>(4,
                                       [](const auto& sections) {
                                           // Fatal, because the lines below index both contacts.
                                           ASSERT_EQ(sections[0]->list().size(), 2u);
                                           EXPECT_EQ(sections[0]->list()[0]->id(), "7");
                                           EXPECT_EQ(sections[0]->list()[0]->name(), "李四");
                                           EXPECT_EQ(sections[0]->list()[1]->id(), "")
                                               << "every element, whatever its kind";
                                           EXPECT_EQ(sections[1]->code(), "2");
                                           EXPECT_TRUE(sections[1]->list().empty());
                                           EXPECT_TRUE(sections[2]->list().empty())
                                               << "a list that is no list";
                                           EXPECT_EQ(sections[3]->name(), "");
                                       })},
        {"no sections", 160, R"({"success":1,"items":[]})", true, DataIs::left()},
        {"items not a list", 160, R"({"success":1,"items":{"code":"1"}})", false, DataIs::left()},
    });
}

TEST(ReplyParser, ServerMessagesAndTheCardTokenReachThePreferences) {
    struct MessageCase {
        std::uint32_t type;
        const char* key;
        // Tells whether msg also replaces the data. For 111 and 158 it goes to the preferences
        // alone, and the data stays the reply text.
        bool intoData;
    };
    auto& store = platform::Preferences::standard();
    for (const auto& row : std::vector<MessageCase>{{111, "authCode_MSG", false},
                                                    {113, "FINDPWD_MSG", true},
                                                    {114, "RESETPWD_MSG", true},
                                                    {115, "FEEDBACK_MSG", true},
                                                    {116, "UPDATE_TEL_MSG", true},
                                                    {158, "oneCardToken", false}}) {
        SCOPED_TRACE(row.key);
        // The type is part of the message, for example "M-111", so a value stored by another row
        // cannot pass for this one.
        const std::string reply = R"({"success":1,"msg":"M-)" + std::to_string(row.type) + "\"}";
        run({{"message", row.type, reply, true,
              row.intoData ? DataIs::text("M-" + std::to_string(row.type)) : DataIs::left()}});
        store.reload();
        EXPECT_EQ(store.stringForKey(row.key).value_or(""), "M-" + std::to_string(row.type));

        // A failed reply leaves the stored message alone.
        run({{"failure", row.type, R"({"success":0,"msg":"no"})", false, DataIs::text("no")}});
        // The text "no" from the failed reply may reach the data but not the store.
        EXPECT_EQ(store.stringForKey(row.key).value_or(""), "M-" + std::to_string(row.type));
    }
}

} // namespace
