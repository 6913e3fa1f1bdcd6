#include "app/ReplyParser.h"

#include "PXLibrary/PXRecordRule.h"
#include "app/User.h"
#include "app/model/AlumniFriend.h"
#include "app/model/AlumniTouchInfo.h"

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

constexpr const char* kUnreadable = "数据解析错误";
constexpr const char* kNoDetail = "没有详情数据";
constexpr const char* kNothingFound = "没有查询到相关信息！";

// One reply being parsed.
struct Reply {
    NetworkHeader& header;
    const json& root;
    const json* items; // nothing when the key is absent

    const json* itemsList() const { return items && items->is_array() ? items : nullptr; }
    // "items" as a list with at least one element.
    const json* filledList() const {
        const json* list = itemsList();
        return list && !list->empty() ? list : nullptr;
    }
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

template <class T> std::shared_ptr<T> plain(const json& element) {
    return std::make_shared<T>(element);
}

// One record per object element of the list.
template <class T, Build<T> build = plain<T>> List<T> objectsOf(const json& list) {
    List<T> records;
    for (const json& element : list) {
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

template <class T> bool tolerantList(Reply& reply) {
    reply.header.setDataList(tolerantRecords<T>(reply));
    return true;
}

template <class T> bool detail(Reply& reply) {
    auto records = tolerantRecords<T>(reply);
    if (records.empty()) {
        reply.header.setData(std::string(kNoDetail));
        return false;
    }
    reply.header.setData(records.front());
    return true;
}

template <class T, Build<T> build = plain<T>> bool strictList(Reply& reply) {
    const json* list = reply.filledList();
    if (!list)
        return false;
    reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

template <class T, Build<T> build = plain<T>> bool lenientList(Reply& reply) {
    const json* list = reply.itemsList();
    if (!list)
        return false;
    if (!list->empty())
        reply.header.setDataList(objectsOf<T, build>(*list));
    return true;
}

template <class T> bool firstRecord(Reply& reply) {
    const json* list = reply.filledList();
    if (!list || !list->front().is_object())
        return false;
    reply.header.setData(std::make_shared<T>(list->front()));
    return true;
}

bool acknowledge(Reply&) {
    return true;
}

bool failure(Reply&) {
    return false;
}

bool raw(Reply& reply) {
    if (!reply.items)
        return false;
    reply.header.setData(*reply.items);
    return true;
}

void storeMessage(const Reply& reply, const char* key) {
    auto& store = platform::Preferences::standard();
    if (const auto msg = reply.msg())
        store.setString(key, *msg);
    else
        store.removeObjectForKey(key);
    store.synchronize();
}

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

bool cardToken(Reply& reply) {
    if (const auto token = reply.msg(); token && !token->empty())
        platform::Log::markSecret(*token);
    static constexpr char kKey[] = "oneCardToken";
    return message<kKey, false>(reply);
}

bool cardTokenCheck(Reply& reply) {
    if (const auto msg = reply.msg())
        reply.header.setData(*msg);
    else
        reply.header.setData({});
    return true;
}

constexpr char kAuthCodeMsg[] = "authCode_MSG";
constexpr char kFindPwdMsg[] = "FINDPWD_MSG";
constexpr char kResetPwdMsg[] = "RESETPWD_MSG";
constexpr char kFeedbackMsg[] = "FEEDBACK_MSG";
constexpr char kUpdateTelMsg[] = "UPDATE_TEL_MSG";

// Nested records.

// Every element, whatever its kind, becomes a section.
bool contactSections(Reply& reply) {
    const json* list = reply.itemsList();
    if (!list)
        return false;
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

const std::unordered_map<std::uint32_t, Shape>& shapes() {
    static const std::unordered_map<std::uint32_t, Shape> table{
        {105, firstRecord<User>},
        {106, acknowledge},
        {107, failure},
        {111, message<kAuthCodeMsg, false>},
        {113, message<kFindPwdMsg, true>},
        {114, message<kResetPwdMsg, true>},
        {115, message<kFeedbackMsg, true>},
        {116, message<kUpdateTelMsg, true>},
        {124, firstRecord<User>},
        {126, acknowledge},
        {129, acknowledge},
        {140, acknowledge},
        {142, acknowledge},
        {151, acknowledge},
        {157, acknowledge},
        {158, cardToken},
        {159, cardTokenCheck},
        {160, contactSections},
        {162, acknowledge},
        {169, acknowledge},
        {171, acknowledge},
        {176, acknowledge},
        {177, acknowledge},
        {182, raw},
        {184, raw},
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
        return number >= 1 && number < 2;
    }
    if (!value->is_string())
        return false;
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

// The reply text for the log; the card sign-in's token is masked.
std::string loggedReply(const NetworkHeader& header, const std::string& text, const json& root) {
    if (header.reqType() != 158 || !root.is_object() || !root.contains("msg"))
        return text;
    json masked = root;
    masked["msg"] = "***";
    return masked.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool parse(NetworkHeader& header) {
    if (header.reqType() == 0 || header.reqType() == 1)
        return true;
    const std::string* textPtr = header.dataText();
    const std::string text = textPtr ? *textPtr : std::string();
    const json root = json::parse(text, nullptr, false);
    platform::Log::debug("请求返回的信息：" + header.reqName() + ":" +
                         loggedReply(header, text, root));
    if (!root.is_object()) {
        header.setData(std::string(kUnreadable));
        return false;
    }

    const json* code = PXRecordRule::value(root, "code");
    header.setCode(code ? PXRecordRule::text(*code) : std::string());
    header.setMsg(
        code && code->is_string()
            ? ReplyParser::messageForCode(code->get_ref<const std::string&>()).value_or("")
            : std::string());

    Reply reply{header, root, PXRecordRule::value(root, "items")};
    if (!succeeded(root)) {
        if (const auto msg = reply.msg())
            header.setData(*msg);
        else
            header.setData({});
        return false;
    }
    const auto& table = shapes();
    const auto shape = table.find(header.reqType());
    return shape != table.end() && shape->second(reply);
}

} // namespace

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
