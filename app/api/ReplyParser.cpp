/*
 * Turns the reply text held by a request record into typed data and a success flag. filter() runs
 * parse() under a catch. parse() logs the reply, takes code and msg from the envelope and, when
 * "success" counts as 1, hands the record to the shape that RequestCatalogue gives for its request
 * type; the shape's return value is then the outcome. A refused reply has its text replaced in the
 * data, and isMisshapen() relies on that to tell a refusal from a success with unusable items.
 */
#include "app/api/ReplyParser.h"

#include "PXLibrary/PXJsonText.h"
#include "PXLibrary/PXRecordRule.h"
#include "app/api/ReplyShapes.h"
#include "app/api/RequestCatalogue.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <map>

namespace {

using nlohmann::json;

constexpr const char* kUnreadable = "数据解析错误";

// Whether the integer value of "success" is 1: a number cut toward zero, the leading integer
// of a text, true as 1.
bool succeeded(const json& root) {
    const json* value = PXRecordRule::value(root, "success");
    if (!value)
        return false;
    if (value->is_boolean())
        return value->get<bool>();
    // Unsigned numbers also answer true to is_number_integer(), so they are taken first and
    // compared without a conversion to signed.
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() == 1;
    if (value->is_number_integer())
        return value->get<std::int64_t>() == 1;
    if (value->is_number_float()) {
        // The range test cuts toward zero without a cast that could overflow: 1.9 counts as 1,
        // 0.99 and 2.0 do not.
        const double amount = value->get<double>();
        return amount >= 1 && amount < 2;
    }
    if (!value->is_string())
        return false;
    const std::string& text = value->get_ref<const std::string&>();
    // Blanks, one plus sign and zeros are skipped, then a 1 must follow that no further digit
    // extends: " +01.5" passes, "10" and "-1" do not.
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
    constexpr std::size_t kLongReply = 4096;
    const bool maskToken =
        header.reqType() == number(ReqType::CardLogin) && root.is_object() && root.contains("msg");
    if (text.size() <= kLongReply && !maskToken)
        return text;
    // Masking needs an object, so only a text of more than 4096 bytes gets here.
    if (!root.is_object())
        return "<" + std::to_string(text.size()) + " bytes, not a JSON object>";
    json shown = json::object();
    for (const auto& [key, value] : root.items()) {
        // An "items" that is no array is logged as one item.
        if (key == "items" && text.size() > kLongReply)
            shown[key] = "<" + std::to_string(value.is_array() ? value.size() : 1) + " items>";
        else
            shown[key] = value;
    }
    if (maskToken)
        shown["msg"] = "***";
    // With the default handler dump() throws on invalid UTF-8, and filter() would then report the
    // reply as unreadable because of a log line.
    return shown.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool parse(NetworkHeader& header) {
    // Downloads skip the envelope altogether: they succeed with their data untouched.
    if (const ReqType type = reqTypeOf(header);
        type == ReqType::Download || type == ReqType::ResizedDownload)
        return true;
    const std::string* textPtr = header.dataText();
    const std::string text = textPtr ? *textPtr : std::string();
    const json root = PXJsonText::parse(text);
    platform::Log::debug("请求返回的信息：" + header.reqName() + ":" +
                         loggedReply(header, text, root));
    if (!root.is_object()) {
        header.setData(std::string(kUnreadable));
        return false;
    }

    // Set before the success check, so a refused reply carries them too. Only a code sent as a
    // string is looked up: "010604" gives "等待审核", while a numeric or unknown code leaves msg
    // empty.
    const json* code = PXRecordRule::value(root, "code");
    header.setCode(code ? PXRecordRule::text(*code) : std::string());
    header.setMsg(
        code && code->is_string()
            ? ReplyParser::messageForCode(code->get_ref<const std::string&>()).value_or("")
            : std::string());

    // reply refers to header and root, and its items points into root, so root must stay alive
    // until the shape has returned.
    ParsedReply reply{header, root, PXRecordRule::value(root, "items")};
    if (!succeeded(root)) {
        if (const auto msg = reply.msg())
            header.setData(*msg);
        else
            header.setData({});
        return false;
    }
    // A type without a catalogue row fails here although the service reported success.
    const Endpoint* endpoint = RequestCatalogue::find(header.reqType());
    return endpoint && endpoint->shape(reply);
}

} // namespace

// Codes are matched as text with their leading zeros, so "0001" is found and "1" is not. The table
// is built once, on the first call.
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

// A shape that fails without setting data leaves the reply text in place, so it parses again to an
// object whose "success" is 1. A service message or a fixed text put there instead is normally no
// JSON object and gives false.
bool ReplyParser::isMisshapen(const NetworkHeader& header) {
    const std::string* text = header.dataText();
    if (!text)
        return false;
    const json root = PXJsonText::parse(*text);
    return root.is_object() && succeeded(root);
}

bool ReplyParser::filter(NetworkHeader& header) {
    try {
        return parse(header);
    } catch (const std::exception& error) {
        // Nothing above should throw; a reply that still does counts as unreadable.
        platform::Log::debug(std::string("reply parser: ") + error.what());
        // Replaces whatever the data held, so isMisshapen() does not count this record; a code and
        // msg already set stay.
        header.setData(std::string(kUnreadable));
        return false;
    }
}
