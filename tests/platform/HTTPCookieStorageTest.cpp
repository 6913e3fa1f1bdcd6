/*
 * Runs two HTTP clients against a local server and checks that they use one cookie store. A cookie
 * set by a reply to one client goes out with the other's request, and so does a cookie the app
 * adds itself. An observer records additions and removals along the way, and its log is compared
 * at the end.
 */
#include "platform/HTTPCookieStorage.h"
#include "platform/HttpClient.h"
#include "platform/RunLoop.h"
#include "tests/support/HttpStandin.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Every HTTP client keeps its cookies in the one shared store.
TEST(HTTPCookieStorageTest, ClientsShareTheStoreAndDeleteAllEmptiesIt) {
    test::HttpStandin standin;
    standin.on("/login", [](const test::RecordedRequest&) {
        auto reply = test::Reply::text("ok");
        reply.headers.emplace("Set-Cookie", "JSESSIONID=s1; Path=/");
        return reply;
    });
    standin.on("/page", [](const test::RecordedRequest&) { return test::Reply::text("page"); });
    std::vector<std::pair<std::string, bool>> changes;
    // The observer writes to a local vector while the store is shared, so it is removed before the
    // test ends.
    const int observer = HTTPCookieStorage::shared().addObserver(
        [&](const HTTPCookie& c, bool added) { changes.emplace_back(c.name, added); });

    // Both callbacks set the flag, so true means that the request ended, not that it succeeded.
    auto fetch = [&](HttpClient& client, const std::string& path) {
        bool done = false;
        HttpRequest request;
        request.url = standin.url(path);
        client.send(
            request, [&](const HttpResponse&) { done = true; },
            [&](const HttpError&) { done = true; });
        return RunLoop::runUntil([&] { return done; }, 10);
    };
    // The index counts requests in the order they arrived: 0 and 2 are logins, 1, 3 and 4 are
    // pages.
    auto cookieSent = [&](std::size_t index) {
        return standin.requests().at(index).header("cookie").value_or("");
    };
    HttpClient first(1), second(1);
    ASSERT_TRUE(fetch(first, "/login"));
    ASSERT_TRUE(fetch(second, "/page")); // another client sends the first one's cookie
    EXPECT_EQ(cookieSent(1), "JSESSIONID=s1");
    ASSERT_EQ(HTTPCookieStorage::shared().cookiesForURL(standin.url("/")).size(), 1u);

    // The same cookie again changes nothing; the app's own cookie goes out too.
    ASSERT_TRUE(fetch(first, "/login"));
    HTTPCookie lang;
    lang.name = "lang";
    lang.value = "zh";
    lang.domain = "127.0.0.1";
    HTTPCookieStorage::shared().setCookie(lang);
    ASSERT_TRUE(fetch(second, "/page"));
    EXPECT_NE(cookieSent(3).find("lang=zh"), std::string::npos);

    HTTPCookieStorage::shared().deleteAllCookies();
    EXPECT_TRUE(HTTPCookieStorage::shared().cookies().empty());
    ASSERT_TRUE(fetch(first, "/page"));
    EXPECT_EQ(cookieSent(4), "");
    HTTPCookieStorage::shared().removeObserver(observer);
    const std::vector<std::pair<std::string, bool>> expected = {
        {"JSESSIONID", true}, {"lang", true}, {"JSESSIONID", false}, {"lang", false}};
    // The order in which the two cookies are deleted is left open, so only the entries after the
    // two additions are sorted.
    std::sort(changes.begin() + 2, changes.end());
    EXPECT_EQ(changes, expected);
}

} // namespace
