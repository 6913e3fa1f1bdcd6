#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Oscava/net/CardJson.h"
#include "Oscava/net/CardServer.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "Oscava/records/GetsDate.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tests/support/Barriers.h"
#include "tests/support/HttpStandin.h"
#include "tools/standin/CardActionService.h"
#include "tools/standin/CardService.h"

using namespace oscava;
using test::HttpStandin;
using test::Reply;

namespace {

// Records each outcome with the tag and reply the client held at that moment.
struct Outcome {
    // Tells whether an HTTP answer came in, not whether the service agreed: a refusal in the body
    // still counts as complete.
    bool complete;
    int tag;
    // The reply's body; empty after a failure, even if part of a reply had come in.
    std::string data;
};

// Tag and body are copied inside the callback, because a client that is used again replaces both
// with those of its next request. Several clients may share one delegate; the tag tells their
// outcomes apart.
class RecordingDelegate final : public HttpDownLoadDataDelegate {
public:
    void downLoadComplete(HttpDownLoadData& c) override {
        outcomes.push_back({true, c.mNumber(), c.mData()});
    }
    void downLoadFaild(HttpDownLoadData& c) override {
        outcomes.push_back({false, c.mNumber(), c.mData()});
    }
    // Counts outcomes since the list was last cleared, not new ones, so a second wait in the same
    // test asks for 2. It returns false if the limit runs out first.
    bool waitFor(std::size_t count) {
        return platform::RunLoop::runUntil([&] { return outcomes.size() >= count; }, 10);
    }
    std::vector<Outcome> outcomes;
};

// For values that the test spells out; values kept in the preferences go through
// CardServer::storedField() instead.
platform::FormField field(const std::string& name, const std::string& value) {
    platform::FormField f;
    f.name = name;
    f.value = value;
    return f;
}

class CardClientTest : public ::testing::Test {
protected:
    // The number under "account" is stored as an integer and the one under "sno" as text, so
    // storedField() has to turn the first into text for the form.
    void SetUp() override {
        standin::CardService::install(m_standin);
        auto& preferences = platform::Preferences::standard();
        preferences.setString("Server", m_standin.url());
        oscava::CardServer::setSessionToken(standin::CardService::kToken);
        preferences.setString("sno", "2013010237");
        preferences.setInteger("account", 100237);
    }
    // The scale holds for the whole process. Resetting it here also covers a test that a failed
    // assertion ends early.
    void TearDown() override { platform::RunLoop::setTimeScale(1); }

    HttpStandin m_standin;
    // Clients keep a pointer to this delegate. They are locals of the tests, so they are gone
    // before the fixture's members are.
    RecordingDelegate m_delegate;
};

TEST_F(CardClientTest, RequestsCarryTheirFieldsAndReachTheCardService) {
    struct Case {
        const char* path;
        std::vector<platform::FormField> form;
        bool token; // the request carries the session token
        // What the JSON body says. Every case here expects a complete request, the refused ones
        // too.
        bool success;
    };
    const auto account = CardServer::storedField("account", "account");
    const auto password = field("password", standin::CardActionService::kQueryPassword);
    // Both dates are taken from the current day, so the history cases do not grow stale. The case
    // that swaps the two, with the begin after the end, is refused.
    const auto weekStart = oscava::GetsDate::getsDateDay(6);
    const auto yesterday = oscava::GetsDate::getsDateDay(1);
    // The order counts, since the service keeps its state between cases: reporting the card lost
    // works once and is refused the second time, and the next case lifts the report. The accepted
    // password change sets the same password again, so the cases after it are not affected.
    const Case cases[] = {
        {"/Api/Card/GetCardInfo", {CardServer::tokenField()}, true, true},
        {"/Api/Card/GetCardInfo", {}, false, false},
        {"/Api/Card/GetEaccInfo",
         {CardServer::storedField("account", "account"), CardServer::tokenField()},
         true,
         true},
        {"/Api/OscNotice/GetNFixCardList",
         {field("pageIndex", "1"), field("pageSize", "10")},
         false,
         true},
        {"/Api/Card/GetConsumeType", {}, false, true},
        {"/Api/Card/GetTrjnCount",
         {account, field("begindate", ""), field("enddate", ""), field("type", "1"),
          field("trancode", ""), CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/GetTrjnCount",
         {account, field("begindate", weekStart), field("enddate", yesterday), field("type", "2"),
          field("trancode", "1"), CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/GetCurrentTrjn",
         {account, field("trancode", "210"), field("pageIndex", "1"), field("pageSize", "10"),
          CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/GetHistoryTrjn",
         {account, field("begindate", weekStart), field("enddate", yesterday),
          field("trancode", ""), field("pageIndex", "1"), field("pageSize", "10"),
          CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/GetHistoryTrjn",
         {account, field("begindate", yesterday), field("enddate", weekStart),
          field("trancode", ""), field("pageIndex", "1"), field("pageSize", "10"),
          CardServer::tokenField()},
         true,
         false},
        {"/Api/Card/SetCardLost", {account, password, CardServer::tokenField()}, true, true},
        {"/Api/Card/SetCardLost", {account, password, CardServer::tokenField()}, true, false},
        {"/Api/Card/SetCardUnLost", {account, password, CardServer::tokenField()}, true, true},
        {"/Api/Card/SetCardUnLost", {account, password}, false, false},
        {"/Api/Card/ChangeQueryPwd",
         {account, field("newPwd", "803416"), field("oldPwd", "803416"), CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/ChangeQueryPwd",
         {account, field("newPwd", "803416"), field("oldPwd", "111111"), CardServer::tokenField()},
         true,
         false},
        {"/Api/System/GetTransferInfo", {}, false, true},
        {"/Api/Card/BankTransfer",
         {account, field("toaccount", "card"), field("amount", "500"), password,
          field("bankno", "6222021204008816372"), field("bankpass", "550917"),
          CardServer::tokenField()},
         true,
         true},
        {"/Api/Card/BankTransfer",
         {account, field("toaccount", "补助账户"), field("amount", "500.01"), password,
          field("bankno", "6222021204008816372"), field("bankpass", "550917"),
          CardServer::tokenField()},
         true,
         false},
        {"/Api/Card/GetAllSubsidyTrjn",
         {account, field("pageIndex", "2"), field("pageSize", "10"), CardServer::tokenField()},
         true,
         true},
    };
    // Each case gets a new tag, so an outcome that belongs to another request would be noticed.
    int tag = 0;
    for (const auto& c : cases) {
        // Both records are emptied, so at(0) below is this case's own request and outcome.
        m_standin.clearRequests();
        m_delegate.outcomes.clear();
        HttpDownLoadData client;
        client.setDelegate(&m_delegate);
        client.downLoadDataWithUrl(CardServer::url(c.path), c.form, ++tag);
        ASSERT_TRUE(m_delegate.waitFor(1)) << c.path;
        const auto request = m_standin.requests().at(0);
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, c.path);
        for (const auto& f : c.form)
            EXPECT_EQ(request.field(f.name), f.value) << c.path << " " << f.name;
        // The token must be there exactly when the form was given one; the client adds none by
        // itself. Some paths answer without it and others refuse.
        EXPECT_EQ(request.field("iPlanetDirectoryPro").has_value(), c.token) << c.path;
        const auto& outcome = m_delegate.outcomes.at(0);
        EXPECT_TRUE(outcome.complete);
        EXPECT_EQ(outcome.tag, tag);
        EXPECT_EQ(CardJson::isSuccess(CardJson::parse(outcome.data)), c.success) << c.path;
    }
    // The stored account number goes out as its decimal text.
    m_standin.clearRequests();
    HttpDownLoadData client;
    client.setDelegate(&m_delegate);
    client.downLoadDataWithUrl(CardServer::url("/Api/Card/GetEaccInfo"),
                               {CardServer::storedField("account", "account")}, 4);
    // Only the arriving request matters here, so the wait is on the service's side. The client may
    // go while its reply is still on the way, which cancels it without a callback.
    ASSERT_TRUE(m_standin.waitForRequests(1));
    EXPECT_EQ(m_standin.requests().at(0).field("account"), "100237");
}

TEST_F(CardClientTest, EmptyFormsStillPostAndAnEmptyFieldGoesOut) {
    HttpDownLoadData client;
    client.setDelegate(&m_delegate);
    // With a form argument the client posts, even if the form is empty. The call that takes just
    // an address and a tag sends a GET.
    client.downLoadDataWithUrl(m_standin.url("/Api/Card/GetConsumeType"), {}, 1);
    ASSERT_TRUE(m_delegate.waitFor(1));
    // One field with neither name nor value is not the same as no field: it is encoded as a lone
    // "=", while the empty form leaves the body empty.
    client.downLoadDataWithUrl(m_standin.url("/Api/Card/GetConsumeType"), {field("", "")}, 2);
    ASSERT_TRUE(m_delegate.waitFor(2));
    const auto requests = m_standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].body, "=");
    // Any HTTP answer counts as complete, its body handed over unread.
    EXPECT_TRUE(m_delegate.outcomes[1].complete);
}

// A form naming the card owner without a number (no look-up has stored it) never reaches the
// card service: each client reports a failure, later, as for a service that is down.
TEST_F(CardClientTest, AFormNamingTheOwnerWithoutANumberIsNotSent) {
    auto& preferences = platform::Preferences::standard();
    // The fixture stored both numbers, so they have to be removed to get the state before any
    // look-up.
    preferences.removeObjectForKey("account");
    preferences.removeObjectForKey("sno");
    // Two clients are needed, as a second request on the same one would cancel the first. The
    // first form also has a field with a value; one missing number is enough to hold the whole
    // form back.
    HttpDownLoadData client;
    client.setDelegate(&m_delegate);
    client.downLoadDataWithUrl(
        m_standin.url("/Api/Card/SetCardLost"),
        {CardServer::storedField("account", "account"), field("password", "803416")}, 1);
    HttpDownLoadData photo;
    photo.setDelegate(&m_delegate);
    photo.downLoadDataWithUrl(m_standin.url("/api/card/getmyphoto"),
                              {CardServer::storedField("sno", "sno")}, 2);
    // Nothing has been reported yet although both forms were turned down: the failure is delivered
    // by a later turn of the run loop.
    EXPECT_TRUE(m_delegate.outcomes.empty());
    ASSERT_TRUE(m_delegate.waitFor(2));
    for (const auto& outcome : m_delegate.outcomes) {
        SCOPED_TRACE(outcome.tag);
        EXPECT_FALSE(outcome.complete);
        EXPECT_EQ(outcome.data, "");
    }
    // An empty record alone could mean that a request is still on its way. The marker is sent
    // last, so once it has come back, the earlier ones would have been seen too.
    ASSERT_TRUE(test::runRoundTrip(m_standin));
    for (const auto& request : m_standin.requests())
        EXPECT_NE(request.path, "/Api/Card/SetCardLost");
    EXPECT_EQ(m_standin.requests().size(), 1u) << "only the marker of the round trip";
}

TEST_F(CardClientTest, ANewRequestCancelsTheOneInFlight) {
    // The handler keeps its connection open until release(), while the service goes on answering
    // other requests.
    m_standin.on("/slow", [this](const test::RecordedRequest&) {
        m_standin.holdUntilReleased();
        return Reply::text("first");
    });
    m_standin.on("/fast", [](const test::RecordedRequest&) { return Reply::text("second"); });
    HttpDownLoadData client;
    client.setDelegate(&m_delegate);
    client.downLoadDataWithUrl(m_standin.url("/slow"), {}, 7);
    // Without this wait the second request could go out before the first had reached the service,
    // and no request in flight would be cancelled.
    ASSERT_TRUE(m_standin.waitForHeld(1));
    client.downLoadDataWithUrl(m_standin.url("/fast"), {}, 8);
    ASSERT_TRUE(m_delegate.waitFor(1));
    // The first reply is let go after the second has been delivered, and the round trip gives it
    // time to do harm if it still could.
    m_standin.release();
    ASSERT_TRUE(test::runRoundTrip(m_standin));
    // The cancelled request is not reported as a failure either; it leaves no outcome at all.
    ASSERT_EQ(m_delegate.outcomes.size(), 1u);
    EXPECT_EQ(m_delegate.outcomes[0].tag, 8);
    EXPECT_EQ(m_delegate.outcomes[0].data, "second");
    EXPECT_EQ(client.mData(), "second");
}

TEST_F(CardClientTest, DestroyingTheClientCancelsSilently) {
    m_standin.on("/slow", [this](const test::RecordedRequest&) {
        m_standin.holdUntilReleased();
        return Reply::text("late");
    });
    auto client = std::make_unique<HttpDownLoadData>();
    client->setDelegate(&m_delegate);
    client->downLoadDataWithUrl(m_standin.url("/slow"), {}, 1);
    ASSERT_TRUE(m_standin.waitForHeld(1));
    // Destroyed while the service still holds the reply, so the answer comes back to a client that
    // no longer exists.
    client.reset();
    m_standin.release();
    ASSERT_TRUE(test::runRoundTrip(m_standin));
    EXPECT_TRUE(m_delegate.outcomes.empty());

    // Also when the reply is already on its way to the main thread: the main thread sleeps
    // while the answer comes in, so nothing of it is handled before the client goes.
    client = std::make_unique<HttpDownLoadData>();
    client->setDelegate(&m_delegate);
    client->downLoadDataWithUrl(m_standin.url("/slow"), {}, 2);
    ASSERT_TRUE(m_standin.waitForHeld(1));
    m_standin.release();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    client.reset();
    // The run loop turns again for the first time since the reply came in. Anything still bound to
    // the destroyed client would reach the delegate now.
    ASSERT_TRUE(test::runRoundTrip(m_standin));
    EXPECT_TRUE(m_delegate.outcomes.empty());
}

TEST_F(CardClientTest, FailuresArriveLaterNeverInsideTheSendingCall) {
    // Without a server address there is nothing to connect to, which the client could notice at
    // once; the failure still has to wait for the run loop.
    platform::Preferences::standard().removeObjectForKey("Server");
    HttpDownLoadData client;
    client.setDelegate(&m_delegate);
    client.downLoadDataWithUrl(CardServer::url("/Api/Card/GetCardInfo"), {}, 1);
    // Checked straight after the call: a callback from inside it would already stand in the list.
    // Callers can thus finish their own work after sending before they hear of a failure.
    EXPECT_TRUE(m_delegate.outcomes.empty());
    ASSERT_TRUE(m_delegate.waitFor(1));
    EXPECT_FALSE(m_delegate.outcomes[0].complete);
    EXPECT_EQ(m_delegate.outcomes[0].data, "");

    // A service that is down.
    HttpDownLoadData other;
    other.setDelegate(&m_delegate);
    // The address is taken while the service still runs; the request goes out after it has
    // stopped.
    const std::string url = m_standin.url("/Api/System/GetTransferInfo");
    m_standin.stop();
    other.downLoadDataWithUrl(url, {}, 2);
    // Still the one outcome from the first part, so this failure does not arrive inside the call
    // either.
    EXPECT_EQ(m_delegate.outcomes.size(), 1u);
    ASSERT_TRUE(m_delegate.waitFor(2));
    EXPECT_FALSE(m_delegate.outcomes[1].complete);
    EXPECT_EQ(m_delegate.outcomes[1].tag, 2);
}

// A service that says nothing times out; one that drips its reply a byte at a time, never
// silent for that long, ends by the deadline all the same.
TEST_F(CardClientTest, FormPostsTimeOutAfterTwentySecondsAndEndByTheDeadlineHoweverTheyTrickle) {
    m_standin.on("/silent", [this](const test::RecordedRequest&) {
        m_standin.holdUntilReleased();
        return Reply::text("");
    });
    // A thousand bytes at a quarter of a second each would take 250 seconds, far beyond the
    // deadline, so the reply cannot finish in time.
    m_standin.on("/drip", [](const test::RecordedRequest&) {
        Reply reply = Reply::json(std::string(1000, ' '));
        reply.dripSeconds = 0.25; // well within the time-out
        return reply;
    });
    // 20 s become 0.2 s, which the client stretches to the 2 s it leaves a request at least;
    // the deadline is twice that
    platform::RunLoop::setTimeScale(0.01);
    // One path falls to the limit on silence and the other to the limit on the whole request. The
    // delegate sees the same failure for both.
    for (const char* path : {"/silent", "/drip"}) {
        SCOPED_TRACE(path);
        m_delegate.outcomes.clear();
        HttpDownLoadData data;
        data.setDelegate(&m_delegate);
        HttpDownLoadData twenty(HttpDownLoadData::kFormTimeoutSeconds);
        twenty.setDelegate(&m_delegate);
        // The first client was made with the default time-out and posts; the second was made with
        // 20 seconds and sends a GET. Both must end alike, so a form post uses the 20 seconds
        // whatever its client was made with.
        data.downLoadDataWithUrl(m_standin.url(path), {}, 1);
        twenty.downLoadDataWithUrl(m_standin.url(path), 2);
        ASSERT_TRUE(test::runTimersDueWithin(10)); // half the time-out
        EXPECT_TRUE(m_delegate.outcomes.empty());
        // The limit of this wait is larger than the deadline of about 4 seconds, so a request that
        // never ended would fail here.
        ASSERT_TRUE(m_delegate.waitFor(2));
        for (const auto& outcome : m_delegate.outcomes) {
            EXPECT_FALSE(outcome.complete) << outcome.tag;
            // The bytes that had dripped in before the deadline are thrown away, not handed over
            // as a short reply.
            EXPECT_EQ(outcome.data, "") << outcome.tag;
        }
    }
    m_standin.release();
}

// A GET waits as long as its client was made to: 20 seconds run out before the HTTP client's
// default of 30, though that request went first. (A tenth of the time scale: 2 s against 3 s.)
TEST_F(CardClientTest, AGetTimesOutAfterTheTimeOutItsClientWasMadeWith) {
    m_standin.on("/silent", [this](const test::RecordedRequest&) {
        m_standin.holdUntilReleased();
        return Reply::text("");
    });
    ASSERT_TRUE(test::runRoundTrip(m_standin)); // the network is loaded: both start alike
    // The scale must not be smaller: at 0.01 both limits, 0.2 s and 0.3 s, would be stretched to
    // the same 2 s minimum and the order would prove nothing.
    platform::RunLoop::setTimeScale(0.1);
    HttpDownLoadData plain;
    plain.setDelegate(&m_delegate);
    HttpDownLoadData twenty(HttpDownLoadData::kFormTimeoutSeconds);
    twenty.setDelegate(&m_delegate);
    // The tags name the time-out that is expected of each client, so the order of the outcomes can
    // be read directly.
    plain.downLoadDataWithUrl(m_standin.url("/silent"), 30);
    twenty.downLoadDataWithUrl(m_standin.url("/silent"), 20);
    ASSERT_TRUE(m_delegate.waitFor(2));
    EXPECT_EQ(m_delegate.outcomes[0].tag, 20);
    EXPECT_EQ(m_delegate.outcomes[1].tag, 30);
    for (const auto& outcome : m_delegate.outcomes)
        EXPECT_FALSE(outcome.complete) << outcome.tag;
    m_standin.release();
}

// GET and form POST, with the default GET time-out and another: a redirect is followed within
// the card server's origin only; one to another origin fails, and nothing reaches the other host.
TEST_F(CardClientTest, RedirectsAreFollowedWithinTheOriginOnly) {
    HttpStandin elsewhere;
    elsewhere.on("/moved", [](const test::RecordedRequest&) { return Reply::text("away"); });
    m_standin.on("/moved", [](const test::RecordedRequest&) { return Reply::text("here"); });
    // Read by the handler when a request comes in, so each round below can point the same redirect
    // somewhere else.
    std::string target;
    m_standin.on("/redirect", [&target](const test::RecordedRequest&) {
        Reply reply = Reply::text("moved", 302);
        reply.headers.emplace("Location", target);
        return reply;
    });
    HttpDownLoadData data;
    data.setDelegate(&m_delegate);
    HttpDownLoadData twenty(HttpDownLoadData::kFormTimeoutSeconds);
    twenty.setDelegate(&m_delegate);
    const std::string from = m_standin.url("/redirect");
    // The index in the trace follows this order: 0 and 1 are GET and post with the default client,
    // 2 and 3 the same with the 20-second one. The posts carry the session token, which must stay
    // with the card server.
    const std::function<void()> sends[] = {
        [&] { data.downLoadDataWithUrl(from, 1); },
        [&] { data.downLoadDataWithUrl(from, {CardServer::tokenField()}, 1); },
        [&] { twenty.downLoadDataWithUrl(from, 1); },
        [&] { twenty.downLoadDataWithUrl(from, {CardServer::tokenField()}, 1); },
    };
    for (const bool away : {true, false}) {
        target = away ? elsewhere.url("/moved") : m_standin.url("/moved");
        for (std::size_t i = 0; i < std::size(sends); ++i) {
            SCOPED_TRACE(std::to_string(i) + (away ? " away" : " same origin"));
            // The clients are used again in each round. The round before has delivered its outcome
            // by then, so no send cancels another.
            m_delegate.outcomes.clear();
            sends[i]();
            ASSERT_TRUE(m_delegate.waitFor(1));
            const auto& outcome = m_delegate.outcomes.at(0);
            // A refused redirect is a failure although an HTTP answer did arrive, and its own
            // body, "moved", is not passed on. Within the origin the delegate sees just the final
            // answer.
            EXPECT_EQ(outcome.complete, !away);
            EXPECT_EQ(outcome.data, away ? "" : "here");
        }
    }
    // The failures above would look the same if the request had been sent on and its reply
    // dropped; the empty record rules that out.
    EXPECT_TRUE(elsewhere.requests().empty());
}

} // namespace
