#include "tests/support/HttpStandin.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <future>

using test::HttpStandin;
using test::Reply;

TEST(HttpStandin, RecordsQueryHeadersAndUrlEncodedForm) {
    HttpStandin standin;
    ASSERT_GT(standin.port(), 0);
    standin.on("/echo", [](const test::RecordedRequest& r) {
        return Reply::json("{\"got\":\"" + r.field("a").value_or("") + "\"}");
    });
    httplib::Client client("127.0.0.1", standin.port());
    // The %E4%B8%AD is the UTF-8 form of 中, and httplib encodes the space in "b c"; the checks
    // below expect both decoded.
    auto res = client.Post("/echo?x=1&y=%E4%B8%AD", {{"X-Token", "t"}},
                           httplib::Params{{"a", "b c"}, {"requestBody", "{\"k\":1}"}});
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "{\"got\":\"b c\"}");
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json; charset=utf-8");

    ASSERT_EQ(standin.requestCount(), 1u);
    const auto r = standin.requests().front();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/echo");
    EXPECT_EQ(r.queryValue("y").value_or(""), "中");
    // Sent as X-Token: header names must be found in whatever case they are asked for.
    EXPECT_EQ(r.header("x-token").value_or(""), "t");
    EXPECT_EQ(r.header("X-TOKEN").value_or(""), "t");
    EXPECT_EQ(r.field("requestBody").value_or(""), "{\"k\":1}");
    EXPECT_FALSE(r.field("x").has_value()) << "query parameters are not form fields";
}

TEST(HttpStandin, RecordsMultipartPartsAndAnswers404WithoutHandler) {
    HttpStandin standin;
    httplib::Client client("127.0.0.1", standin.port());
    httplib::MultipartFormDataItems items{{"uploadParam", "{}", "", ""},
                                          {"file", std::string("\x89PNG\0", 5), "pic.jpg", "file"}};
    auto res = client.Post("/upload", items);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);

    const auto r = standin.requests().at(0);
    EXPECT_EQ(r.field("uploadParam").value_or(""), "{}");
    // A part with a file name is an upload and is found by part(), not among the form fields.
    EXPECT_FALSE(r.field("file").has_value());
    const auto* file = r.part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "pic.jpg");
    EXPECT_EQ(file->contentType, "file");
    EXPECT_EQ(file->content, std::string("\x89PNG\0", 5));
}

TEST(HttpStandin, HeldHandlersWaitForReleaseAndStopFreesThem) {
    auto standin = std::make_unique<HttpStandin>();
    standin->on("/slow", [&](const test::RecordedRequest&) {
        return Reply::text("done", standin->holdUntilReleased() ? 200 : 503);
    });
    const int port = standin->port();
    // The port is copied because the second request is still running while standin is reset, so
    // the lambda must not touch it.
    auto get = [port] {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get("/slow");
        return res ? res->status : -1;
    };
    auto first = std::async(std::launch::async, get);
    ASSERT_TRUE(standin->waitForHeld(1));
    standin->release();
    EXPECT_EQ(first.get(), 200);

    auto second = std::async(std::launch::async, get);
    ASSERT_TRUE(standin->waitForHeld(1));
    standin.reset(); // must not hang on the held handler
    // Only the end of the call counts here, whatever status it brings.
    second.wait();
}
