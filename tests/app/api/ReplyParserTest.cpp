#include "app/api/ReplyParser.h"
#include "app/model/AddressBook.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/model/Balance.h"
#include "app/model/Building.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinDetail.h"
#include "app/model/Meeting.h"
#include "app/model/MyPayList.h"
#include "app/model/OneCard.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/model/SchoolDay.h"
#include "app/model/TeachWeek.h"
#include "app/state/User.h"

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
    std::string description;
    std::function<void(const NetworkHeader&, const std::string& reply)> check;

    static DataIs left() {
        return {"the reply text", [](const NetworkHeader& h, const std::string& reply) {
                    ASSERT_NE(h.dataText(), nullptr);
                    EXPECT_EQ(*h.dataText(), reply);
                }};
    }
    static DataIs text(std::string expected) {
        return {"text " + expected, [expected](const NetworkHeader& h, const std::string&) {
                    ASSERT_NE(h.dataText(), nullptr);
                    EXPECT_EQ(*h.dataText(), expected);
                }};
    }
    static DataIs nothing() {
        return {"nothing",
                [](const NetworkHeader& h, const std::string&) { EXPECT_FALSE(h.hasData()); }};
    }
    static DataIs parsed(json expected) {
        return {"parsed JSON", [expected](const NetworkHeader& h, const std::string&) {
                    const auto* value = std::any_cast<json>(&h.data());
                    ASSERT_NE(value, nullptr);
                    EXPECT_EQ(*value, expected);
                }};
    }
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
                    ASSERT_EQ(records->size(), size);
                    if (inspect)
                        inspect(*records);
                }};
    }
};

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
        NetworkHeader header;
        header.setReqType(row.type);
        header.setData(row.reply);
        EXPECT_EQ(ReplyParser::filter(header), row.accepted);
        row.data.check(header, row.reply);
        EXPECT_EQ(header.code(), row.code);
        EXPECT_EQ(header.msg(), row.msg);
    }
}

TEST(ReplyParser, EnvelopeDecidesSuccessCodeAndMessage) {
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
    const auto isFirst = [](const User& user) {
        EXPECT_EQ(user.userId(), "42");
        EXPECT_EQ(user.account(), "s001");
        EXPECT_EQ(user.name(), "张三");
    };
    const std::string first = R"({"userId":42,"account":"s001","name":"张三"})";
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
    const std::string reply = R"({"success":1,"items":[
        {"name":"我的好友","code":"1","list":[{"id":7,"name":"李四"},"odd"]},
        {"name":"班级","code":2,"list":[]},
        {"name":"校友会","code":"3","list":{"id":9}},
        "not a section"]})";
    run({
        {"sections", 160, reply, true,
         DataIs::list<AlumniTouchInfo>(4,
                                       [](const auto& sections) {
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
        const std::string reply = R"({"success":1,"msg":"M-)" + std::to_string(row.type) + "\"}";
        run({{"message", row.type, reply, true,
              row.intoData ? DataIs::text("M-" + std::to_string(row.type)) : DataIs::left()}});
        store.reload();
        EXPECT_EQ(store.stringForKey(row.key).value_or(""), "M-" + std::to_string(row.type));

        // A failed reply leaves the stored message alone.
        run({{"failure", row.type, R"({"success":0,"msg":"no"})", false, DataIs::text("no")}});
        EXPECT_EQ(store.stringForKey(row.key).value_or(""), "M-" + std::to_string(row.type));
    }
    // A card sign-in that answers no token leaves none stored.
    run({{"empty token", 158, R"({"success":1,"msg":""})", true, DataIs::left()}});
    store.reload();
    EXPECT_FALSE(store.objectForKey("oneCardToken"));
}

TEST(ReplyParser, ListShapesTellEmptyAndOddItemsApart) {
    const auto ids = [](std::vector<std::string> expected) {
        return [expected](const std::vector<std::shared_ptr<Bulletin>>& records) {
            std::vector<std::string> got;
            for (const auto& record : records)
                got.push_back(record->bulletinId());
            EXPECT_EQ(got, expected);
        };
    };
    const std::string two = R"([{"bulletinId":1},{"bulletinId":"b2"}])";
    run({
        // Tolerant: any element, a single object, or nothing at all.
        {"tolerant list", 102, R"({"success":1,"items":)" + two + "}", true,
         DataIs::list<Bulletin>(2, ids({"1", "b2"}))},
        {"tolerant single object", 132, R"({"success":1,"items":{"bulletinId":7}})", true,
         DataIs::list<Bulletin>(1, ids({"7"}))},
        {"tolerant without items", 133, R"({"success":1})", true, DataIs::list<Bulletin>(0)},
        {"tolerant takes odd elements too", 102, R"({"success":1,"items":[3,{"bulletinId":4}]})",
         true, DataIs::list<Bulletin>(2, ids({"", "4"}))},
        // Detail: the first record, or a text when there is none.
        {"detail", 103, R"({"success":1,"items":[{"bulletinId":5},{"bulletinId":6}]})", true,
         DataIs::record<BulletinDetail>(
             [](const BulletinDetail& d) { EXPECT_EQ(d.bulletinId(), "5"); })},
        {"detail of nothing", 103, R"({"success":1,"items":[]})", false,
         DataIs::text("没有详情数据")},
        // Strict: a non-empty list; only object elements make records.
        {"strict list", 108, R"({"success":1,"items":[{"buildingName":"一号楼"},"x"]})", true,
         DataIs::list<Building>(1,
                                [](const auto& b) { EXPECT_EQ(b[0]->buildingName(), "一号楼"); })},
        {"strict empty list", 118, R"({"success":1,"items":[]})", false, DataIs::left()},
        {"strict single object", 118, R"({"success":1,"items":{"status":"1"}})", false,
         DataIs::left()},
        {"strict with no object left", 118, R"({"success":1,"items":[1,2]})", true,
         DataIs::list<Meeting>(0)},
        {"address book with no object", 112, R"({"success":1,"items":[1,"a"]})", false,
         DataIs::text("没有查询到相关信息！")},
        {"address book", 112, R"({"success":1,"items":[{"userName":"王五"}]})", true,
         DataIs::list<AddressBook>(1)},
        // Lenient: an empty list is success with the reply text left.
        {"lenient empty list", 143, R"({"success":1,"items":[]})", true, DataIs::left()},
        {"lenient list", 143, R"({"success":1,"items":[{"a":1},"x",{"b":2}]})", true,
         DataIs::list<SchoolDay>(2)},
        {"lenient without a list", 117, R"({"success":1,"items":"x"})", false, DataIs::left()},
        // First record made from the element's "balance" object.
        {"balance", 110, R"({"success":1,"items":[{"balance":{"account":"A1"}}]})", true,
         DataIs::record<Balance>([](const Balance& b) { EXPECT_EQ(b.account(), "A1"); })},
        {"balance without balance", 110, R"({"success":1,"items":[{"x":1}]})", true,
         DataIs::record<Balance>([](const Balance& b) { EXPECT_EQ(b.account(), ""); })},
        {"balance of an odd element", 110, R"({"success":1,"items":[7]})", false, DataIs::left()},
    });
}

TEST(ReplyParser, BeanListsCanBeReadAsBeans) {
    NetworkHeader header;
    header.setReqType(102);
    header.setData(std::string(R"({"success":1,"items":[{"bulletinId":1},{"bulletinId":2}]})"));
    ASSERT_TRUE(ReplyParser::filter(header));
    const auto beans = header.dataBeans();
    ASSERT_TRUE(beans.has_value());
    ASSERT_EQ(beans->size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<Bulletin>(beans->at(1)),
              header.dataList<Bulletin>()->at(1));

    header.setReqType(118);
    header.setData(std::string(R"({"success":1,"items":[{"status":"1"}]})"));
    ASSERT_TRUE(ReplyParser::filter(header));
    EXPECT_FALSE(header.dataBeans().has_value()) << "meetings are no beans";
}

TEST(ReplyParser, NestedRecordsFollowTheirOwnRules) {
    run({
        {"card records with their entries", 120,
         R"({"success":1,"items":[{"key":"k","value":[{"effectdate":"d1"},"odd"]},{"value":[]},"x"]})",
         true,
         DataIs::list<OneCard>(2,
                               [](const auto& cards) {
                                   EXPECT_EQ(cards[0]->key(), "k");
                                   ASSERT_EQ(cards[0]->value().size(), 2u) << "every element";
                                   EXPECT_EQ(cards[0]->value()[0]->effectdate(), "d1");
                                   EXPECT_EQ(cards[0]->value()[1]->effectdate(), "");
                                   EXPECT_TRUE(cards[1]->value().empty());
                               })},
        {"teaching weeks with their days", 145,
         R"({"success":1,"items":[{"schoolYear":"2014","dateTeachWeekList":[{"teachWeek":"3"},"odd"]},
             {"dateTeachWeekList":null},{"dateTeachWeekList":{"teachWeek":"9"}}]})",
         true,
         DataIs::list<TeachWeek>(3,
                                 [](const auto& weeks) {
                                     ASSERT_EQ(weeks[0]->dateTeachWeekList().size(), 1u);
                                     EXPECT_EQ(weeks[0]->dateTeachWeekList()[0]->teachWeek(), "3");
                                     EXPECT_TRUE(weeks[1]->dateTeachWeekList().empty());
                                     EXPECT_TRUE(weeks[2]->dateTeachWeekList().empty());
                                 })},
        {"topic with attachments", 154,
         R"({"success":1,"items":[{"tid":"t1","attachmentList":["kept"],
             "attachmentDtos":[{"pid":"a1"},{"pid":"a2"},"odd"]}]})",
         true,
         DataIs::list<PostDetial>(1,
                                  [](const auto& posts) {
                                      const auto& post = *posts[0];
                                      EXPECT_EQ(post.tid(), "t1");
                                      ASSERT_NE(post.postAttachmentDto(), nullptr);
                                      EXPECT_EQ(post.postAttachmentDto()->pid(), "a2")
                                          << "the last dictionary, whatever follows it";
                                      ASSERT_EQ(post.attachmentList().size(), 3u);
                                      EXPECT_EQ(std::get<json>(post.attachmentList()[0]),
                                                json("kept"));
                                      const auto& second = std::get<std::shared_ptr<AttachmentDto>>(
                                          post.attachmentList()[2]);
                                      EXPECT_EQ(second->pid(), "a2");
                                  })},
        {"comments with their children", 155,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"},{"pid":"r2"},"odd"]},
             {"pid":"c2","children":{"pid":"r3"}}]})",
         true,
         DataIs::list<PostComment>(
             2,
             [](const auto& comments) {
                 // The three elements as they stand, then a record per object element.
                 const auto& children = comments[0]->children();
                 ASSERT_EQ(children.size(), 5u);
                 EXPECT_EQ(std::get<json>(children[2]), json("odd"));
                 EXPECT_EQ(std::get<std::shared_ptr<PostChildComment>>(children[3])->pid(), "r1");
                 EXPECT_EQ(std::get<std::shared_ptr<PostChildComment>>(children[4])->pid(), "r2");
                 EXPECT_TRUE(comments[1]->children().empty());
             })},
        {"new reply gets its children too", 178,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"}]}]})", true,
         DataIs::list<PostComment>(1,
                                   [](const auto& c) { EXPECT_EQ(c[0]->children().size(), 2u); })},
        {"reply list leaves children as they stand", 164,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"}]}]})", true,
         DataIs::list<PostComment>(1,
                                   [](const auto& c) { EXPECT_EQ(c[0]->children().size(), 1u); })},
        {"donations with their orders", 186,
         R"({"success":1,"items":[{"total":{"totalCount":3,"totalFee":12.5},"donates":[{"donorId":"d1"},2]},
             {"total":"none","donates":{"donorId":"d9"}}]})",
         true,
         DataIs::list<MyPayList>(2,
                                 [](const auto& lists) {
                                     EXPECT_EQ(lists[0]->totalCount(), "3");
                                     EXPECT_EQ(lists[0]->totalFee(), "12.5");
                                     ASSERT_EQ(lists[0]->donates().size(), 2u) << "every element";
                                     EXPECT_EQ(lists[0]->donates()[0]->donorId(), "d1");
                                     EXPECT_EQ(lists[1]->totalCount(), "") << "never (null)";
                                     EXPECT_TRUE(lists[1]->donates().empty());
                                 })},
    });
}

} // namespace
