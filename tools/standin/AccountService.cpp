/*
 * Answers the account endpoints from users, contacts and group members that are loaded once and
 * then kept in memory. install() puts the data in one shared Accounts object and wraps each
 * handler so that the body is parsed and the lock taken before it runs. Handlers look a user up,
 * compare password digests, and reply with a record stripped of its private fields. Registrations
 * and password changes alter the memory copy and are not written back to the data files.
 */
#include "tools/standin/AccountService.h"

#include "tools/standin/DataFile.h"
#include "tools/standin/MainReply.h"

#include "PXLibrary/MD5HexDigest.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// Exactly 32 upper-case hex digits; lower-case digits do not count as a digest.
bool isDigest(const std::string& value) {
    return value.size() == 32 && std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

// The users and the sessions, shared by the handlers (which run on the server's threads).
struct Accounts {
    // Held by the wrapper in install() for the whole handler call, so neither handlers nor the
    // methods here may lock it again.
    std::mutex mutex;
    json users = json::array();
    // Contact trees keyed by userId.
    json contacts = json::object();
    json groupMembers = json::array(); // departments with the people discussion groups choose from
    // Sign-ins since the start; the running number makes each session's cookiesID different.
    unsigned long sessions = 0;

    // An empty value finds nobody, even where a record's field is empty too. The pointer goes into
    // the users array, so it must not be used after a push_back, which may move the records.
    json* byKey(const std::string& key, const std::string& value) {
        for (auto& user : users)
            if (!value.empty() && text(user, key) == value)
                return &user;
        return nullptr;
    }

    // The user's record as the service hands it out: no password, e-ID or phone.
    static json record(const json& user) {
        // Works on a copy; the stored user keeps the fields, which sign-in and recovery need.
        json out = user;
        for (const char* hidden : {"password", "idNumber", "phone"})
            out.erase(hidden);
        return out;
    }

    // One above the highest numeric id, with 10001 as the lowest result: "10007" and "t1" give
    // "10008". Ids with other characters or with ten or more digits are passed over, which keeps
    // std::stol in range even for a 32-bit long.
    std::string nextUserId() const {
        long highest = 10000;
        for (const auto& user : users) {
            const auto id = text(user, "userId");
            if (!id.empty() &&
                std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                id.size() < 10)
                highest = std::max(highest, std::stol(id));
        }
        return std::to_string(highest + 1);
    }
};

using Handler = std::function<Reply(Accounts&, const json&)>;

} // namespace

std::filesystem::path AccountService::defaultDataDirectory() {
    return std::filesystem::path(ILANYI_STANDIN_DATA_DIR) / "main";
}

void AccountService::install(StandinServer& server, const std::filesystem::path& dataDirectory,
                             const std::string& prefix) {
    // The handlers outlive this call, so each of them shares ownership of the accounts.
    auto accounts = std::make_shared<Accounts>();
    if (auto users = readJson(dataDirectory / "users.json"); users.is_array())
        accounts->users = std::move(users);
    if (auto contacts = readJson(dataDirectory / "contacts.json"); contacts.is_object())
        accounts->contacts = std::move(contacts);
    if (auto groupMembers = readJson(dataDirectory / "group-members.json"); groupMembers.is_array())
        accounts->groupMembers = std::move(groupMembers);
    // The file holds passwords as typed; they are turned into digests once here, so later checks
    // compare digest with digest.
    for (auto& user : accounts->users)
        user["password"] = encryptedMd5String(text(user, "password"));

    // Registers a handler under prefix + path. The body is parsed before the lock is taken, so a
    // malformed request is turned down without waiting for other handlers.
    auto on = [&server, accounts, prefix](const std::string& path, Handler handler) {
        server.on(prefix + path, [accounts, handler](const RecordedRequest& request) {
            const auto params = body(request);
            if (!params)
                return failure("", "请求格式错误");
            std::lock_guard lock(accounts->mutex);
            return handler(*accounts, *params);
        });
    };

    on("/ul/login/new2", [](Accounts& all, const json& params) {
        const auto* user = all.byKey("account", text(params, "account"));
        if (!user)
            return failure("-10011", "用户名不存在");
        // This endpoint takes the password as typed, hence the digest before the comparison.
        if (encryptedMd5String(text(params, "passwd")) != text(*user, "password"))
            return failure("-10012", "密码错误");
        auto record = Accounts::record(*user);
        // The first sign-in of user 10001 gets "ck-10001-1". It goes into the reply and is not
        // stored.
        record["cookiesID"] = "ck-" + text(*user, "userId") + "-" + std::to_string(++all.sessions);
        return ok("登录成功", json::array({record}));
    });

    // The accounts hold no session besides the counter, so there is nothing to undo.
    on("/ul/logout/new", [](Accounts&, const json&) { return ok("注销成功"); });

    on("/user/register/new", [](Accounts& all, const json& params) {
        const auto account = text(params, "account");
        const auto passwd = text(params, "passwd");
        const auto name = text(params, "name");
        if (account.empty() || passwd.empty() || name.empty())
            return failure("0001", "注册失败");
        if (all.byKey("account", account))
            return failure("-1003", "该用户已注册");
        // The new record has no idNumber, the key by which password recovery looks users up.
        json user{{"userId", all.nextUserId()},
                  {"account", account},
                  {"password", encryptedMd5String(passwd)},
                  {"name", name},
                  {"head", ""},
                  {"sex", ""},
                  {"inYear", text(params, "inYear")},
                  {"roleType", "2"},
                  {"registerType", "1"}};
        all.users.push_back(user);
        return ok("注册成功", json::array({Accounts::record(user)}));
    });

    on("/app/common/forgetpwd/auth", [](Accounts& all, const json& params) {
        // The userName parameter carries the e-ID here, not the account name.
        const auto* user = all.byKey("idNumber", text(params, "userName"));
        if (!user)
            return failure("", "该电子身份证号不存在");
        if (text(*user, "phone").empty())
            return failure("", "该账号未绑定手机，无法找回密码");
        return ok("验证码已发送至您绑定的手机" + text(*user, "phone"));
    });

    on("/app/common/reset/pwd", [](Accounts& all, const json& params) {
        auto* user = all.byKey("idNumber", text(params, "userName"));
        if (!user)
            return failure("", "该电子身份证号不存在");
        // Compared with a constant, so nothing has to be remembered from the request that asked
        // for the code.
        if (text(params, "authCode") != kAuthCode)
            return failure("", "验证码错误");
        const auto digest = text(params, "newPwd");
        // The new password must already be a digest, since it is stored as it comes.
        if (!isDigest(digest))
            return failure("", "新密码格式错误");
        (*user)["password"] = digest;
        return ok("密码重置成功，请使用新密码登录");
    });

    // Old and new password come as digests (user centre) or as typed (settings tab).
    on("/user/update/passwd/new", [](Accounts& all, const json& params) {
        auto* user = all.byKey("userId", text(params, "userId"));
        // The id and the account name have to belong to the same user.
        if (!user || text(*user, "account") != text(params, "account"))
            return failure("", "用户不存在");
        // Brings both forms to a digest: 32 upper-case hex digits pass unchanged, anything else is
        // hashed.
        auto digestOf = [](const std::string& value) {
            return isDigest(value) ? value : encryptedMd5String(value);
        };
        const auto old = text(params, "oldpasswd");
        const auto fresh = text(params, "newpasswd");
        if (digestOf(old) != text(*user, "password"))
            return failure("", "原密码错误");
        // Tested before hashing, because the digest of an empty string looks like that of a real
        // password.
        if (fresh.empty())
            return failure("", "新密码不能为空");
        (*user)["password"] = digestOf(fresh);
        return ok("密码修改成功");
    });

    on("/user/update/info", [](Accounts& all, const json& params) {
        // The userID parameter is matched against the account name. The request is just
        // acknowledged; the record stays as it was.
        if (!all.byKey("account", text(params, "userID")))
            return failure("", "用户不存在");
        return ok("绑定手机更新请求已提交，请留意短信通知");
    });

    on("/alumni/touch/list", [](Accounts& all, const json& params) {
        // A user without a contact tree gets a successful reply with an empty list.
        const auto it = all.contacts.find(text(params, "userId"));
        return ok("", it != all.contacts.end() && it->is_array() ? *it : json::array());
    });

    on("/user/group/member", [](Accounts& all, const json&) { return ok("", all.groupMembers); });
}

} // namespace standin
