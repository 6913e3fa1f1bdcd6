/*
 * Turns the JSON text of a reply into model records on the request's header and says whether the
 * reply counts as a success. ReplyParser::filter wraps parse, which logs the reply, sets code and
 * message, checks "success" and then looks up the request type in a table of shapes. A shape reads
 * "items" and can leave a list, a single record, a text or raw JSON in the header. After a failure
 * the data may be a text where a record was expected, so the result has to be checked first.
 */
#include "app/ReplyParser.h"

#include "PXLibrary/PXJsonText.h"
#include "PXLibrary/PXRecordRule.h"
#include "app/User.h"
#include "app/model/AddressBook.h"
#include "app/model/Advert.h"
#include "app/model/AlumniFriend.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/model/Alumnus.h"
#include "app/model/AlumnusDetial.h"
#include "app/model/AlumuiUserInfo.h"
#include "app/model/AlumunsGroup.h"
#include "app/model/AlumunsMember.h"
#include "app/model/Area.h"
#include "app/model/AttachmentDto.h"
#include "app/model/Balance.h"
#include "app/model/Building.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinDetail.h"
#include "app/model/BulletinType.h"
#include "app/model/Campas.h"
#include "app/model/Campus.h"
#include "app/model/CardInfo.h"
#include "app/model/ClassTable.h"
#include "app/model/Classmate.h"
#include "app/model/Club.h"
#include "app/model/DepPage.h"
#include "app/model/Duty.h"
#include "app/model/Faculty.h"
#include "app/model/FreeRoom.h"
#include "app/model/Grade.h"
#include "app/model/HeaderPic.h"
#include "app/model/Meeting.h"
#include "app/model/Menu.h"
#include "app/model/MyClub.h"
#include "app/model/MyPayList.h"
#include "app/model/OnDuty.h"
#include "app/model/OneCard.h"
#include "app/model/PatyType.h"
#include "app/model/PayOrder.h"
#include "app/model/Post.h"
#include "app/model/PostChildComment.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/model/Privacy.h"
#include "app/model/Remind.h"
#include "app/model/RoomDetial.h"
#include "app/model/SchoolDay.h"
#include "app/model/SchoolMan.h"
#include "app/model/SchoolYear.h"
#include "app/model/Score.h"
#include "app/model/Share.h"
#include "app/model/SingleWeek.h"
#include "app/model/TeachWeek.h"
#include "app/model/UserInfo.h"
#include "app/model/Video.h"
#include "app/model/busTime.h"

#include "platform/Log.h"
#include "platform/Preferences.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using nlohmann::json;

// These texts are put in the header's data in place of a record, always together with a false
// result.
constexpr const char* kUnreadable = "数据解析错误";
constexpr const char* kNoDetail = "没有详情数据";
constexpr const char* kNothingFound = "没有查询到相关信息！";

// One reply being parsed.
struct Reply {
    // The references and the items pointer refer to objects outside this struct, and root lives
    // only while parse runs, so a Reply must not be kept.
    NetworkHeader& header;
    const json& root;
    const json* items; // nothing when the key is absent

    // Null covers both a missing key and a value of another kind; an empty array is still
    // returned, which lets lenientList accept it.
    const json* itemsList() const { return items && items->is_array() ? items : nullptr; }
    // "items" as a list with at least one element.
    const json* filledList() const {
        const json* list = itemsList();
        return list && !list->empty() ? list : nullptr;
    }
    // A JSON null counts as no message, while an empty string is a message.
    std::optional<std::string> msg() const {
        const json* value = PXRecordRule::value(root, "msg");
        if (!value || value->is_null())
            return std::nullopt;
        return PXRecordRule::text(*value);
    }
};

using Shape = bool (*)(Reply&);

template <class T> using List = std::vector<std::shared_ptr<T>>;

// A list whose nested part needs more than the record's own constructor.
template <class T> using Build = std::shared_ptr<T> (*)(const json&);

// The default builder; a record with nested lists names its own builder in the table instead, as
// in strictList<OneCard, oneCard>.
template <class T> std::shared_ptr<T> plain(const json& element) {
    return std::make_shared<T>(element);
}

// One record per object element of the list.
template <class T, Build<T> build = plain<T>> List<T> objectsOf(const json& list) {
    List<T> records;
    for (const json& element : list) {
        // Other kinds are skipped, so the result can be shorter than the list: an object, a null
        // and a number give one record.
        if (element.is_object())
            records.push_back(build(element));
    }
    return records;
}

// One record per element, whatever its kind.
template <class T> List<T> everyElementOf(const json& list) {
    List<T> records;
    records.reserve(list.size());
    for (const json& element : list)
        records.push_back(std::make_shared<T>(element));
    return records;
}

// From a list every element, from a single object one record, else none.
template <class T> List<T> tolerantRecords(const Reply& reply) {
    if (const json* list = reply.itemsList())
        return everyElementOf<T>(*list);
    if (reply.items && reply.items->is_object())
        return {std::make_shared<T>(*reply.items)};
    return {};
}

// Succeeds whatever "items" holds; when it is missing or a text, the header gets an empty list.
template <class T> bool tolerantList(Reply& reply) {
    reply.header.setDataList(tolerantRecords<T>(reply));
    return true;
}

// Uses the first record and ignores the rest. With none, the data becomes a text, so its type
// differs between success and failure.
template <class T> bool detail(Reply& reply) {
    auto records = tolerantRecords<T>(reply);
    if (records.empty()) {
        reply.header.setData(std::string(kNoDetail));
        return false;
    }
    reply.header.setData(records.front());
    return true;
}

// Fails on a missing or empty list and leaves the data alone. The test is on the raw list, so [1,
// 2] passes and gives an empty list of records.
template <class T, Build<T> build = plain<T>> bool strictList(Reply& reply) {
    const json* list = reply.filledList();
    if (!list)
        return false;
    reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

// An empty array succeeds, but setDataList is then not called, so a delegate must cope with a
// success that has no list.
template <class T, Build<T> build = plain<T>> bool lenientList(Reply& reply) {
    const json* list = reply.itemsList();
    if (!list)
        return false;
    if (!list->empty())
        reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

// Only the first element is looked at: a null followed by an object fails.
template <class T> bool firstRecord(Reply& reply) {
    const json* list = reply.filledList();
    if (!list || !list->front().is_object())
        return false;
    reply.header.setData(std::make_shared<T>(list->front()));
    return true;
}

// Enough for replies without content, because parse has already checked "success" before a shape
// runs.
bool acknowledge(Reply&) {
    return true;
}

// A type with this shape ends as a failure even when "success" was 1, and the data stays
// untouched.
bool failure(Reply&) {
    return false;
}

// Fails only when the key is absent; an empty list or any other value is passed on as it is.
bool raw(Reply& reply) {
    if (!reply.items)
        return false;
    reply.header.setData(*reply.items);
    return true;
}

// With no message the key is removed, so a text from an earlier request cannot be taken for the
// answer to this one.
void storeMessage(const Reply& reply, const char* key) {
    auto& store = platform::Preferences::standard();
    if (const auto msg = reply.msg())
        store.setString(key, *msg);
    else
        store.removeObjectForKey(key);
    store.synchronize();
}

// The key is a template argument so that each instance has the plain Shape signature and fits in
// the table. Without a message the data is reset and the result is still true.
template <const char* key, bool intoData> bool message(Reply& reply) {
    storeMessage(reply, key);
    if constexpr (intoData) {
        if (const auto msg = reply.msg())
            reply.header.setData(*msg);
        else
            reply.header.setData({});
    }
    return true;
}

// parse has logged the reply before this runs, so marking the token here comes too late for that
// line; loggedReply masks it there.
bool cardToken(Reply& reply) {
    if (const auto token = reply.msg(); token && !token->empty())
        platform::Log::markSecret(*token);
    static constexpr char kKey[] = "oneCardToken";
    return message<kKey, false>(reply);
}

// Only hands the message on. Using message here would write to the preferences as well.
bool cardTokenCheck(Reply& reply) {
    if (const auto msg = reply.msg())
        reply.header.setData(*msg);
    else
        reply.header.setData({});
    return true;
}

// Named arrays, because a string literal cannot be a template argument for message.
constexpr char kAuthCodeMsg[] = "authCode_MSG";
constexpr char kFindPwdMsg[] = "FINDPWD_MSG";
constexpr char kResetPwdMsg[] = "RESETPWD_MSG";
constexpr char kFeedbackMsg[] = "FEEDBACK_MSG";
constexpr char kUpdateTelMsg[] = "UPDATE_TEL_MSG";

bool balance(Reply& reply) {
    const json* list = reply.filledList();
    if (!list || !list->front().is_object())
        return false;
    // Stands in for a missing "balance", so that a Balance is still built, from a JSON null.
    static const json kNull;
    const json* inner = PXRecordRule::value(list->front(), "balance");
    reply.header.setData(std::make_shared<Balance>(inner ? *inner : kNull));
    return true;
}

// Differs from strictList when the list has elements but no object: that is a failure with a text.
// A missing or empty list fails without one.
bool addressBook(Reply& reply) {
    const json* list = reply.filledList();
    if (!list)
        return false;
    auto records = objectsOf<AddressBook>(*list);
    if (records.empty()) {
        reply.header.setData(std::string(kNothingFound));
        return false;
    }
    reply.header.setDataList(std::move(records));
    return true;
}

// Nested records.

std::shared_ptr<OneCard> oneCard(const json& element) {
    auto card = std::make_shared<OneCard>(element);
    // The setter is called only for a list with elements; otherwise the card keeps what its
    // constructor gave it.
    if (const json* value = PXRecordRule::list(element, "value"); value && !value->empty())
        card->setValue(everyElementOf<CardInfo>(*value));
    return card;
}

std::shared_ptr<TeachWeek> teachWeek(const json& element) {
    auto week = std::make_shared<TeachWeek>(element);
    // Days that are not objects are dropped, while the card values in oneCard are kept whatever
    // their kind.
    if (const json* days = PXRecordRule::list(element, "dateTeachWeekList"); days && !days->empty())
        week->setDateTeachWeekList(objectsOf<SingleWeek>(*days));
    return week;
}

std::shared_ptr<PostDetial> postDetial(const json& element) {
    auto post = std::make_shared<PostDetial>(element);
    if (const json* dtos = PXRecordRule::list(element, "attachmentDtos"); dtos && !dtos->empty()) {
        for (const json& dto : *dtos) {
            // With the replace handler a text that is not valid UTF-8 is still written; the
            // default handler would throw and make filter report the whole reply as unreadable.
            platform::Log::debug("attachmentD:" +
                                 dto.dump(-1, ' ', false, json::error_handler_t::replace));
            // Called once for each element in order, so the last call passes the last attachment;
            // the full set goes to attachmentList below, objects only.
            post->setPostAttachmentDto(std::make_shared<AttachmentDto>(dto));
        }
        for (auto& attachment : objectsOf<AttachmentDto>(*dtos))
            post->attachmentList().push_back(std::move(attachment));
    }
    return post;
}

// Used for types 155, 156, 163 and 178. Types 164 and 165 use the plain builder, so no children
// are appended to their comments.
std::shared_ptr<PostComment> postComment(const json& element) {
    auto comment = std::make_shared<PostComment>(element);
    if (const json* children = PXRecordRule::list(element, "children"))
        for (auto& child : objectsOf<PostChildComment>(*children))
            comment->children().push_back(std::move(child));
    return comment;
}

// The record has no constructor from JSON in use here, so each field is filled by hand. A missing
// "total" is read as a JSON null for both sums.
std::shared_ptr<MyPayList> myPayList(const json& element) {
    auto payList = std::make_shared<MyPayList>();
    static const json kNull;
    const json* total = PXRecordRule::value(element, "total");
    payList->setTotalCount(PXRecordRule::text(total ? *total : kNull, "totalCount"));
    payList->setTotalFee(PXRecordRule::text(total ? *total : kNull, "totalFee"));
    if (const json* donates = PXRecordRule::list(element, "donates"))
        payList->setDonates(everyElementOf<PayOrder>(*donates));
    return payList;
}

// Every element, whatever its kind, becomes a section.
bool contactSections(Reply& reply) {
    const json* list = reply.itemsList();
    if (!list)
        return false;
    // An empty list is a success without a data list, as in lenientList.
    if (list->empty())
        return true;
    List<AlumniTouchInfo> sections;
    for (const json& element : *list) {
        auto section = std::make_shared<AlumniTouchInfo>(element);
        if (const json* contacts = PXRecordRule::list(element, "list");
            contacts && !contacts->empty())
            section->setList(everyElementOf<AlumniFriend>(*contacts));
        sections.push_back(std::move(section));
    }
    reply.header.setDataList(std::move(sections));
    return true;
}

// Built on the first call and shared from then on. A new request type needs an entry here, or
// parse reports its replies as failures even when the service says success. The number is the only
// link to the operations of CVNetworkManager, so both sides have to be changed together.
const std::unordered_map<std::uint32_t, Shape>& shapes() {
    static const std::unordered_map<std::uint32_t, Shape> table{
        {100, tolerantList<Menu>},
        {101, tolerantList<BulletinType>},
        {102, tolerantList<Bulletin>},
        {103, detail<BulletinDetail>},
        {104, tolerantList<DepPage>},
        {105, firstRecord<User>},
        {106, acknowledge},
        {107, failure},
        {108, strictList<Building>},
        {109, strictList<Campus>},
        {110, balance},
        {111, message<kAuthCodeMsg, false>},
        {112, addressBook},
        {113, message<kFindPwdMsg, true>},
        {114, message<kResetPwdMsg, true>},
        {115, message<kFeedbackMsg, true>},
        {116, message<kUpdateTelMsg, true>},
        {117, lenientList<Meeting>},
        {118, strictList<Meeting>},
        {119, lenientList<Meeting>},
        {120, strictList<OneCard, oneCard>},
        {121, strictList<Campas>},
        {122, strictList<Campas>},
        {123, strictList<busTime>},
        {124, firstRecord<User>},
        {125, firstRecord<UserInfo>},
        {126, acknowledge},
        {127, strictList<Faculty>},
        {128, strictList<Grade>},
        {129, acknowledge},
        {130, strictList<Area>},
        {131, strictList<Area>},
        {132, tolerantList<Bulletin>},
        {133, tolerantList<Bulletin>},
        {134, strictList<Duty>},
        {135, strictList<FreeRoom>},
        {136, strictList<RoomDetial>},
        {137, strictList<SchoolYear>},
        {138, strictList<Score>},
        {139, strictList<Remind>},
        {140, acknowledge},
        {141, strictList<Privacy>},
        {142, acknowledge},
        {143, lenientList<SchoolDay>},
        {144, lenientList<SchoolDay>},
        {145, lenientList<TeachWeek, teachWeek>},
        {146, lenientList<ClassTable>},
        {147, lenientList<Share>},
        {148, lenientList<Club>},
        {149, lenientList<MyClub>},
        {150, lenientList<Club>},
        {151, acknowledge},
        {152, lenientList<Post>},
        {153, lenientList<Post>},
        {154, lenientList<PostDetial, postDetial>},
        {155, lenientList<PostComment, postComment>},
        {156, lenientList<PostComment, postComment>},
        {157, acknowledge},
        {158, cardToken},
        {159, cardTokenCheck},
        {160, contactSections},
        {161, lenientList<HeaderPic>},
        {162, acknowledge},
        {163, lenientList<PostComment, postComment>},
        {164, lenientList<PostComment>},
        {165, lenientList<PostComment>},
        {166, lenientList<Classmate>},
        {167, lenientList<SchoolMan>},
        {168, lenientList<AlumuiUserInfo>},
        {169, acknowledge},
        {170, lenientList<Alumnus>},
        {171, acknowledge},
        {172, lenientList<AlumnusDetial>},
        {173, lenientList<AlumunsMember>},
        {174, lenientList<AlumunsGroup>},
        {175, lenientList<SchoolMan>},
        {176, acknowledge},
        {177, acknowledge},
        {178, lenientList<PostComment, postComment>},
        {179, lenientList<Video>},
        {180, lenientList<OnDuty>},
        {181, lenientList<Advert>},
        {182, raw},
        {183, lenientList<PatyType>},
        {184, raw},
        {185, lenientList<PayOrder>},
        {186, lenientList<MyPayList, myPayList>},
        {187, acknowledge},
    };
    return table;
}

// Whether the integer value of "success" is 1: a number cut toward zero, the leading integer
// of a text, true as 1.
bool succeeded(const json& root) {
    const json* value = PXRecordRule::value(root, "success");
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() == 1;
    if (value->is_number_integer())
        return value->get<std::int64_t>() == 1;
    if (value->is_number_float()) {
        const double number = value->get<double>();
        // The range does the cut toward zero: 1.9 counts as 1, while 0.99 and 2.0 do not.
        return number >= 1 && number < 2;
    }
    if (!value->is_string())
        return false;
    // Read by hand, so no text can overflow or throw. In " +01 ok" the space, the plus and the
    // zero are skipped, then the 1 is followed by a space, so it passes. "10" fails because a
    // digit follows the 1, and "-1" fails at the minus sign.
    const std::string& text = value->get_ref<const std::string&>();
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i < text.size() && text[i] == '1' &&
           (i + 1 == text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 1])));
}

// The reply text for the log: the card sign-in's token masked, and a long reply shortened to its
// envelope with the number of items.
std::string loggedReply(const NetworkHeader& header, const std::string& text, const json& root) {
    // Counted in bytes; a reply of exactly 4096 is still logged whole.
    constexpr std::size_t kLongReply = 4096;
    // For the card sign-in the message is the token, so even a short reply is rebuilt instead of
    // being logged as it came.
    const bool maskToken = header.reqType() == 158 && root.is_object() && root.contains("msg");
    if (text.size() <= kLongReply && !maskToken)
        return text;
    // A long reply that did not parse to an object has no envelope to keep, so only its size is
    // logged.
    if (!root.is_object())
        return "<" + std::to_string(text.size()) + " bytes, not a JSON object>";
    json shown = json::object();
    for (const auto& [key, value] : root.items()) {
        // A 5000 byte reply with 30 elements shows "<30 items>"; an "items" that is not an array
        // counts as 1. A short masked reply keeps its items.
        if (key == "items" && text.size() > kLongReply)
            shown[key] = "<" + std::to_string(value.is_array() ? value.size() : 1) + " items>";
        else
            shown[key] = value;
    }
    if (maskToken)
        shown["msg"] = "***";
    return shown.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The order matters: code and message are set before "success" is tested, so a delegate can read
// them after a refusal too.
bool parse(NetworkHeader& header) {
    // Replies of these two types are accepted unread, so their data stays as it arrived.
    if (header.reqType() == 0 || header.reqType() == 1)
        return true;
    const std::string* textPtr = header.dataText();
    // A copy, so the text used below does not depend on the header, whose data is replaced later
    // on. No text is treated as an empty one.
    const std::string text = textPtr ? *textPtr : std::string();
    const json root = PXJsonText::parse(text);
    // Logged before the first check, so replies that cannot be read appear in the log as well.
    platform::Log::debug("请求返回的信息：" + header.reqName() + ":" +
                         loggedReply(header, text, root));
    if (!root.is_object()) {
        header.setData(std::string(kUnreadable));
        return false;
    }

    const json* code = PXRecordRule::value(root, "code");
    header.setCode(code ? PXRecordRule::text(*code) : std::string());
    // Only a code sent as a JSON string is looked up. A number gets an empty message, even if its
    // digits match an entry; so does a string the table does not know.
    header.setMsg(
        code && code->is_string()
            ? ReplyParser::messageForCode(code->get_ref<const std::string&>()).value_or("")
            : std::string());

    Reply reply{header, root, PXRecordRule::value(root, "items")};
    // A refusal never reaches a shape. Its message from the service becomes the data, or the data
    // is reset when there is none.
    if (!succeeded(root)) {
        if (const auto msg = reply.msg())
            header.setData(*msg);
        else
            header.setData({});
        return false;
    }
    const auto& table = shapes();
    const auto shape = table.find(header.reqType());
    // A type without an entry gives false and leaves the data untouched.
    return shape != table.end() && shape->second(reply);
}

} // namespace

// Codes are compared as text, so leading zeros count: "0001" has a message and "1" has none.
std::optional<std::string> ReplyParser::messageForCode(const std::string& code) {
    static const std::map<std::string, std::string> table{
        {"-1003", "该用户已注册"},
        {"0001", "注册失败"},
        {"0003", "已存在同名的班级"},
        {"-1001", "登录异常"},
        {"-10011", "用户名不存在"},
        {"-10012", "密码错误"},
        {"010620", "申请加入成功"},
        {"010601", "加入班级异常"},
        {"010604", "等待审核"},
        {"010605", "已加入该班级"},
        {"010606", "成功加入并成为管理员"},
        {"140220", "申请成功"},
        {"140200", "申请失败"},
        {"140201", "申请失败"},
        {"140204", "等待审核"},
        {"140205", "您已经在这个校友会里了"},
        {"080205", "对方已经在你的好友列表里了"},
        {"080206", "您不能添加自己为好友"},
        {"080201", "发送失败"},
    };
    const auto it = table.find(code);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

// The boundary that keeps a std::exception from a record or from the JSON library away from the
// caller. Code and message may already be set when that happens; the data is replaced by the text
// for unreadable replies.
bool ReplyParser::filter(NetworkHeader& header) {
    try {
        return parse(header);
    } catch (const std::exception& error) {
        // Nothing above should throw; a reply that still does counts as unreadable.
        platform::Log::debug(std::string("reply parser: ") + error.what());
        header.setData(std::string(kUnreadable));
        return false;
    }
}
