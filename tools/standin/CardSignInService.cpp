/*
 * Checks an account and password against a users file read at install and hands out the session
 * token, which the second handler then recognises. The token is the same for each user and doesn't
 * expire, as no sign-in state is kept.
 */
#include "tools/standin/CardSignInService.h"

#include "tools/standin/DataFile.h"

#include <nlohmann/json.hpp>

namespace standin {
namespace {

using nlohmann::json;

// Unlike the envelope in CardReplies.h, success is a JSON boolean here, not 1 or 0, and there is
// no obj.
Reply answer(bool success, const std::string& msg) {
    return Reply::json(json{{"success", success}, {"msg", msg}}.dump());
}

} // namespace

void CardSignInService::install(StandinServer& server, const std::filesystem::path& usersFile,
                                const std::string& token) {
    // A users file that isn't a list leaves no users, so each sign-in is refused.
    json users = readJson(usersFile);
    if (!users.is_array())
        users = json::array();

    server.on("/Api/Account/SignInAndGetUser", [users, token](const RecordedRequest& request) {
        const std::string account = request.field("account").value_or("");
        const std::string password = request.field("password").value_or("");
        // The account must not be empty, so a user entry without an account name can't match a
        // request that lacks one. A wrong signType gets the same message as a wrong password.
        for (const auto& user : users)
            if (user.is_object() && !account.empty() && text(user, "account") == account &&
                text(user, "password") == password && request.field("signType") == "UIAS")
                return answer(true, token);
        return answer(false, "一卡通账号或密码错误");
    });
    server.on("/Api/Account/IsSignIn", [token](const RecordedRequest& request) {
        if (request.field("iPlanetDirectoryPro") == token)
            return answer(true, "已登录");
        return answer(false, "登录已过期，请重新登录");
    });
}

} // namespace standin
