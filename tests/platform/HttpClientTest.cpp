/*
 * Drives the HTTP client against a local server whose replies the tests can hold back, drip, cut
 * short or redirect. The send() helper gathers the callbacks of a request in an Outcome, and the
 * tests spin the main run loop until the outcomes have arrived. Checked are the queue and its
 * limit, time-outs, cancelling, what goes over the wire, the kinds of failure, and downloads to
 * files. Absence is tested too: after draining the posted work, tests count callbacks to catch a
 * second one or one that should not have come.
 */
#include "platform/HttpClient.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "tests/support/Barriers.h"
#include "tests/support/FreezeBound.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/QuietCloseRelay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

using platform::FormField;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::RunLoop;
using test::HttpStandin;
using test::RecordedRequest;
using test::Reply;

namespace fs = std::filesystem;

namespace {
// Everything that came back for one request.
struct Outcome {
    HttpClient::RequestId id = 0;
    // Counts success and failure callbacks together: a finished request must show 1, a cancelled
    // one 0.
    int calls = 0;
    // Starts true and is combined with "and", so one callback on another thread makes it false for
    // good. It says nothing while calls is 0.
    bool onMainThread = true;
    std::optional<HttpResponse> response;
    std::optional<HttpError> error;
    std::vector<std::pair<std::int64_t, std::int64_t>> progress;
};

// The callbacks hold the outcome by shared pointer, so a callback that comes after a failed
// assertion has ended the test still writes to live memory.
std::shared_ptr<Outcome> send(HttpClient& client, HttpRequest request) {
    auto outcome = std::make_shared<Outcome>();
    outcome->id = client.send(
        std::move(request),
        [outcome](const HttpResponse& r) {
            ++outcome->calls;
            outcome->onMainThread = outcome->onMainThread && RunLoop::isMainThread();
            outcome->response = r;
        },
        [outcome](const HttpError& e) {
            ++outcome->calls;
            outcome->onMainThread = outcome->onMainThread && RunLoop::isMainThread();
            outcome->error = e;
        },
        [outcome](std::int64_t done, std::int64_t total) {
            outcome->progress.emplace_back(done, total);
        });
    return outcome;
}

HttpRequest get(const std::string& url) {
    HttpRequest request;
    request.url = url;
    return request;
}

HttpRequest post(const std::string& url, std::vector<FormField> form) {
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = url;
    request.form = std::move(form);
    return request;
}

// Runs the main run loop while waiting, because the callbacks are delivered there; a plain sleep
// would never see them. Gives false if the seconds run out first.
bool arrived(const std::shared_ptr<Outcome>& outcome, double seconds = 10) {
    return RunLoop::runUntil([&] { return outcome->calls > 0; }, seconds);
}

bool allArrived(const std::vector<std::shared_ptr<Outcome>>& outcomes, double seconds = 10) {
    return RunLoop::runUntil(
        [&] {
            return std::all_of(outcomes.begin(), outcomes.end(),
                               [](const auto& o) { return o->calls > 0; });
        },
        seconds);
}

class HttpClientTest : public ::testing::Test {
protected:
    // The time scale is shared by the whole process. Restoring it here also covers a test that
    // leaves early through a failed assertion.
    void TearDown() override { RunLoop::setTimeScale(1); }

    // Answers every request only when the test releases it.
    void holdEverything() {
        standin.setFallback([this](const RecordedRequest&) {
            standin.holdUntilReleased();
            return Reply::text("released");
        });
    }

    // A member, so it outlives the clients, which are local to the test bodies: a client is gone
    // before its server is.
    HttpStandin standin;
};

TEST_F(HttpClientTest, FifthRequestWaitsWhileFourRun) {
    holdEverything();
    HttpClient client(4);
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (int i = 0; i < 5; ++i)
        outcomes.push_back(send(client, get(standin.url("/r" + std::to_string(i)))));
    ASSERT_TRUE(standin.waitForHeld(4));
    // Runs what is already posted, giving a fifth request that wrongly got a slot the chance to
    // show before the counts are read.
    ASSERT_TRUE(test::runPosted());
    EXPECT_EQ(standin.requestCount(), 4u);
    EXPECT_EQ(client.runningCount(), 4);
    EXPECT_EQ(client.waitingCount(), 1);

    standin.release();
    // The first release frees the four held replies, and a freed slot lets the fifth request
    // through. Waiting for both counts ensures that the fifth is being held, so the second release
    // cannot come too early and miss it.
    ASSERT_TRUE(RunLoop::runUntil(
        [&] { return standin.requestCount() == 5 && standin.heldCount() == 1; }, 10));
    EXPECT_EQ(standin.requests().back().path, "/r4");
    standin.release();
    ASSERT_TRUE(allArrived(outcomes));
    for (const auto& outcome : outcomes) {
        ASSERT_TRUE(outcome->response) << outcome->error->description;
        EXPECT_EQ(outcome->response->body, "released");
        EXPECT_EQ(outcome->calls, 1);
        EXPECT_TRUE(outcome->onMainThread);
    }
    EXPECT_EQ(client.runningCount(), 0);
}

TEST_F(HttpClientTest, TimeOutCountsFromSendingNotFromQueueing) {
    RunLoop::setTimeScale(0.1); // 10 s become 1 s
    standin.on("/held", [this](const RecordedRequest&) {
        standin.holdUntilReleased();
        return Reply::text("late");
    });
    standin.on("/quick", [](const RecordedRequest&) { return Reply::text("quick"); });
    HttpClient client(1);
    auto heldRequest = get(standin.url("/held"));
    heldRequest.timeoutSeconds = 10;
    auto quickRequest = get(standin.url("/quick"));
    quickRequest.timeoutSeconds = 5; // would run out while it waits in the queue
    // With one slot the order is fixed: the first request times out after 1 s of real time and
    // only then does the second start. Counted from queueing, the second's 5 s, scaled to 0.5 s,
    // would be over by then.
    auto held = send(client, heldRequest);
    auto quick = send(client, quickRequest); // waits the whole time-out of the first

    ASSERT_TRUE(RunLoop::runUntil([&] { return held->calls && quick->calls; }, 10));
    ASSERT_TRUE(held->error);
    EXPECT_EQ(held->error->kind, HttpError::Kind::Timeout);
    ASSERT_TRUE(quick->response) << quick->error->description;
    EXPECT_EQ(quick->response->body, "quick");
    // Gives a late second callback the chance to arrive before the calls are counted.
    ASSERT_TRUE(test::runPosted());
    EXPECT_EQ(held->calls, 1);
    EXPECT_EQ(quick->calls, 1);
}

TEST_F(HttpClientTest, AReplyDrippedAByteAtATimeEndsAtTheDeadline) {
    RunLoop::setTimeScale(0.1); // a time-out of 30 s becomes 3 s, the deadline 6 s
    standin.on("/drip", [](const RecordedRequest&) {
        Reply reply = Reply::text(std::string(1000, '{'));
        reply.dripSeconds = 0.25; // each byte well within the time-out: 250 s in all
        return reply;
    });
    // Twice the scaled time-out of 3 s. A byte every 0.25 s keeps the connection from ever being
    // silent that long, so only a limit on the whole exchange can end it.
    const double deadline = 2 * 3;
    HttpClient client(2);
    const auto sent = std::chrono::steady_clock::now();
    const std::vector<std::shared_ptr<Outcome>> outcomes = {
        send(client, get(standin.url("/drip"))), send(client, post(standin.url("/drip"), {}))};
    // Zero means not finished yet. The condition below runs again and again, and notes the time of
    // each outcome only when it first sees it.
    std::vector<double> took(outcomes.size(), 0);
    ASSERT_TRUE(RunLoop::runUntil(
        [&] {
            bool all = true;
            for (std::size_t i = 0; i < outcomes.size(); ++i) {
                if (outcomes[i]->calls > 0 && took[i] == 0)
                    took[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent)
                                  .count();
                all = all && took[i] > 0;
            }
            return all;
        },
        deadline + test::kFreezeSeconds));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "GET" : "POST");
        ASSERT_TRUE(outcomes[i]->error) << "the whole body came";
        EXPECT_EQ(outcomes[i]->error->kind, HttpError::Kind::Timeout);
        // The lower bound matters as much as the failure: an end at about 3 s would mean that the
        // ordinary time-out cut off a reply still making progress.
        EXPECT_GE(took[i], deadline) << "ended by the deadline, not by the time-out";
        std::printf("dripped reply given up after %.2f s (deadline %.0f s)\n", took[i], deadline);
    }
}

TEST_F(HttpClientTest, CancelledRequestsGetNoCallback) {
    holdEverything();
    // One slot, so the first request runs while the other two wait.
    HttpClient client(1);
    auto running = send(client, get(standin.url("/running")));
    auto waiting = send(client, get(standin.url("/waiting")));
    const auto kept = send(client, get(standin.url("/kept")));
    ASSERT_TRUE(standin.waitForHeld(1));
    // The waiting request is cancelled before the running one. The other way round, the freed slot
    // could go to the request about to be cancelled.
    client.cancel(waiting->id);
    client.cancel(running->id); // its slot goes to the next
    // Two are held because the server still blocks on the cancelled request: cancelling ends it
    // for the client, not for the handler.
    ASSERT_TRUE(standin.waitForHeld(2)) << "the kept request got the free slot";
    standin.release();
    ASSERT_TRUE(arrived(kept)) << [&] {
        std::string paths;
        for (const auto& r : standin.requests())
            paths += r.path + " ";
        return paths + std::to_string(standin.heldCount()) + " " +
               std::to_string(client.runningCount());
    }();

    auto pendingAtCancelAll = send(client, get(standin.url("/all")));
    ASSERT_TRUE(standin.waitForHeld(1));
    client.cancelAll();
    standin.release();
    // A marker behind the cancelled request, in the same one-wide queue.
    standin.on("/marker", [](const RecordedRequest&) { return Reply::text("marker"); });
    ASSERT_TRUE(arrived(send(client, get(standin.url("/marker")))));
    // Checked after the marker's reply, so a callback of a cancelled request would have had time
    // to arrive.
    EXPECT_EQ(running->calls + waiting->calls + pendingAtCancelAll->calls, 0);
    EXPECT_EQ(client.runningCount() + client.waitingCount(), 0);
}

TEST_F(HttpClientTest, DestroyingTheClientCallsNothingBack) {
    holdEverything();
    // Held by pointer so that the client can be destroyed in the middle of the test.
    auto client = std::make_unique<HttpClient>(2);
    auto a = send(*client, get(standin.url("/held")));
    ASSERT_TRUE(standin.waitForHeld(1));
    auto b = send(*client, get("not a url")); // its failure is already on its way
    client.reset();
    standin.release();
    // Runs what was posted before the client went away: the failure of the invalid address must be
    // dropped here, not delivered.
    ASSERT_TRUE(test::runPosted());
    EXPECT_EQ(a->calls + b->calls, 0);
}

TEST_F(HttpClientTest, FormsGoUrlEncodedOrMultipartWhenAFieldIsAFile) {
    standin.setFallback([](const RecordedRequest&) { return Reply::json("{}"); });
    HttpClient client(4);
    // The length is given because the bytes include a zero, at which a plain C string would end.
    // The upload must carry all seven.
    const std::string picture("\xFF\xD8\0jpeg", 7);
    // The value contains "&", "=", "+" and "%", which have a meaning of their own in an encoded
    // form, so it comes back intact only if each was escaped. The field with neither name nor
    // value stands between two others and leaves "&=&" in the body.
    auto encoded = send(
        client, post(standin.url("/form"), {FormField::text("requestBody", "{\"k\":\"中 文&=+%\"}"),
                                            FormField::text("", ""), FormField::text("b", "2")}));
    auto multipart = send(client, post(standin.url("/upload"),
                                       {FormField::text("uploadParam", "{\"fid\":\"3\"}"),
                                        FormField::file("file", picture, "pic.jpg", "file")}));
    ASSERT_TRUE(arrived(encoded) && arrived(multipart));
    ASSERT_EQ(standin.requestCount(), 2u);
    auto requests = standin.requests();
    // Both requests run at once and may arrive in either order; sorting by path puts "/form"
    // first.
    std::sort(requests.begin(), requests.end(),
              [](const auto& x, const auto& y) { return x.path < y.path; });

    const auto& form = requests[0];
    EXPECT_EQ(form.method, "POST");
    // rfind with position 0 tests for a prefix, so parameters after the type are allowed.
    EXPECT_EQ(
        form.header("content-type").value_or("").rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(form.field("requestBody").value_or(""), "{\"k\":\"中 文&=+%\"}");
    EXPECT_EQ(form.field("b").value_or(""), "2");
    EXPECT_NE(form.body.find("&=&"), std::string::npos)
        << "the empty field goes out: " << form.body;
    EXPECT_EQ(form.header("connection").value_or(""), "close");

    const auto& upload = requests[1];
    EXPECT_EQ(upload.header("content-type").value_or("").rfind("multipart/form-data; boundary=", 0),
              0u);
    EXPECT_EQ(upload.field("uploadParam").value_or(""), "{\"fid\":\"3\"}");
    const auto* file = upload.part("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->fileName, "pic.jpg");
    // The type goes out exactly as given, even though "file" is not a media type.
    EXPECT_EQ(file->contentType, "file");
    EXPECT_EQ(file->content, picture);
}

// A connection that closes after the request and before any byte of the reply: the service may
// have acted on it, so the request is never sent again.
TEST_F(HttpClientTest, AConnectionClosedBeforeTheReplyFailsWithoutSendingTwice) {
    standin.setFallback([](const RecordedRequest&) { return Reply::closeConnection(); });
    const fs::path target = platform::Paths::temporary() / "closed-download";
    struct Case {
        std::string name;
        HttpRequest request;
    };
    HttpRequest download = get(standin.url("/download"));
    // The download checks one thing more: after the failure the target must not exist, not even as
    // an empty file.
    download.downloadTo = target;
    const std::vector<Case> cases = {
        {"get", get(standin.url("/get"))},
        {"form", post(standin.url("/form"), {FormField::text("fee", "30")})},
        {"empty form", post(standin.url("/empty"), {})},
        {"multipart",
         post(standin.url("/upload"), {FormField::file("file", "jpeg", "a.jpg", "image/jpeg")})},
        {"download", download},
    };
    HttpClient client(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the count below belongs to this case alone.
        standin.clearRequests();
        auto outcome = send(client, c.request);
        ASSERT_TRUE(arrived(outcome));
        EXPECT_EQ(outcome->calls, 1);
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->kind, HttpError::Kind::Transport);
        // The check that catches a silent resend: the caller would still see one callback and one
        // failure.
        EXPECT_EQ(standin.requestCount(), 1u);
    }
    EXPECT_FALSE(fs::exists(target));
}

// A server that honours the request's "Connection: close" without echoing it closes each
// connection after one answer: every request, of any kind and however many wait, goes on a
// connection of its own, a redirect's next hop too.
TEST_F(HttpClientTest, NoRequestGoesOnAConnectionAskedToClose) {
    // The redirect's address is relative, so the second hop resolves against the relay and passes
    // through it as well.
    standin.setFallback([](const RecordedRequest& r) {
        if (r.path == "/moved") {
            Reply moved;
            moved.status = 302;
            moved.headers = {{"Location", "/get"}};
            return moved;
        }
        return Reply::text("answer of " + r.path);
    });
    // The requests use the relay's address, not the server's, so that it can count the connections
    // used again.
    test::QuietCloseRelay relay(standin.port());
    const fs::path folder = platform::Paths::temporary() / "quiet-close";
    fs::create_directories(folder);
    struct Kind {
        std::string name;
        // Takes the round's number so that each download gets a file of its own.
        std::function<HttpRequest(int)> request;
        std::string answer;
        // Requests the server sees for one call: a redirect costs two, "/moved" and then "/get".
        int hops = 1;
    };
    const std::vector<Kind> kinds = {
        {"get", [&](int) { return get(relay.url("/get")); }, "answer of /get"},
        {"form", [&](int) { return post(relay.url("/form"), {FormField::text("fee", "30")}); },
         "answer of /form"},
        {"multipart",
         [&](int) {
             return post(relay.url("/upload"),
                         {FormField::file("file", "jpeg", "a.jpg", "image/jpeg")});
         },
         "answer of /upload"},
        {"download",
         [&](int i) {
             HttpRequest download = get(relay.url("/download"));
             download.downloadTo = folder / std::to_string(i);
             return download;
         },
         ""},
        {"redirect", [&](int) { return get(relay.url("/moved")); }, "answer of /get", 2},
    };
    // Eight rounds of five kinds make 40 calls through four slots, so most of them wait in the
    // queue. Each round costs six hops, the redirect counting twice: 48 in all.
    constexpr int kEach = 8;
    HttpClient client(4);
    // Points into kinds, which therefore must not change or go away while this list is in use.
    std::vector<std::pair<const Kind*, std::shared_ptr<Outcome>>> sent;
    for (int i = 0; i < kEach; ++i)
        for (const auto& kind : kinds)
            sent.emplace_back(&kind, send(client, kind.request(i)));
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (const auto& [kind, outcome] : sent)
        outcomes.push_back(outcome);
    ASSERT_TRUE(allArrived(outcomes, test::kFreezeSeconds));

    std::size_t hops = 0;
    for (const auto& [kind, outcome] : sent) {
        SCOPED_TRACE(kind->name);
        hops += static_cast<std::size_t>(kind->hops);
        ASSERT_TRUE(outcome->response) << outcome->error->description;
        EXPECT_EQ(outcome->response->status, 200);
        EXPECT_EQ(outcome->response->body, kind->answer);
    }
    for (int i = 0; i < kEach; ++i)
        EXPECT_TRUE(fs::exists(folder / std::to_string(i)));
    // Equal counts show that no request was lost and none was sent a second time.
    EXPECT_EQ(standin.requestCount(), hops);
    EXPECT_EQ(relay.answered(), hops);
    EXPECT_EQ(relay.reused(), 0u);
}

TEST_F(HttpClientTest, HeadersGoOutAndComeBackWithLowerCaseNames) {
    standin.on("/h", [](const RecordedRequest& r) {
        // The server returns the header it received as the body, so one reply proves both
        // directions.
        Reply reply = Reply::text(r.header("X-Client").value_or("missing"));
        reply.headers.emplace("X-Answer", "42");
        return reply;
    });
    HttpClient client(1);
    auto request = get(standin.url("/h?q=%E4%B8%AD"));
    request.headers["X-Client"] = "ilanyi";
    auto outcome = send(client, request);
    ASSERT_TRUE(arrived(outcome));
    ASSERT_TRUE(outcome->response);
    EXPECT_EQ(outcome->response->body, "ilanyi");
    // Looked up in lower case although the server sent "X-Answer". A missing name would give an
    // empty string and fail.
    EXPECT_EQ(outcome->response->headers["x-answer"], "42");
    // The address was already percent-encoded and must go out as it is; encoding it again would
    // turn "%E4" into "%25E4".
    EXPECT_EQ(standin.requests().at(0).queryValue("q").value_or(""), "中");
}

TEST_F(HttpClientTest, UploadProgressReachesTheWholeBody) {
    standin.setFallback([](const RecordedRequest&) { return Reply::text("ok"); });
    HttpClient client(1);
    auto outcome =
        send(client,
             post(standin.url("/upload"),
                  {FormField::file("im_up_file", std::string(512 * 1024, 'v'), "a.png", "file")}));
    ASSERT_TRUE(arrived(outcome));
    ASSERT_FALSE(outcome->progress.empty());
    const auto [done, total] = outcome->progress.back();
    EXPECT_EQ(done, total);
    // Larger than the file's 512 KiB because the boundaries and part headers count as well.
    EXPECT_GT(total, 512 * 1024);
}

// A 404 or a 500 arrives as a response with its body, not as an error; errors are for requests
// that got no usable answer.
TEST_F(HttpClientTest, EveryStatusIsAnAnswerAndCallbacksRunOnTheMainThread) {
    standin.on("/missing", [](const RecordedRequest&) { return Reply::text("no such page", 404); });
    standin.on("/broken", [](const RecordedRequest&) { return Reply::text("oops", 500); });
    HttpClient client(2);
    std::shared_ptr<Outcome> missing, broken;
    std::thread worker([&] { // requests may be sent from any thread
        missing = send(client, get(standin.url("/missing")));
        broken = send(client, get(standin.url("/broken")));
    });
    // Joining first makes it certain that both outcomes are set before this thread reads them.
    worker.join();
    ASSERT_TRUE(arrived(missing) && arrived(broken));
    ASSERT_TRUE(missing->response && broken->response);
    EXPECT_EQ(missing->response->status, 404);
    EXPECT_EQ(missing->response->body, "no such page");
    EXPECT_EQ(broken->response->status, 500);
    EXPECT_TRUE(missing->onMainThread && broken->onMainThread);
}

// A failure tells whether the whole request had gone out before it (the service may have acted on
// it) or could not be sent whole: what a payment's outcome depends on.
TEST_F(HttpClientTest, AFailureTellsWhetherTheWholeRequestWentOut) {
    // A server is started and destroyed at once: its port was free a moment ago and now has no
    // listener, so connecting is refused.
    const int closedPort = [] {
        HttpStandin gone;
        return gone.port();
    }();
    standin.on("/closed", [](const RecordedRequest&) { return Reply::closeConnection(); });
    standin.on("/cut", [](const RecordedRequest&) {
        Reply reply = Reply::text(std::string(1000, 'c'));
        reply.cutAfter = 10;
        return reply;
    });
    standin.on("/late", [this](const RecordedRequest&) {
        standin.holdUntilReleased();
        return Reply::text("late");
    });
    // A second server on another port, which makes it another origin.
    HttpStandin elsewhere;
    standin.on("/away", [&elsewhere](const RecordedRequest&) {
        // Status 307 asks for the same method and body again, so following it would repeat the
        // payment elsewhere.
        Reply reply = Reply::text("moved", 307);
        reply.headers.emplace("Location", elsewhere.url("/pay"));
        return reply;
    });
    const std::vector<FormField> fee = {FormField::text("fee", "30")};
    HttpRequest late = post(standin.url("/late"), fee);
    // Short, because the server holds this reply back and the client has to give up by itself.
    late.timeoutSeconds = 0.3;
    struct Case {
        std::string name;
        HttpRequest request;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"closed after reading", post(standin.url("/closed"), fee), true},
        {"reply cut short", post(standin.url("/cut"), fee), true},
        {"multipart closed after reading",
         post(standin.url("/closed"), {FormField::file("file", "jpeg", "a.jpg", "image/jpeg")}),
         true},
        {"no answer in time", late, true},
        {"refused", post("http://127.0.0.1:" + std::to_string(closedPort) + "/pay", fee), false},
        {"invalid address", post("/Api/PowerFee/DoPay", fee), false},
        // A redirect is the service's answer: it did not carry the request out
        {"redirected to another origin", post(standin.url("/away"), fee), false},
    };
    HttpClient client(4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = send(client, c.request);
        ASSERT_TRUE(arrived(outcome));
        // Needed for the case that timed out: its handler is still blocked although the client has
        // given up. The other cases hold nothing.
        standin.release();
        ASSERT_TRUE(outcome->error);
        EXPECT_EQ(outcome->error->requestSent, c.sent) << outcome->error->description;
    }
    // No request reached the other origin, so the redirect was reported and not followed.
    EXPECT_EQ(elsewhere.requestCount(), 0u);
}

TEST_F(HttpClientTest, BadInputEndsInOneClearFailure) {
    const int closedPort = [] {
        HttpStandin gone;
        return gone.port();
    }();
    // One byte above the limit, the smallest body that must be refused.
    const std::string huge(HttpClient::kMaxBodyBytes + 1, 'h');
    standin.on("/cut", [](const RecordedRequest&) {
        Reply reply = Reply::text(std::string(100000, 'c'));
        reply.cutAfter = 1000;
        return reply;
    });
    standin.on("/huge", [&](const RecordedRequest&) {
        Reply reply = Reply::text(huge);
        reply.contentType = "application/octet-stream";
        return reply;
    });
    standin.on("/bomb", [](const RecordedRequest&) { // compresses a thousandfold
        return Reply::text(std::string(12 * 1024 * 1024, 'b'));
    });
    // Redirects to itself, so the chain ends only when the client stops following.
    standin.on("/loop", [](const RecordedRequest&) {
        Reply reply = Reply::text("again", 302);
        reply.headers.emplace("Location", "/loop");
        return reply;
    });

    struct Case {
        std::string url;
        HttpError::Kind kind;
    };
    // Port 99999 is above 65535, the highest there is, so that address is refused as invalid and
    // not tried as a connection.
    const std::vector<Case> cases = {
        {"", HttpError::Kind::InvalidUrl},
        {"not a url", HttpError::Kind::InvalidUrl},
        {"http://", HttpError::Kind::InvalidUrl},
        {"ftp://127.0.0.1/file", HttpError::Kind::InvalidUrl},
        {"http://127.0.0.1:99999/", HttpError::Kind::InvalidUrl},
        {"/Api/Card/GetCardInfo", HttpError::Kind::InvalidUrl}, // a base address that is missing
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/", HttpError::Kind::Transport},
        {standin.url("/cut"), HttpError::Kind::Transport},
        {standin.url("/huge"), HttpError::Kind::TooLarge},
        {standin.url("/bomb"), HttpError::Kind::Transport},
        {standin.url("/loop"), HttpError::Kind::Redirect},
    };
    HttpClient client(4);
    std::vector<std::shared_ptr<Outcome>> outcomes;
    for (const auto& c : cases)
        outcomes.push_back(send(client, get(c.url)));
    ASSERT_TRUE(allArrived(outcomes, 20));
    // All outcomes have arrived by now; this lets a second callback show before the test insists
    // on exactly one.
    ASSERT_TRUE(test::runPosted());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The outcomes are in the order of the cases, so one index serves both lists. The address
        // is shortened to keep failure messages readable.
        SCOPED_TRACE(cases[i].url.substr(0, 60));
        EXPECT_EQ(outcomes[i]->calls, 1);
        ASSERT_TRUE(outcomes[i]->error);
        EXPECT_EQ(outcomes[i]->error->kind, cases[i].kind) << outcomes[i]->error->description;
        EXPECT_FALSE(outcomes[i]->error->description.empty());
    }
}

TEST(HttpResponseText, DecodesTheDeclaredCharsetElseUtf8WithReplacements) {
    struct Case {
        std::string contentType;
        std::string body;
        std::string text;
    };
    // Bytes that do not decode become U+FFFD, which is EF BF BD in UTF-8: the cut character
    // "\xE4\xB8" gives two of them, one per byte. The literals around "\xFF" are split because a
    // hex escape takes in every hex digit after it, and "b" is one.
    const std::vector<Case> cases = {
        {"", "中文", "中文"},
        {"text/html",
         "a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"text/plain; charset=UTF-8", "\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"text/plain; charset=\"GBK\"", "\xD6\xD0\xCE\xC4", "中文"},
        {"text/plain; charset=iso-8859-1", "caf\xE9", "café"},
        {"text/plain; charset=no-such-charset", "ok", "ok"},
    };
    for (const auto& c : cases) {
        HttpResponse response;
        // The first case has no header at all, which is not the same as a header with an empty
        // value.
        if (!c.contentType.empty())
            response.headers["content-type"] = c.contentType;
        response.body = c.body;
        EXPECT_EQ(response.text(), c.text) << c.contentType;
    }
}

namespace {
// The error code keeps a missing folder from throwing; it counts as empty, which suits a case that
// never creates one. Sorted because a folder is listed in no fixed order.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Answers "0123456789", or from the requested offset with 206 when honourRange is set.
Reply fileReply(const RecordedRequest& r, bool honourRange) {
    const std::string whole = "0123456789";
    const auto range = r.header("range");
    if (!honourRange || !range || range->rfind("bytes=", 0) != 0)
        return Reply::text(whole);
    // "bytes=4-" leaves "4-", of which stoul reads 4 and stops at the dash. The reply is then
    // "456789" with the range "bytes 4-9/10".
    const std::size_t from = std::stoul(range->substr(6));
    Reply reply = Reply::text(whole.substr(from), 206);
    reply.headers.emplace("Content-Range", "bytes " + std::to_string(from) + "-9/10");
    return reply;
}
} // namespace

TEST_F(HttpClientTest, DownloadsReplaceTheTargetOnlyAfterAWhole2xxBody) {
    struct Case {
        std::string name;
        std::function<Reply(const RecordedRequest&)> handler;
        bool allowResume;
        std::optional<std::string> partialBefore; // "<target>.part"
        std::optional<std::string> targetBefore;
        // Means that a response came, whatever its status: the 404 cases succeed although they
        // write no file.
        bool succeeds;
        // No value means that the file must not exist, which differs from an empty file.
        std::optional<std::string> targetAfter;
        std::vector<std::string> filesAfter;
    };
    // Promises ten bytes and stops after four, so the client can tell that the body is not whole.
    const auto cut = [](const RecordedRequest&) {
        Reply reply = Reply::text("0123456789");
        reply.cutAfter = 4;
        return reply;
    };
    // With the part "0123" on disk, a 206 from offset 4 adds "456789" to make the whole file. A
    // 200 carries the file from its start, so the old part must go: appending would give
    // "xxxx0123456789".
    const std::vector<Case> cases = {
        {"200 writes the file",
         [](auto& r) { return fileReply(r, false); },
         false,
         {},
         {},
         true,
         "0123456789",
         {"a.png"}},
        {"404 leaves no file",
         [](auto&) { return Reply::text("not here", 404); },
         true,
         {},
         {},
         true,
         {},
         {}},
        {"404 keeps the old file",
         [](auto&) { return Reply::text("not here", 404); },
         false,
         {},
         "old",
         true,
         "old",
         {"a.png"}},
        {"a cut transfer leaves nothing", cut, false, {}, {}, false, {}, {}},
        {"a cut resumable transfer keeps its part",
         cut,
         true,
         {},
         "old",
         false,
         "old",
         {"a.png", "a.png.part"}},
        {"206 continues the part",
         [](auto& r) { return fileReply(r, true); },
         true,
         "0123",
         {},
         true,
         "0123456789",
         {"a.png"}},
        {"200 to a range starts afresh",
         [](auto& r) { return fileReply(r, false); },
         true,
         "xxxx",
         {},
         true,
         "0123456789",
         {"a.png"}},
    };
    HttpClient client(1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        // A folder per case, so the listing at the end shows this case's files alone.
        const fs::path dir = platform::Paths::temporary() / ("download" + std::to_string(i));
        const fs::path target = dir / "a.png";
        if (c.partialBefore) {
            ASSERT_TRUE(platform::writeFileAtomically(dir / "a.png.part", *c.partialBefore));
        }
        if (c.targetBefore) {
            ASSERT_TRUE(platform::writeFileAtomically(target, *c.targetBefore));
        }
        const std::string path = "/file" + std::to_string(i);
        standin.on(path, c.handler);
        auto request = get(standin.url(path));
        request.downloadTo = target;
        request.allowResume = c.allowResume;
        auto outcome = send(client, request);
        ASSERT_TRUE(arrived(outcome));
        EXPECT_EQ(outcome->response.has_value(), c.succeeds);
        if (outcome->response) {
            // Holds for a 404 as well: the body of a download request is not handed over in the
            // response.
            EXPECT_TRUE(outcome->response->body.empty());
        }
        EXPECT_EQ(platform::readFile(target), c.targetAfter);
        // Comparing the whole listing also catches leftovers, such as a ".part" file after a
        // finished download.
        EXPECT_EQ(filesIn(dir), c.filesAfter);
    }
}

} // namespace
