// SQLite, the keychain, the network and the WebSocket library open with their first use; when one
// cannot be loaded its service fails as it does without a database, a secret service or a
// network, and the process goes on. Each case runs in a process of its own: a module loads once per
// process.
#include "platform/HTTPCookieStorage.h"
#include "platform/HttpClient.h"
#include "platform/Keychain.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/SQLiteDatabase.h"
#include "platform/WebSocket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct MissingModule {
    const char* environment;     // the variable that names the module's file
    std::function<bool()> fails; // the service's failure, as its callers see it
};

bool sqliteFails() {
    if (platform::SQLiteDatabase::isAvailable())
        return false;
    try {
        platform::SQLiteDatabase::open(platform::Paths::documents() / "missing.db");
    } catch (const std::runtime_error& error) {
        return error.what() == std::string(platform::SQLiteDatabase::kUnavailable);
    }
    return false;
}

bool keychainFails() {
    auto& keychain = platform::Keychain::shared();
    return !keychain.isAvailable() && !keychain.write("userPwd", "secret") &&
           !keychain.read("userPwd") && !keychain.remove("userPwd");
}

bool httpFails() {
    platform::HttpClient client(2);
    std::optional<platform::HttpError> error;
    bool answered = false;
    platform::HttpRequest request;
    request.url = "http://127.0.0.1:9/";
    client.send(
        request, [&](const platform::HttpResponse&) { answered = true; },
        [&](const platform::HttpError& e) { error = e; });
    platform::RunLoop::runUntil([&] { return error.has_value(); }, 10);
    auto& cookies = platform::HTTPCookieStorage::shared();
    platform::HTTPCookie cookie;
    cookie.name = "JSESSIONID";
    cookie.value = "1";
    cookie.domain = "127.0.0.1";
    cookies.setCookie(cookie);
    return !answered && error && error->kind == platform::HttpError::Kind::Transport &&
           error->description == platform::HttpClient::kUnavailable && cookies.cookies().empty() &&
           cookies.cookiesForURL("http://127.0.0.1/").empty();
}

bool webSocketFails() {
    platform::WebSocket socket;
    std::optional<std::string> error;
    bool opened = false;
    socket.onOpen = [&] { opened = true; };
    socket.onError = [&](const std::string& text) { error = text; };
    socket.open("ws://127.0.0.1:9/socket");
    platform::RunLoop::runUntil([&] { return error.has_value(); }, 10);
    return !opened && error == platform::WebSocket::kUnavailable && !socket.isOpen() &&
           !socket.sendText("2::");
}

TEST(FirstUseModulesDeathTest, AMissingModuleFailsItsServiceAndNothingElse) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MissingModule cases[] = {
        {.environment = "ILANYI_SQLITE_MODULE", .fails = sqliteFails},
        {.environment = "ILANYI_KEYCHAIN_MODULE", .fails = keychainFails},
        {.environment = "ILANYI_HTTP_MODULE", .fails = httpFails},
        {.environment = "ILANYI_WEBSOCKET_MODULE", .fails = webSocketFails},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EXIT(
            {
                setenv(c.environment, "/nonexistent/ilanyi-module.so", 1);
                std::_Exit(c.fails() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
