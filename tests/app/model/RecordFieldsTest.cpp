// Records read their fields by the record rule; these cases cover the keys that differ from the
// field names, the fields with other defaults, and the fields the screens rely on.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "app/model/AddressBook.h"
#include "app/model/Advert.h"
#include "app/model/AlumnusDetial.h"
#include "app/model/AlumuiUserInfo.h"
#include "app/model/Area.h"
#include "app/model/AttachmentDto.h"
#include "app/model/Balance.h"
#include "app/model/Building.h"
#include "app/model/Campus.h"
#include "app/model/ClassTable.h"
#include "app/model/Club.h"
#include "app/model/GroupMember.h"
#include "app/model/MyClub.h"
#include "app/model/PayOrder.h"
#include "app/model/Post.h"
#include "app/model/PostChildComment.h"
#include "app/model/Share.h"
#include "app/model/busTime.h"

namespace {

// Pairs a getter with the text it should return. Only getters that return a const std::string&
// fit, so a numeric one such as Building's buildingId has to be checked separately.
template <class Record> struct Expected {
    const std::string& (Record::*get)() const;
    const char* value;
};

// Builds the record from the reply text and checks each field.
template <class Record>
void expectFields(const char* reply, std::initializer_list<Expected<Record>> fields) {
    // The record is built once and all getters read that same object. Callers have to name Record
    // explicitly, since it cannot be deduced from nested braces.
    const Record record(nlohmann::json::parse(reply));
    int index = 0;
    for (const auto& field : fields)
        EXPECT_EQ((record.*field.get)(), field.value) << reply << " field #" << index++;
}

TEST(RecordFields, KeysThatDifferFromTheFieldName) {
    // The reply carries both "description" and "ddescription" with different values, so reading
    // the key that matches the field name would give "x" and fail.
    expectFields<Club>(R"({"description": "简介", "ddescription": "x", "name": "篮球社"})",
                       {{&Club::ddescription, "简介"}, {&Club::name, "篮球社"}});
    // The opposite of Club: here ddescription does read the key of its own name, and "description"
    // is the decoy. The keys "userid" and "userId" differ only in case and fill two separate
    // fields, so neither may be folded into the other.
    expectFields<AttachmentDto>(R"({"description": "x", "ddescription": "图", "userid": 3,
                                    "userId": "echo"})",
                                {{&AttachmentDto::ddescription, "图"},
                                 {&AttachmentDto::userid, "3"},
                                 {&AttachmentDto::userId, "echo"}});
    // The key "id" fills cid here and bid in Balance below; a number arrives as its text, 5 as
    // "5".
    expectFields<Campus>(R"({"id": 5, "groupName": "书法社"})",
                         {{&Campus::cid, "5"}, {&Campus::groupName, "书法社"}});
    expectFields<Balance>(R"({"id": 12, "balance": 10.5})",
                          {{&Balance::bid, "12"}, {&Balance::balance, "10.5"}});
    // The key is the four-letter text "null", an ordinary key with a value of its own, not a JSON
    // null. The same record mixes key styles, notify_id beside outTradeNo, and each must be
    // matched exactly.
    expectFields<PayOrder>(
        R"({"null": "n", "notify_id": 7, "outTradeNo": "T1"})",
        {{&PayOrder::null, "n"}, {&PayOrder::notify_id, "7"}, {&PayOrder::outTradeNo, "T1"}});
}

TEST(RecordFields, DefaultsOtherThanTheEmptyText) {
    // Campus: "0" for userId and foundDate; the id takes the text of any value but null.
    expectFields<Campus>(R"({})", {{&Campus::cid, ""},
                                   {&Campus::userId, "0"},
                                   {&Campus::foundDate, "0"},
                                   {&Campus::remark, ""}});
    // Present but unusable values end like missing ones: the null id gives the empty text, and the
    // list under userId and the null foundDate both give "0".
    expectFields<Campus>(R"({"id": null, "userId": [1], "foundDate": null})",
                         {{&Campus::cid, ""}, {&Campus::userId, "0"}, {&Campus::foundDate, "0"}});
    // A usable value wins over the default, whether it comes as the number 8 or the text "2001".
    // The id takes true as "1".
    expectFields<Campus>(
        R"({"id": true, "userId": 8, "foundDate": "2001"})",
        {{&Campus::cid, "1"}, {&Campus::userId, "8"}, {&Campus::foundDate, "2001"}});
    // The id keeps even an object, as its compact JSON text, where userId would have given its
    // default "0".
    expectFields<Campus>(R"({"id": {"a": [1]}})", {{&Campus::cid, R"({"a":[1]})"}});
    // Balance: "0" for a missing synctime; bid like Campus's cid.
    expectFields<Balance>(R"({})", {{&Balance::synctime, "0"}, {&Balance::bid, ""}});
    // The number is larger than 32 bits can hold and must come out digit for digit, with no
    // exponent.
    expectFields<Balance>(R"({"synctime": 1400000000000, "id": "b7"})",
                          {{&Balance::synctime, "1400000000000"}, {&Balance::bid, "b7"}});
}

TEST(RecordFields, FieldsTheScreensRelyOn) {
    // The event type is sent as a number but read as text, so code that compares it has to use "1"
    // and not 1.
    expectFields<Advert>(R"({"name": "校庆", "eventType": 1, "adImage": "/ad/1.png",
                             "redirectorUrl": "http://x/y"})",
                         {{&Advert::name, "校庆"},
                          {&Advert::eventType, "1"},
                          {&Advert::adImage, "/ad/1.png"},
                          {&Advert::redirectorUrl, "http://x/y"}});
    expectFields<Share>(R"({"prcodePath": "/qr.png", "shareContent": "下载i岚医"})",
                        {{&Share::prcodePath, "/qr.png"}, {&Share::shareContent, "下载i岚医"}});
    // A number 0 is a value like any other: areaParentId becomes "0" and not the empty text a
    // missing key would give.
    expectFields<Area>(
        R"({"areaId": 110000, "areaName": "北京", "areaParentId": 0})",
        {{&Area::areaId, "110000"}, {&Area::areaName, "北京"}, {&Area::areaParentId, "0"}});
    // The phone number is sent as a JSON number too large for 32 bits, and all eleven digits must
    // survive the change to text.
    expectFields<AddressBook>(R"({"xm": "李四", "yddh": 13800000000, "dzyj": "a@b.cn"})",
                              {{&AddressBook::xm, "李四"},
                               {&AddressBook::yddh, "13800000000"},
                               {&AddressBook::dzyj, "a@b.cn"}});
    // attendClassNode and attendNode are separate keys with separate texts, "1,2" and "1-2节";
    // neither is derived from the other.
    expectFields<ClassTable>(R"({"week": 3, "attendClassNode": "1,2", "attendNode": "1-2节",
                                 "courseName": "解剖学"})",
                             {{&ClassTable::week, "3"},
                              {&ClassTable::attendClassNode, "1,2"},
                              {&ClassTable::attendNode, "1-2节"},
                              {&ClassTable::courseName, "解剖学"}});
    expectFields<busTime>(R"({"destination": "云杉校区", "startTime": "07:30", "carCount": 2})",
                          {{&busTime::destination, "云杉校区"},
                           {&busTime::startTime, "07:30"},
                           {&busTime::carCount, "2"}});
    expectFields<AlumnusDetial>(R"({"alumniId": 4, "alumniName": "北京校友会", "personNum": 120})",
                                {{&AlumnusDetial::alumniId, "4"},
                                 {&AlumnusDetial::alumniName, "北京校友会"},
                                 {&AlumnusDetial::personNum, "120"}});
    expectFields<AlumuiUserInfo>(R"({"userId": 9, "facultyName": "临床医学", "areaName": "岚川"})",
                                 {{&AlumuiUserInfo::userId, "9"},
                                  {&AlumuiUserInfo::facultyName, "临床医学"},
                                  {&AlumuiUserInfo::areaName, "岚川"}});
    // A fraction is kept as sent, 50.5 as "50.5", while the whole number in gmtCreate gets neither
    // a decimal point nor an exponent.
    expectFields<PayOrder>(R"({"tradeStatus": 1, "totalFee": 50.5, "gmtCreate": 1400000000000})",
                           {{&PayOrder::tradeStatus, "1"},
                            {&PayOrder::totalFee, "50.5"},
                            {&PayOrder::gmtCreate, "1400000000000"}});
}

TEST(RecordFields, ForumRecordsCarryTheEchoedRequestFields) {
    // One reply serves three record types. Each picks out the keys it has fields for and ignores
    // the others, so a longer reply does no harm. The page index 0 must arrive as "0", not as an
    // empty text.
    const char* reply = R"({"userId": 1, "depId": 2, "userName": "u", "deviceId": "d",
                            "searchStr": "s", "pageIndex": 0, "pageSize": 15})";
    expectFields<Post>(reply, {{&Post::userId, "1"},
                               {&Post::depId, "2"},
                               {&Post::userName, "u"},
                               {&Post::deviceId, "d"},
                               {&Post::searchStr, "s"},
                               {&Post::pageIndex, "0"},
                               {&Post::pageSize, "15"}});
    expectFields<PostChildComment>(reply, {{&PostChildComment::pageSize, "15"}});
    expectFields<MyClub>(reply, {{&MyClub::userId, "1"}, {&MyClub::userName, "u"}});
    // attachmentDtos is a text field, and a list has no plain text form, so the getter gives ""
    // even though the reply holds one attachment. An empty result therefore does not mean that the
    // list was empty.
    expectFields<Post>(R"({"replies": 7, "isTop": 1, "attachmentDtos": [{"aid": 1}]})",
                       {{&Post::replies, "7"}, {&Post::isTop, "1"}, {&Post::attachmentDtos, ""}});
}

TEST(RecordFields, BuildingIdIsANumber) {
    // Unlike the text fields, this one converts nothing but numbers: 31.9 is cut to 31, while the
    // text "31", null and a missing key all give 0. A caller cannot tell these apart from a real
    // 0.
    const std::pair<const char*, long long> cases[] = {{R"({"buildingId": 31})", 31},
                                                       {R"({"buildingId": 31.9})", 31},
                                                       {R"({"buildingId": "31"})", 0},
                                                       {R"({"buildingId": null})", 0},
                                                       {R"({})", 0}};
    for (const auto& [reply, id] : cases)
        EXPECT_EQ(Building(nlohmann::json::parse(reply)).buildingId(), id) << reply;
    // Only buildingId is numeric; schoolId in the same record is still text, so 1 is read as "1".
    expectFields<Building>(R"({"buildingName": "一号楼", "schoolId": 1})",
                           {{&Building::buildingName, "一号楼"}, {&Building::schoolId, "1"}});
}

TEST(RecordFields, GroupMemberOfAChatGroup) {
    // The two ids come in different kinds, depId as a number and userId as text, and both are read
    // as text, so they can be compared with other ids without regard to how the service sent them.
    // The null activeStatus gives an empty text.
    expectFields<GroupMember>(R"({"depId": 1057, "userId": "10002", "briskUserName": "zhoumy",
                                  "head": "/upload/head/10002.png", "roleId": 2,
                                  "activeStatus": null})",
                              {{&GroupMember::depId, "1057"},
                               {&GroupMember::userId, "10002"},
                               {&GroupMember::briskUserName, "zhoumy"},
                               {&GroupMember::head, "/upload/head/10002.png"},
                               {&GroupMember::roleId, "2"},
                               {&GroupMember::activeStatus, ""}});
}

} // namespace
