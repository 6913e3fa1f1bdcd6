/*
 * Feeds reply texts to ReplyParser::filter and checks what it leaves in a NetworkHeader: the
 * verdict, the data, the code and the message. Most tests are tables of ParserCase rows that run()
 * pushes through a new header one by one, with a DataIs value describing the data expected
 * afterwards. The header needs its request type and the reply text before filter is called,
 * because the type selects the parsing rules and the result replaces the text in place. The tests
 * go from the envelope that replies share, through shapes without records and the different list
 * rules, to records nested in records. The preferences test also checks what the parser writes to
 * the standard store.
 */
#include "app/api/ReplyParser.h"
#include "app/api/ReqType.h"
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
    // Goes into the trace of the row, so a failure tells what kind of data was expected.
    std::string description;
    // Receives the header after parsing together with the original reply, which left() needs for
    // its comparison.
    std::function<void(const NetworkHeader&, const std::string& reply)> check;

    // The parser did not replace the data: it is still the exact text that went in. This is
    // expected of acknowledgements and also of many rejected replies.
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
    // The header held the reply text before the call, so having no data means that the parser
    // cleared it.
    static DataIs nothing() {
        return {"nothing",
                [](const NetworkHeader& h, const std::string&) { EXPECT_FALSE(h.hasData()); }};
    }
    static DataIs parsed(json expected) {
        return {"parsed JSON", [expected](const NetworkHeader& h, const std::string&) {
                    // The pointer form of any_cast gives null for another type instead of
                    // throwing, so wrong data fails the assertion below and the remaining rows
                    // still run.
                    const auto* value = std::any_cast<json>(&h.data());
                    ASSERT_NE(value, nullptr);
                    EXPECT_EQ(*value, expected);
                }};
    }
    // Expects a single T rather than a list. Without an inspect function, it is enough that such a
    // record exists.
    template <class T> static DataIs record(std::function<void(const T&)> inspect = {}) {
        return {"one record", [inspect](const NetworkHeader& h, const std::string&) {
                    const auto record = h.dataRecord<T>();
                    ASSERT_NE(record, nullptr);
                    // An empty std::function throws when called, so the optional inspection is
                    // tested first.
                    if (inspect)
                        inspect(*record);
                }};
    }
    // Expects exactly size records of T, in a list. The size is part of the description, so it
    // shows in the trace.
    template <class T>
    static DataIs list(std::size_t size,
                       std::function<void(const std::vector<std::shared_ptr<T>>&)> inspect = {}) {
        return {"a list of " + std::to_string(size),
                [size, inspect](const NetworkHeader& h, const std::string&) {
                    const auto* records = h.dataList<T>();
                    ASSERT_NE(records, nullptr);
                    // Stops here on a wrong size, so that inspect functions may index up to size
                    // without checking again.
                    ASSERT_EQ(records->size(), size);
                    if (inspect)
                        inspect(*records);
                }};
    }
};

struct ParserCase {
    const char* name;
    ReqType type;
    std::string reply;
    bool accepted;
    DataIs data;
    // A row that leaves out code and msg still checks them: both must then be empty in the header.
    std::string code = "";
    std::string msg = "";
};

// A mismatch in one row does not stop the table. The assertions inside a check return from that
// check alone, and the loop goes on with the code, the message and the next row.
void run(const std::vector<ParserCase>& cases) {
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " (" + std::to_string(number(row.type)) + "), data " +
                     row.data.description);
        // Created anew per row, so no code, message or data carries over from the row before.
        NetworkHeader header;
        header.setReqType(number(row.type));
        header.setData(row.reply);
        EXPECT_EQ(ReplyParser::filter(header), row.accepted);
        row.data.check(header, row.reply);
        EXPECT_EQ(header.code(), row.code);
        EXPECT_EQ(header.msg(), row.msg);
    }
}

// The number 1, the text "1", true and 1.0 count as success; 2, "0", a list or a missing field do
// not. On failure the server's msg becomes the data, and without a msg the data is cleared. A
// reply that is no JSON object, is empty or has invalid UTF-8 gets a fixed error text instead.
TEST(ReplyParser, EnvelopeDecidesSuccessCodeAndMessage) {
    // The header's message comes from the code and not from the reply's msg, which is why the
    // failures with "忙" expect it to be empty. Code -10012 shows the two side by side: the data
    // keeps "password wrong" while the message is "密码错误". An unknown code is kept with no message,
    // and the numeric code 10012 is turned into text. A known code sets the message on success
    // too.
    run({
        {"not JSON", ReqType::Login, "<html>502</html>", false, DataIs::text("数据解析错误")},
        {"a list, not an object", ReqType::Logout, "[{\"success\":1}]", false,
         DataIs::text("数据解析错误")},
        {"empty body", ReqType::Logout, "", false, DataIs::text("数据解析错误")},
        {"bytes that are not UTF-8", ReqType::Logout, "{\"success\":1,\"msg\":\"\xff\xfe\"}", false,
         DataIs::text("数据解析错误")},
        {"success as number", ReqType::Logout, R"({"success":1})", true, DataIs::left()},
        {"success as text", ReqType::Logout, R"({"success":"1"})", true, DataIs::left()},
        {"success as true", ReqType::Logout, R"({"success":true})", true, DataIs::left()},
        {"success as 1.0", ReqType::Logout, R"({"success":1.0})", true, DataIs::left()},
        {"success 2", ReqType::Logout, R"({"success":2,"msg":"忙"})", false, DataIs::text("忙")},
        {"success as text 0", ReqType::Logout, R"({"success":"0","msg":"忙"})", false,
         DataIs::text("忙")},
        {"success missing", ReqType::Logout, R"({"msg":"未登录"})", false, DataIs::text("未登录")},
        {"success as a list", ReqType::Logout, R"({"success":[1],"msg":"x"})", false,
         DataIs::text("x")},
        {"failure without msg", ReqType::Logout, R"({"success":0})", false, DataIs::nothing()},
        {"failed sign-in with a known code", ReqType::Login,
         R"({"success":0,"code":"-10012","msg":"password wrong"})", false,
         DataIs::text("password wrong"), "-10012", "密码错误"},
        {"known code on success", ReqType::AddNewClassmate, R"({"success":1,"code":"080205"})",
         true, DataIs::left(), "080205", "对方已经在你的好友列表里了"},
        {"unknown code", ReqType::Logout, R"({"success":1,"code":"999"})", true, DataIs::left(),
         "999", ""},
        {"code as a number", ReqType::Logout, R"({"success":1,"code":10012})", true, DataIs::left(),
         "10012", ""},
    });
}

// Downloads are accepted without being parsed, so even text that is no JSON passes. The auth type
// and the unlisted number 99 are rejected although success is 1, and their reply text stays in
// place.
TEST(ReplyParser, ShapesWithoutRecords) {
    // The raw types put items into the data as JSON, whether it is a list or an object, and fail
    // when items is missing. The card token check uses msg as its data, so a reply without msg
    // succeeds but leaves the header empty.
    run({
        {"downloads pass untouched", ReqType::Download, "not even JSON", true, DataIs::left()},
        {"resized downloads pass untouched", ReqType::ResizedDownload, "x", true, DataIs::left()},
        {"acknowledge", ReqType::EditProfile, R"({"success":1,"items":[{"a":1}]})", true,
         DataIs::left()},
        {"acknowledge, sign-out", ReqType::Logout, R"({"success":1})", true, DataIs::left()},
        {"auth is always a failure", ReqType::Auth, R"({"success":1,"items":[]})", false,
         DataIs::left()},
        {"a number no request type has", static_cast<ReqType>(99), R"({"success":1,"items":[]})",
         false, DataIs::left()},
        {"raw list", ReqType::PatyImages, R"({"success":1,"items":["a.jpg",{"u":2}]})", true,
         DataIs::parsed(json::array({"a.jpg", {{"u", 2}}}))},
        {"raw object", ReqType::CrashInfo, R"({"success":1,"items":{"ok":true}})", true,
         DataIs::parsed({{"ok", true}})},
        {"raw without items", ReqType::CrashInfo, R"({"success":1})", false, DataIs::left()},
        {"card token check", ReqType::CardCheckToken, R"({"success":1,"msg":"true"})", true,
         DataIs::text("true")},
        {"card token check without msg", ReqType::CardCheckToken, R"({"success":1})", true,
         DataIs::nothing()},
    });
}

// Sign-in and registration need a list whose first element is an object. Further elements are
// ignored, and a good record in second place does not make up for a bad first one.
TEST(ReplyParser, SignInRecordIsTheFirstElement) {
    const auto isFirst = [](const User& user) {
        // The reply has the number 42 here; the model hands it out as text.
        EXPECT_EQ(user.userId(), "42");
        EXPECT_EQ(user.account(), "s001");
        EXPECT_EQ(user.name(), "张三");
    };
    // Shared by the rows below, which place it first, second or directly as items. The neighbour
    // with userId 43 would show up in isFirst if the wrong element were taken.
    const std::string first = R"({"userId":42,"account":"s001","name":"张三"})";
    run({
        {"sign-in", ReqType::Login, R"({"success":1,"items":[)" + first + R"(,{"userId":43}]})",
         true, DataIs::record<User>(isFirst)},
        {"registration", ReqType::Register, R"({"success":1,"items":[)" + first + "]}", true,
         DataIs::record<User>(isFirst)},
        {"empty list", ReqType::Login, R"({"success":1,"items":[]})", false, DataIs::left()},
        {"first element not an object", ReqType::Login,
         R"({"success":1,"items":["x",)" + first + "]}", false, DataIs::left()},
        {"items an object", ReqType::Login, R"({"success":1,"items":)" + first + "}", false,
         DataIs::left()},
        {"items missing", ReqType::Register, R"({"success":1})", false, DataIs::left()},
    });
}

// Sections are built from all elements, objects or not, and so are the contacts within them. This
// differs from the strict lists further down, which drop elements that are no objects.
TEST(ReplyParser, ContactSectionsTakeEveryElementAndTheirContacts) {
    // Covers four kinds of section: one with contacts, one with an empty list, one whose list is
    // an object, and a plain text. All four count, hence the expected size of 4.
    const std::string reply = R"({"success":1,"items":[
        {"name":"我的好友","code":"1","list":[{"id":7,"name":"李四"},"odd"]},
        {"name":"班级","code":2,"list":[]},
        {"name":"校友会","code":"3","list":{"id":9}},
        "not a section"]})";
    run({
        {"sections", ReqType::Alumnus, reply, true,
         DataIs::list<AlumniTouchInfo>(4,
                                       [](const auto& sections) {
                                           // The text "odd" becomes a contact as well, with blank
                                           // fields, so two elements give two contacts.
                                           ASSERT_EQ(sections[0]->list().size(), 2u);
                                           EXPECT_EQ(sections[0]->list()[0]->id(), "7");
                                           EXPECT_EQ(sections[0]->list()[0]->name(), "李四");
                                           EXPECT_EQ(sections[0]->list()[1]->id(), "")
                                               << "every element, whatever its kind";
                                           // This code is the number 2 in the reply, while the
                                           // sections around it use text; both are read as text.
                                           EXPECT_EQ(sections[1]->code(), "2");
                                           EXPECT_TRUE(sections[1]->list().empty());
                                           EXPECT_TRUE(sections[2]->list().empty())
                                               << "a list that is no list";
                                           // The plain text element still makes a section, just
                                           // one without a name.
                                           EXPECT_EQ(sections[3]->name(), "");
                                       })},
        {"no sections", ReqType::Alumnus, R"({"success":1,"items":[]})", true, DataIs::left()},
        {"items not a list", ReqType::Alumnus, R"({"success":1,"items":{"code":"1"}})", false,
         DataIs::left()},
    });
}

// For these types a successful reply stores its msg under a key of its own, and a failed one must
// not touch that key. The loop checks success first, so the failed reply afterwards has a stored
// value it could damage.
TEST(ReplyParser, ServerMessagesAndTheCardTokenReachThePreferences) {
    struct MessageCase {
        ReqType type;
        const char* key;
        // Whether msg also replaces the data. For the sign-in code and the card sign-in it does
        // not, and the reply text stays.
        bool intoData;
    };
    auto& store = platform::Preferences::standard();
    for (const auto& row : std::vector<MessageCase>{{ReqType::AuthCode, "authCode_MSG", false},
                                                    {ReqType::FindPassword, "FINDPWD_MSG", true},
                                                    {ReqType::ResetPassword, "RESETPWD_MSG", true},
                                                    {ReqType::FeedBack, "FEEDBACK_MSG", true},
                                                    {ReqType::UpdateTel, "UPDATE_TEL_MSG", true},
                                                    {ReqType::CardLogin, "oneCardToken", false}}) {
        SCOPED_TRACE(row.key);
        // The type's number is part of the message, so a value written for another type would not
        // match the one expected under this key.
        const std::string reply =
            R"({"success":1,"msg":"M-)" + std::to_string(number(row.type)) + "\"}";
        run({{"message", row.type, reply, true,
              row.intoData ? DataIs::text("M-" + std::to_string(number(row.type)))
                           : DataIs::left()}});
        store.reload();
        EXPECT_EQ(store.stringForKey(row.key).value_or(""),
                  "M-" + std::to_string(number(row.type)));

        // A failed reply leaves the stored message alone.
        run({{"failure", row.type, R"({"success":0,"msg":"no"})", false, DataIs::text("no")}});
        // The text "no" went into the data of the failed reply, but the store must still hold the
        // message of the success before it.
        EXPECT_EQ(store.stringForKey(row.key).value_or(""),
                  "M-" + std::to_string(number(row.type)));
    }
    // A card sign-in that answers no token leaves none stored.
    run({{"empty token", ReqType::CardLogin, R"({"success":1,"msg":""})", true, DataIs::left()}});
    store.reload();
    // The last row of the loop stored a card token, so this proves that an empty msg removes the
    // key and does not merely skip the write. The key must be absent, not present with an empty
    // text.
    EXPECT_FALSE(store.objectForKey("oneCardToken"));
}

// Runs the same kinds of odd input through the different list rules, since an empty list, a single
// object or a stray element is success under one rule and failure under another.
TEST(ReplyParser, ListShapesTellEmptyAndOddItemsApart) {
    // Builds an inspection that compares all ids at once, so it checks the order too. A record
    // made from an element that is no object appears as an empty id, as in "" and "4" for the
    // items 3 and {"bulletinId":4}.
    const auto ids = [](std::vector<std::string> expected) {
        return [expected](const std::vector<std::shared_ptr<Bulletin>>& records) {
            std::vector<std::string> got;
            for (const auto& record : records)
                got.push_back(record->bulletinId());
            EXPECT_EQ(got, expected);
        };
    };
    // One id is a number and one is text; both have to come out as text.
    const std::string two = R"([{"bulletinId":1},{"bulletinId":"b2"}])";
    // The strict rule looks at the list before it drops elements: [] fails, but [1,2] passes with
    // zero records. The address book turns that second case into a failure with its own text. The
    // lenient rule skips elements that are no objects, so three items with one "x" give two
    // records. For the balance, an object without "balance" still yields a record with blank
    // fields, while the element 7 is rejected.
    run({
        // Tolerant: any element, a single object, or nothing at all.
        {"tolerant list", ReqType::BulletinList, R"({"success":1,"items":)" + two + "}", true,
         DataIs::list<Bulletin>(2, ids({"1", "b2"}))},
        {"tolerant single object", ReqType::NewsRefresh,
         R"({"success":1,"items":{"bulletinId":7}})", true, DataIs::list<Bulletin>(1, ids({"7"}))},
        {"tolerant without items", ReqType::NewsMore, R"({"success":1})", true,
         DataIs::list<Bulletin>(0)},
        {"tolerant takes odd elements too", ReqType::BulletinList,
         R"({"success":1,"items":[3,{"bulletinId":4}]})", true,
         DataIs::list<Bulletin>(2, ids({"", "4"}))},
        // Detail: the first record, or a text when there is none.
        {"detail", ReqType::BulletinDetail,
         R"({"success":1,"items":[{"bulletinId":5},{"bulletinId":6}]})", true,
         DataIs::record<BulletinDetail>(
             [](const BulletinDetail& d) { EXPECT_EQ(d.bulletinId(), "5"); })},
        {"detail of nothing", ReqType::BulletinDetail, R"({"success":1,"items":[]})", false,
         DataIs::text("没有详情数据")},
        // Strict: a non-empty list; only object elements make records.
        {"strict list", ReqType::BuildingList,
         R"({"success":1,"items":[{"buildingName":"一号楼"},"x"]})", true,
         DataIs::list<Building>(1,
                                [](const auto& b) { EXPECT_EQ(b[0]->buildingName(), "一号楼"); })},
        {"strict empty list", ReqType::FirstMeetings, R"({"success":1,"items":[]})", false,
         DataIs::left()},
        {"strict single object", ReqType::FirstMeetings, R"({"success":1,"items":{"status":"1"}})",
         false, DataIs::left()},
        {"strict with no object left", ReqType::FirstMeetings, R"({"success":1,"items":[1,2]})",
         true, DataIs::list<Meeting>(0)},
        {"address book with no object", ReqType::AddressBookSearch,
         R"({"success":1,"items":[1,"a"]})", false, DataIs::text("没有查询到相关信息！")},
        {"address book", ReqType::AddressBookSearch,
         R"({"success":1,"items":[{"userName":"王五"}]})", true, DataIs::list<AddressBook>(1)},
        // Lenient: an empty list is success with the reply text left.
        {"lenient empty list", ReqType::SchoolDay, R"({"success":1,"items":[]})", true,
         DataIs::left()},
        {"lenient list", ReqType::SchoolDay, R"({"success":1,"items":[{"a":1},"x",{"b":2}]})", true,
         DataIs::list<SchoolDay>(2)},
        {"lenient without a list", ReqType::MoreMeetings, R"({"success":1,"items":"x"})", false,
         DataIs::left()},
        // First record made from the element's "balance" object.
        {"balance", ReqType::CardInfo, R"({"success":1,"items":[{"balance":{"account":"A1"}}]})",
         true, DataIs::record<Balance>([](const Balance& b) { EXPECT_EQ(b.account(), "A1"); })},
        {"balance without balance", ReqType::CardInfo, R"({"success":1,"items":[{"x":1}]})", true,
         DataIs::record<Balance>([](const Balance& b) { EXPECT_EQ(b.account(), ""); })},
        {"balance of an odd element", ReqType::CardInfo, R"({"success":1,"items":[7]})", false,
         DataIs::left()},
    });
}

// A list of bulletins can be read both by its own type and through the common bean type. Lists of
// other records offer no bean view.
TEST(ReplyParser, BeanListsCanBeReadAsBeans) {
    NetworkHeader header;
    header.setReqType(number(ReqType::BulletinList));
    header.setData(std::string(R"({"success":1,"items":[{"bulletinId":1},{"bulletinId":2}]})"));
    ASSERT_TRUE(ReplyParser::filter(header));
    const auto beans = header.dataBeans();
    // Has to hold before beans is dereferenced, because the result is optional.
    ASSERT_TRUE(beans.has_value());
    ASSERT_EQ(beans->size(), 2u);
    // Comparing the pointers shows that both views lead to the same object and not to an equal
    // copy. A failed cast would give null and not match.
    EXPECT_EQ(std::dynamic_pointer_cast<Bulletin>(beans->at(1)),
              header.dataList<Bulletin>()->at(1));

    // The header is used again on purpose of the check: after the second reply, the bulletins of
    // the first must no longer be visible as beans.
    header.setReqType(number(ReqType::FirstMeetings));
    header.setData(std::string(R"({"success":1,"items":[{"status":"1"}]})"));
    ASSERT_TRUE(ReplyParser::filter(header));
    EXPECT_FALSE(header.dataBeans().has_value()) << "meetings are no beans";
}

// Inner lists do not share one rule. Card entries and donation orders take all elements, teaching
// days take objects alone, and attachments and comment children put records behind the raw
// elements.
TEST(ReplyParser, NestedRecordsFollowTheirOwnRules) {
    run({
        {"card records with their entries", ReqType::OneCardData,
         R"({"success":1,"items":[{"key":"k","value":[{"effectdate":"d1"},"odd"]},{"value":[]},"x"]})",
         true,
         DataIs::list<OneCard>(2,
                               [](const auto& cards) {
                                   // The outer list is strict, so the "x" at its end is dropped
                                   // and three items give two cards. The entries within a card are
                                   // not filtered in that way.
                                   EXPECT_EQ(cards[0]->key(), "k");
                                   ASSERT_EQ(cards[0]->value().size(), 2u) << "every element";
                                   EXPECT_EQ(cards[0]->value()[0]->effectdate(), "d1");
                                   EXPECT_EQ(cards[0]->value()[1]->effectdate(), "");
                                   EXPECT_TRUE(cards[1]->value().empty());
                               })},
        {"teaching weeks with their days", ReqType::TeachWeek,
         R"({"success":1,"items":[{"schoolYear":"2014","dateTeachWeekList":[{"teachWeek":"3"},"odd"]},
             {"dateTeachWeekList":null},{"dateTeachWeekList":{"teachWeek":"9"}}]})",
         true,
         DataIs::list<TeachWeek>(3,
                                 [](const auto& weeks) {
                                     // The text "odd" is dropped here, in contrast to the card
                                     // entries above, so one day is left of two elements.
                                     ASSERT_EQ(weeks[0]->dateTeachWeekList().size(), 1u);
                                     EXPECT_EQ(weeks[0]->dateTeachWeekList()[0]->teachWeek(), "3");
                                     // A null list and, in the next week, an object in place of a
                                     // list both give no days, and the week itself is kept.
                                     EXPECT_TRUE(weeks[1]->dateTeachWeekList().empty());
                                     EXPECT_TRUE(weeks[2]->dateTeachWeekList().empty());
                                 })},
        {"topic with attachments", ReqType::PostDetail,
         R"({"success":1,"items":[{"tid":"t1","attachmentList":["kept"],
             "attachmentDtos":[{"pid":"a1"},{"pid":"a2"},"odd"]}]})",
         true,
         DataIs::list<PostDetial>(1,
                                  [](const auto& posts) {
                                      const auto& post = *posts[0];
                                      EXPECT_EQ(post.tid(), "t1");
                                      ASSERT_NE(post.postAttachmentDto(), nullptr);
                                      // Each object among the attachmentDtos takes this place in
                                      // turn, so a2 remains after a1, and the text "odd" behind it
                                      // changes nothing.
                                      EXPECT_EQ(post.postAttachmentDto()->pid(), "a2")
                                          << "the last dictionary, whatever follows it";
                                      // The list starts with the raw element from attachmentList
                                      // and then gains one record per object in attachmentDtos:
                                      // "kept", a1 and a2 make three, and "odd" adds none.
                                      ASSERT_EQ(post.attachmentList().size(), 3u);
                                      // Elements are either raw JSON or a record, and std::get
                                      // throws if the other kind is held, so this checks the kind
                                      // along with the value.
                                      EXPECT_EQ(std::get<json>(post.attachmentList()[0]),
                                                json("kept"));
                                      // Index 2 is the second attachment, because the raw element
                                      // occupies index 0.
                                      const auto& second = std::get<std::shared_ptr<AttachmentDto>>(
                                          post.attachmentList()[2]);
                                      EXPECT_EQ(second->pid(), "a2");
                                  })},
        {"comments with their children", ReqType::PostComment,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"},{"pid":"r2"},"odd"]},
             {"pid":"c2","children":{"pid":"r3"}}]})",
         true,
         DataIs::list<PostComment>(
             2,
             [](const auto& comments) {
                 // The three elements as they stand, then a record per object element.
                 const auto& children = comments[0]->children();
                 // Three raw elements plus records for r1 and r2 make five. The text "odd" stays
                 // at index 2 and gets no record, so the records start at index 3.
                 ASSERT_EQ(children.size(), 5u);
                 EXPECT_EQ(std::get<json>(children[2]), json("odd"));
                 EXPECT_EQ(std::get<std::shared_ptr<PostChildComment>>(children[3])->pid(), "r1");
                 EXPECT_EQ(std::get<std::shared_ptr<PostChildComment>>(children[4])->pid(), "r2");
                 // Children given as an object and not as a list are ignored, without rejecting
                 // the comment.
                 EXPECT_TRUE(comments[1]->children().empty());
             })},
        {"new reply gets its children too", ReqType::AddPostCommentReply,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"}]}]})", true,
         DataIs::list<PostComment>(1,
                                   [](const auto& c) { EXPECT_EQ(c[0]->children().size(), 2u); })},
        {"reply list leaves children as they stand", ReqType::PostCommentReply,
         R"({"success":1,"items":[{"pid":"c1","children":[{"pid":"r1"}]}]})", true,
         DataIs::list<PostComment>(1,
                                   [](const auto& c) { EXPECT_EQ(c[0]->children().size(), 1u); })},
        {"donations with their orders", ReqType::MyOrderList,
         R"({"success":1,"items":[{"total":{"totalCount":3,"totalFee":12.5},"donates":[{"donorId":"d1"},2]},
             {"total":"none","donates":{"donorId":"d9"}}]})",
         true,
         DataIs::list<MyPayList>(2,
                                 [](const auto& lists) {
                                     // Both totals are numbers in the reply, inside a nested
                                     // "total" object, and are kept as text: 3 becomes "3" and
                                     // 12.5 becomes "12.5".
                                     EXPECT_EQ(lists[0]->totalCount(), "3");
                                     EXPECT_EQ(lists[0]->totalFee(), "12.5");
                                     // The number 2 among the donates also becomes an order, so
                                     // the list has two entries, and the assertion guards the
                                     // index used next.
                                     ASSERT_EQ(lists[0]->donates().size(), 2u) << "every element";
                                     EXPECT_EQ(lists[0]->donates()[0]->donorId(), "d1");
                                     // Here "total" is the text "none" and not an object, so there
                                     // is nothing to read the count from and the field stays
                                     // empty.
                                     EXPECT_EQ(lists[1]->totalCount(), "") << "never (null)";
                                     // A single order given as an object is not wrapped into a
                                     // list; the result is simply no orders.
                                     EXPECT_TRUE(lists[1]->donates().empty());
                                 })},
    });
}

} // namespace
