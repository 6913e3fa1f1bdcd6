/*
 * Feeds literal server replies to the JSON layer and checks the records or rows that come out. Two
 * routes are covered: the generic mapping, which fills a typed record by property name, and the
 * row parsers, which put chosen values into numbered slots of an item. On both routes a reply that
 * is broken or of the wrong shape must end in an empty list, so callers can loop over the result
 * without checking the reply first. No fixture is used; each test builds its own input.
 */
#include <gtest/gtest.h>

#include "Oscava/records/BasicInfoModel.h"
#include "Oscava/net/CardJson.h"
#include "Oscava/records/EaccInfoModel.h"
#include "Oscava/records/GetsJSONValues.h"
#include "Oscava/records/NFixCardModel.h"

using nlohmann::json;
using namespace oscava;

// Success is judged by the text of the value, compared whole. The boolean true counts as "1",
// while the string "true" keeps its own text and fails; 1.5 is not cut down to 1 and "01" is not
// read as a number. A reply that is an array or no JSON at all counts as a failure.
TEST(CardJsonTest, EnvelopeSuccessOnlyWhenTextFormIsOne) {
    struct Case {
        const char* reply;
        bool success;
    };
    const Case cases[] = {
        {R"({"success":1})", true},     {R"({"success":"1"})", true},
        {R"({"success":true})", true},  {R"({"success":"true"})", false},
        {R"({"success":2})", false},    {R"({"success":"01"})", false},
        {R"({"success":0})", false},    {R"({"success":false})", false},
        {R"({"success":null})", false}, {R"({"msg":"x"})", false},
        {R"({"success":1.5})", false},  {R"([1])", false},
        {"<html>error</html>", false},  {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardJson::isSuccess(CardJson::parse(c.reply)), c.success) << c.reply;
}

// The mapping takes the object under "msg" and keeps the JSON kind of each value: sno stays a
// number and deptname stays an object. Null and missing both end as an empty string, so a record
// cannot tell them apart.
TEST(CardRecordsTest, RecordsFilledByOwnPropertyNamesKeepingKinds) {
    auto records = GetsJSONValues::tranHttpDataToModel<BasicInfoModel>(R"({
        "success": 1,
        "msg": {"name": "王小明", "sno": 2013001, "cardbalance": 12345, "state": "0",
                "frozen": null, "deptname": {"id": 3}, "unknown": "x", "success": "9"}
    })",
                                                                       "msg");
    // Ends the test on a wrong count, because the next line indexes the vector.
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_EQ(r.name(), "王小明");
    EXPECT_EQ(r.sno(), 2013001);
    // Code that needs a string must go through text(), since the property itself compares equal to
    // the number and not to its digits.
    EXPECT_EQ(CardJson::text(r.sno()), "2013001");
    EXPECT_EQ(r.cardbalance(), 12345);
    EXPECT_EQ(r.state(), "0");
    EXPECT_EQ(r.frozen(), ""); // null
    EXPECT_EQ(r.bankno(), ""); // missing
    EXPECT_EQ(r.deptname(), json({{"id", 3}}));
    // The envelope's own names belong to the base record, which the mapping leaves alone.
    EXPECT_EQ(r.success(), "");
    // The vectors compare element by element, so the order of the properties is checked as well as
    // their exact spelling and case.
    EXPECT_EQ(ClassUtils::getClassProperties<NFixCardModel>(),
              (std::vector<std::string>{"FromCardID", "FromName", "ToIDNo", "ToName", "DATETIME",
                                        "Tel", "Email", "Addr", "Sno"}));
}

// Without a key the records come from the array under "obj". In the second case six elements give
// two records, as only the objects count, and the numeric account 7 reads as "7". A lone object
// under "obj" is not treated as a list of one, and a top-level array is not taken for the list.
TEST(CardRecordsTest, ObjArrayGivesOneRecordPerObjectElement) {
    struct Case {
        const char* reply;
        std::vector<std::string> accounts;
    };
    const Case cases[] = {
        {R"({"success":1,"obj":[{"account":"A1"},{"account":"A2","accamt":5}]})", {"A1", "A2"}},
        {R"({"success":1,"obj":[{"account":"A1"},"text",3,null,[],{"account":7}]})", {"A1", "7"}},
        {R"({"success":1,"obj":[]})", {}},
        {R"({"success":1,"obj":null})", {}},
        {R"({"success":1})", {}},
        {R"({"success":1,"obj":{"account":"A1"}})", {}},
        {R"({"success":1,"obj":"A1"})", {}},
        {R"([{"account":"A1"}])", {}},
        {"not json at all", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> accounts;
        for (const auto& r : GetsJSONValues::tranHttpDataToModel<EaccInfoModel>(c.reply))
            accounts.push_back(CardJson::text(r.account()));
        EXPECT_EQ(accounts, c.accounts) << c.reply;
    }
}

// With a key the value there must be an object, which gives exactly one record; text, null or a
// missing key give none. An empty key stands for the whole reply, which then needs no envelope
// around it.
TEST(CardRecordsTest, RecordUnderKeyOnlyFromAnObject) {
    struct Case {
        const char* reply;
        const char* key;
        std::size_t count;
    };
    const Case cases[] = {
        {R"({"success":1,"msg":{"name":"a"}})", "msg", 1},
        {R"({"success":1,"msg":null})", "msg", 0},
        {R"({"success":0,"msg":"卡号不存在"})", "msg", 0},
        {R"({"success":1})", "msg", 0},
        {R"({"name":"whole"})", "", 1},
        {R"(["name"])", "", 0},
        {"{broken", "msg", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetsJSONValues::tranHttpDataToModel<BasicInfoModel>(c.reply, c.key).size(),
                  c.count)
            << c.reply;
    }
    // The count alone would not show that the fields were read from the top level, so the name is
    // checked too.
    auto whole = GetsJSONValues::tranHttpDataToModel<BasicInfoModel>(R"({"name":"whole"})", "");
    EXPECT_EQ(whole.at(0).name(), "whole");
}

TEST(CardRecordsTest, RowParsersSetNamedValuesAndLeaveMissingOnesUnset) {
    auto rows = GetsJSONValues::getsAweekAndHistoryData(R"({"success":1,"obj":[
        {"AccAmt": 100, "TranName": "消费", "MercName": null},
        {"TranAmt": "-250"}]})");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].obj(), json(100));
    EXPECT_EQ(rows[0].obj14(), json("消费"));
    // A slot has three states here: a value, a JSON null, or nothing. MercName was sent as null
    // and so holds a value, whereas TranAmt was not sent and has none.
    EXPECT_EQ(rows[0].obj10(), json(nullptr)); // null kept as it came
    EXPECT_FALSE(rows[0].obj13().has_value()); // missing stays unset
    EXPECT_EQ(rows[1].obj13(), json("-250"));

    // The separator is taken from SplitChar inside the Spliter object; a plain string under
    // Spliter leaves the slot unset.
    auto netFees = GetsJSONValues::getsNetFeeTypeData(
        R"({"obj":[{"Code":"N1","Spliter":{"SplitChar":"@"}},{"Code":"N2","Spliter":"@"}]})");
    ASSERT_EQ(netFees.size(), 2u);
    EXPECT_EQ(netFees[0].obj6(), json("@"));
    EXPECT_FALSE(netFees[1].obj6().has_value());

    // Unlike the history rows above, a null DepartmentName turns into empty text here. Slot 13
    // reads "0" although the reply has no value for it.
    auto contents =
        GetsJSONValues::getsContentsData(R"({"obj":[{"DepartmentName":null,"Title":"停水通知"}]})");
    ASSERT_EQ(contents.size(), 1u);
    EXPECT_EQ(contents[0].obj3(), json(""));
    EXPECT_EQ(contents[0].obj10(), json("停水通知"));
    EXPECT_EQ(contents[0].obj13(), json("0"));

    // The list of receivers is kept whole as one JSON array, not split into rows.
    auto received = GetsJSONValues::getsReceiveListData(R"({"obj":[{"Receivers":[1,2]}]})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].dict(), json({1, 2}));
    EXPECT_EQ(received[0].obj11(), json("0"));
}

// Slot numbers do not follow the names in the reply: "msg" lands in obj, "obj" in obj1 and
// "success" in obj2, still as a boolean.
TEST(CardRecordsTest, EnvelopeAndObjectParsersGiveOneItem) {
    auto login = GetsJSONValues::getsLoginData(R"({"success":true,"msg":"ok","obj":3})");
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].obj(), json("ok"));
    EXPECT_EQ(login[0].obj1(), json(3));
    EXPECT_EQ(login[0].obj2(), json(true));

    // Both replies share one body and differ only in the success value, so the envelope alone
    // decides between one item and none.
    const char* info = R"({"success":%s,"msg":{"cardno":"C1","deptname":"药学院"}})";
    char ok[128], failed[128];
    std::snprintf(ok, sizeof ok, info, "1");
    std::snprintf(failed, sizeof failed, info, "0");
    ASSERT_EQ(GetsJSONValues::getsInfoData(ok).size(), 1u);
    EXPECT_EQ(GetsJSONValues::getsInfoData(ok)[0].obj12(), json("药学院"));
    EXPECT_TRUE(GetsJSONValues::getsInfoData(failed).empty());

    // One ID fills two slots, 4 and 9. The key "Vesion" must keep this spelling, because slot 13
    // is filled from it.
    auto upgrade = GetsJSONValues::getsLatestUpgradeData(R"({"obj":{"ID":"U1","Vesion":"2.0"}})");
    ASSERT_EQ(upgrade.size(), 1u);
    EXPECT_EQ(upgrade[0].obj4(), json("U1"));
    EXPECT_EQ(upgrade[0].obj9(), json("U1"));
    EXPECT_EQ(upgrade[0].obj13(), json("2.0"));

    // at() throws on an empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(GetsJSONValues::getsAppIdData(R"({"results":[{"version":"1.2"}]})").at(0).obj(),
              json("1.2"));
    EXPECT_TRUE(GetsJSONValues::getsAppIdData(R"({"results":[]})").empty());
    EXPECT_TRUE(GetsJSONValues::getsHisTotalData(R"({"obj":""})").empty());
    EXPECT_TRUE(GetsJSONValues::TransferInfoData("null").empty());
}

// A reply nested far beyond any record gives no records and no crash, whichever mapping reads it.
TEST(CardRecordsTest, DeeplyNestedRepliesGiveNoRecords) {
    // The brackets balance, so the replies are well-formed JSON and only their depth can be the
    // reason to reject them. Handling 200000 levels by recursion could exhaust the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The deep value sits in a different place each time: directly under "obj", inside a row of
    // the list, and inside the "msg" object.
    const std::string replies[] = {
        R"({"success":1,"msg":"ok","obj":)" + deep + "}",
        R"({"success":1,"obj":[{"AccAmt":)" + deep + "}]}",
        R"({"success":1,"msg":{"name":)" + deep + "}}",
    };
    for (const auto& reply : replies) {
        // Only the start of the reply goes into the trace, as the whole is about 400000 characters
        // long.
        SCOPED_TRACE(reply.substr(0, 40));
        EXPECT_TRUE(GetsJSONValues::getsLoginData(reply).empty());
        EXPECT_TRUE(GetsJSONValues::getsAweekAndHistoryData(reply).empty());
        EXPECT_TRUE(GetsJSONValues::tranHttpDataToModel<BasicInfoModel>(reply, "msg").empty());
        // The whole reply becomes null, not just the deep value, so the shallow "msg" of the first
        // reply is lost with it.
        EXPECT_EQ(CardJson::parse(reply), json(nullptr));
    }
}
