#include "PXLibrary/NetworkManager.h"
#include "PXLibrary/PXNetworkManager.h"

#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/FreezeBound.h"
#include "tests/support/HttpStandin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <thread>
#include <vector>

using test::HttpStandin;
using test::Reply;

namespace {

// A manager whose verdict the test chooses; it counts what it was asked.
class VerdictManager final : public NetworkManager {
public:
    bool verdict = true;
    std::vector<std::string> filtered;
    // Keeps one entry for each reply that is parsed, with a placeholder when the record holds no
    // text. The length of the list therefore shows that cancelled requests and transport failures
    // never got this far.
    bool filter(NetworkHeader& header) override {
        filtered.push_back(header.dataText() ? *header.dataText() : "<not text>");
        return verdict;
    }
};

using Recorder = test::RecordingDelegate;

// Turns the run loop until the condition holds, and returns false after 10 seconds. Without these
// turns no reply would be delivered at all.
bool settle(const std::function<bool()>& cond) {
    return platform::RunLoop::runUntil(cond, 10);
}

class NetworkManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        standin.on("/reply", [](const test::RecordedRequest&) { return Reply::json("{\"a\":1}"); });
        // Held until release is called, which keeps a request on its way for as long as a test
        // needs it there.
        standin.on("/slow", [this](const test::RecordedRequest&) {
            standin.holdUntilReleased();
            return Reply::json("late");
        });
    }
    void TearDown() override {
        standin.release();
        platform::RunLoop::setTimeScale(1);
    }

    HttpStandin standin;
    VerdictManager manager;
    Recorder delegate;
};

TEST_F(NetworkManagerTest, VerdictOfFilterChoosesTheCallbackAndTheRecordLeavesTheTable) {
    for (const bool verdict : {true, false}) {
        Recorder recorder;
        manager.verdict = verdict;
        const auto header = manager.addPostOperation(standin.url("/reply"), 105, {}, &recorder);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->reqType(), 105u);
        // The record is in the table as soon as the call returns, and cannot have left it yet
        // because the run loop has not turned since.
        EXPECT_EQ(manager.pendingCount(), 1u);
        ASSERT_TRUE(settle([&] { return recorder.calls() == 1; }));
        // Compares pointers, not contents: the delegate gets the very record that the sender was
        // given.
        EXPECT_EQ((verdict ? recorder.finished : recorder.failed).front(), header);
        ASSERT_NE(header->dataText(), nullptr);
        EXPECT_EQ(*header->dataText(), "{\"a\":1}");
        // Zero for both verdicts: a reply that filter turns down still arrived. Transport failures
        // carry 2 instead.
        EXPECT_EQ(header->replyType(), 0u);
        EXPECT_EQ(manager.pendingCount(), 0u);
    }
}

TEST_F(NetworkManagerTest, FormValuesTravelAsTextFieldsAndBytesAsFilePicJpg) {
    // The text holds a character outside ASCII, to show that it travels as UTF-8. The bytes hold a
    // NUL, so their length is given; without it the string would end after two bytes.
    const PostDatas form{{"requestBody", std::string("{\"k\":\"中\"}")},
                         {"file", PostBytes{std::string("\xFF\xD8\0\x01", 4)}}};
    manager.addPostOperation(standin.url("/reply"), 157, form, &delegate);
    ASSERT_TRUE(standin.waitForRequests(1));
    const auto request = standin.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.field("requestBody").value_or(""), "{\"k\":\"中\"}");
    const auto* file = request.part("file");
    ASSERT_NE(file, nullptr);
    // The form gives neither a file name nor a content type; both are added by the manager.
    EXPECT_EQ(file->fileName, "pic.jpg");
    EXPECT_EQ(file->contentType, "file");
    EXPECT_EQ(file->content, std::string("\xFF\xD8\0\x01", 4));
}

TEST_F(NetworkManagerTest, UnregisteringCancelsEveryPendingRequestOfThatDelegateOnly) {
    Recorder other;
    manager.addPostOperation(standin.url("/slow"), 101, {}, &delegate);
    manager.addPostOperation(standin.url("/slow"), 102, {}, &delegate);
    const auto kept = manager.addPostOperation(standin.url("/reply"), 103, {}, &other);
    // Both requests must have reached the service before the delegate unregisters, so that
    // requests already on their way are what is cancelled.
    ASSERT_TRUE(standin.waitForHeld(2));
    EXPECT_TRUE(manager.unregistNetwork(&delegate));
    EXPECT_FALSE(manager.checkRegist(&delegate));
    // The other delegate's quick request may already have been answered while the two were held.
    EXPECT_EQ(manager.pendingCount(), other.calls() == 0 ? 1u : 0u);
    ASSERT_TRUE(settle([&] { return other.calls() == 1; }));
    standin.release();
    // A marker request of the other delegate behind the released ones.
    manager.addPostOperation(standin.url("/reply"), 104, {}, &other);
    ASSERT_TRUE(settle([&] { return other.calls() == 2; }));
    EXPECT_EQ(delegate.calls(), 0u);
    EXPECT_EQ(manager.pendingCount(), 0u);
    // The two are the replies to 103 and 104. The released replies to 101 and 102 arrived for
    // nobody and were not judged.
    EXPECT_EQ(manager.filtered.size(), 2u) << "a cancelled reply is never parsed";
}

TEST_F(NetworkManagerTest, DelegateGoneWithoutUnregisteringIsNeverCalledNorIsItsSuccessor) {
    // A second delegate built at the very address of the first must not inherit its requests.
    alignas(Recorder) unsigned char storage[sizeof(Recorder)];
    // Placement new in a fixed buffer guarantees that both delegates have the same address, which
    // two ordinary allocations would not.
    auto* first = new (storage) Recorder;
    manager.addPostOperation(standin.url("/slow"), 101, {}, first);
    ASSERT_TRUE(standin.waitForHeld(1));
    first->~Recorder();
    auto* successor = new (storage) Recorder;
    ASSERT_EQ(static_cast<void*>(successor), static_cast<void*>(storage));
    // Registration must therefore rest on more than the address, or the newcomer would count as
    // registered.
    EXPECT_FALSE(manager.checkRegist(successor));
    standin.release();
    // No delegate can tell that the reply has come, so the emptied table is the sign.
    ASSERT_TRUE(settle([&] { return manager.pendingCount() == 0; }));
    EXPECT_EQ(successor->calls(), 0u);
    EXPECT_EQ(manager.filtered.size(), 1u) << "the reply is still parsed";
    // Objects built with placement new are not destroyed on their own, so this must be done before
    // the buffer goes out of scope.
    successor->~Recorder();
}

TEST_F(NetworkManagerTest, RequestWithoutDelegateRunsAndIsParsedForNobody) {
    // A null delegate cannot be registered, yet a request may be sent without one: it is tracked,
    // answered and parsed like any other.
    EXPECT_FALSE(manager.registNetwork(nullptr));
    const auto header = manager.addGetOperation(standin.url("/reply"), 100, nullptr);
    ASSERT_TRUE(header);
    ASSERT_TRUE(settle([&] { return manager.pendingCount() == 0; }));
    EXPECT_EQ(manager.filtered, std::vector<std::string>{"{\"a\":1}"});
}

TEST_F(NetworkManagerTest, DelegateMaySendCancelAndUnregisterFromInsideItsCallback) {
    std::shared_ptr<NetworkHeader> second;
    std::shared_ptr<NetworkHeader> third;
    delegate.onReply = [&](const std::shared_ptr<NetworkHeader>& header) {
        // The reply to 102 comes through this same callback. Without the check it would send two
        // more requests each time and never end.
        if (header->reqType() != 101)
            return;
        second = manager.addPostOperation(standin.url("/reply"), 102, {}, &delegate);
        third = manager.addPostOperation(standin.url("/slow"), 103, {}, &delegate);
        // Cancelled while the manager is still delivering the reply to 101, so its table changes
        // under the delivery and has to stay usable.
        manager.cancelHeader(third);
    };
    manager.addPostOperation(standin.url("/reply"), 101, {}, &delegate);
    // The two calls are for 101 and 102. The cancelled 103 is never heard and has let go of its
    // request and its delegate, while the test still holds its record.
    ASSERT_TRUE(settle([&] { return delegate.calls() == 2; }));
    EXPECT_EQ(delegate.finished.back(), second);
    EXPECT_FALSE(third->hasRequest());
    EXPECT_EQ(third->netDelegate(), nullptr);
    EXPECT_EQ(manager.pendingCount(), 0u);
}

TEST_F(NetworkManagerTest, TransportFailureReportsTheFixedTextExceptForDownloads) {
    const std::string refused = [] {
        HttpStandin gone;
        return gone.url("/x");
    }();
    // A second manager with its own table reports to the same delegate, so the failed list
    // collects records from both.
    PXNetworkManager images;
    images.setDownloadImageFolder(platform::Paths::temporary().string());
    const auto request = manager.addPostOperation(refused, 110, {}, &delegate);
    const auto download = images.downloadImage(refused, "f.jpg", &delegate);
    ASSERT_TRUE(download);
    ASSERT_TRUE(settle([&] { return delegate.failed.size() == 2; }));
    EXPECT_EQ(*request->dataText(), "网络连接失败，请检查网络设置！");
    EXPECT_EQ(request->replyType(), 2u);
    EXPECT_EQ(request->failureMessage(), "网络连接失败，请检查网络设置！");
    // A download keeps its file name as its data, so a delegate can still tell which picture
    // failed. An ordinary request has the failure text put there.
    EXPECT_EQ(*download->dataText(), "f.jpg");
    EXPECT_EQ(download->replyType(), 2u);
    EXPECT_TRUE(manager.filtered.empty()) << "no parsing after a transport failure";
}

// However slowly the service trickles its reply, every request ends by its deadline (twice its
// time-out) as a transport failure: a form POST, a GET and an image download.
TEST_F(NetworkManagerTest, RepliesDrippedAByteAtATimeEndByTheDeadlineAsTransportFailures) {
    platform::RunLoop::setTimeScale(0.1); // time-outs of 10 to 30 s become 2 to 3 s
    standin.on("/drip", [](const test::RecordedRequest&) {
        Reply reply = Reply::json(std::string(1000, ' '));
        reply.dripSeconds = 0.25; // each byte well within the time-out: 250 s in all
        return reply;
    });
    const auto folder = platform::Paths::temporary() / "dripped";
    std::filesystem::create_directories(folder);
    PXNetworkManager images;
    images.setDownloadImageFolder(folder.string());
    const auto post = manager.addPostOperation(standin.url("/drip"), 105, {}, &delegate);
    const auto get = manager.addGetOperation(standin.url("/drip"), 110, &delegate);
    const auto download = images.downloadImage(standin.url("/drip"), "d.jpg", &delegate);
    ASSERT_TRUE(post && get && download);
    // The longest time-out, 30 s, becomes 3 s at this time scale, and the deadline is twice that.
    const double longestDeadline = 2 * 3;
    // The wait gets an allowance on top of the deadline so that a stalled machine does not fail
    // the test. Even so it ends long before the 250 s that the whole reply would take.
    ASSERT_TRUE(platform::RunLoop::runUntil([&] { return delegate.failed.size() == 3; },
                                            longestDeadline + test::kFreezeSeconds));
    // The download is left out of this loop because its data stays the file name; its reply type
    // is checked on its own below.
    for (const auto& header : {post, get}) {
        EXPECT_EQ(*header->dataText(), NetworkHeader::kTransportFailure);
        EXPECT_EQ(header->replyType(), 2u);
    }
    EXPECT_EQ(download->replyType(), 2u);
    // A reply that broke off must leave no file behind, or part of a picture would look like a
    // finished download.
    EXPECT_FALSE(std::filesystem::exists(folder / "d.jpg"));
    EXPECT_TRUE(manager.filtered.empty()) << "no parsing after a transport failure";
}

// Redirects are followed within the origin only: a form is never re-sent to another host, and a
// redirect away fails like a transport failure. Each hop is a request of its own, sent once: a
// 307 or 308 carries the form again, the others go on as a GET without it.
TEST_F(NetworkManagerTest, RedirectsAreFollowedWithinTheOriginOnly) {
    HttpStandin elsewhere;
    // The other host does have this address, so a redirect wrongly followed there would be
    // answered and show up in its requests.
    elsewhere.on("/moved", [](const test::RecordedRequest&) { return Reply::json("{}"); });
    standin.on("/moved", [](const test::RecordedRequest&) { return Reply::json("{\"a\":2}"); });
    struct Case {
        const char* name;
        bool post;
        int status;
        std::string target;
        bool followed;
        // The default suits the redirects that drop the form and the GET cases; the followed 307
        // and 308 cases name POST themselves.
        const char* movedMethod = "GET"; // of the followed request
    };
    const Case cases[] = {
        {.name = "form, 307 away",
         .post = true,
         .status = 307,
         .target = elsewhere.url("/moved"),
         .followed = false},
        {.name = "form, 308 away",
         .post = true,
         .status = 308,
         .target = elsewhere.url("/moved"),
         .followed = false},
        {.name = "form, 302 away",
         .post = true,
         .status = 302,
         .target = elsewhere.url("/moved"),
         .followed = false},
        {.name = "get, 301 away",
         .post = false,
         .status = 301,
         .target = elsewhere.url("/moved"),
         .followed = false},
        {.name = "form, 307 same origin",
         .post = true,
         .status = 307,
         .target = standin.url("/moved"),
         .followed = true,
         .movedMethod = "POST"},
        {.name = "form, 308 same origin, relative",
         .post = true,
         .status = 308,
         .target = "/moved",
         .followed = true,
         .movedMethod = "POST"},
        {.name = "form, 303 same origin",
         .post = true,
         .status = 303,
         .target = standin.url("/moved"),
         .followed = true},
        {.name = "get, 302 same origin",
         .post = false,
         .status = 302,
         .target = "/moved",
         .followed = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from zero, so that the count below is the number of hops of this case
        // alone.
        standin.clearRequests();
        // Each round replaces the handler of the round before, so one address can answer with
        // every status and target in turn.
        standin.on("/redirect", [&c](const test::RecordedRequest&) {
            Reply reply = Reply::text("moved", c.status);
            reply.headers.emplace("Location", c.target);
            return reply;
        });
        Recorder recorder;
        const auto header =
            c.post ? manager.addPostOperation(standin.url("/redirect"), 105,
                                              {{"passwd", std::string("s3cret")}}, &recorder)
                   : manager.addGetOperation(standin.url("/redirect"), 100, &recorder);
        ASSERT_TRUE(settle([&] { return recorder.calls() == 1; }));
        const auto requests = standin.requests();
        // Points to the end of the list when the redirect was not followed, so it is used only in
        // the branch that has checked it.
        const auto moved = std::find_if(requests.begin(), requests.end(),
                                        [](const auto& r) { return r.path == "/moved"; });
        // Counts exactly, which also rules out a form that is sent a second time to the same
        // address.
        EXPECT_EQ(requests.size(), c.followed ? 2u : 1u) << "each hop once";
        if (c.followed) {
            ASSERT_EQ(recorder.finished.size(), 1u);
            EXPECT_EQ(*header->dataText(), "{\"a\":2}");
            ASSERT_NE(moved, requests.end());
            EXPECT_EQ(moved->method, c.movedMethod);
            // A 307 to /moved arrives as a POST with passwd still in it. After a 303 the same form
            // arrives as a GET with neither the field nor a content type.
            const bool keepsForm = std::string(c.movedMethod) == "POST";
            EXPECT_EQ(moved->field("passwd"),
                      keepsForm ? std::optional<std::string>("s3cret") : std::nullopt);
            EXPECT_EQ(moved->header("content-type").has_value(), keepsForm)
                << "a GET goes without the form's type";
        } else {
            ASSERT_EQ(recorder.failed.size(), 1u);
            // A refused redirect is told to the delegate as a transport failure, although a reply
            // with a status did arrive.
            EXPECT_EQ(header->replyType(), 2u);
        }
    }
    // Checked after all cases, and the list there is never cleared, so it covers all four
    // redirects away.
    EXPECT_TRUE(elsewhere.requests().empty()) << "nothing reached the other host";
}

// A followed 307 whose connection then closes before the reply: the form went once to each
// address and the request fails.
TEST_F(NetworkManagerTest, AFormRedirectedToAClosedConnectionIsSentOncePerHop) {
    standin.on("/redirect", [this](const test::RecordedRequest&) {
        Reply reply = Reply::text("moved", 307);
        reply.headers.emplace("Location", standin.url("/closes"));
        return reply;
    });
    // Takes the request and closes without a word, so the second hop ends in a failure after the
    // form has gone out.
    standin.on("/closes", [](const test::RecordedRequest&) { return Reply::closeConnection(); });
    Recorder recorder;
    const auto header = manager.addPostOperation(standin.url("/redirect"), 105,
                                                 {{"fee", std::string("30")}}, &recorder);
    ASSERT_TRUE(settle([&] { return recorder.calls() == 1; }));
    ASSERT_EQ(recorder.failed.size(), 1u);
    EXPECT_EQ(header->failureMessage(), "网络连接失败，请检查网络设置！");
    const auto requests = standin.requests();
    // Exactly two: sending the form once more after the closed connection would make a third.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, "/redirect");
    EXPECT_EQ(requests[1].path, "/closes");
    // Being redirected by a 307, the second hop carries the form too.
    EXPECT_EQ(requests[1].field("fee"), "30");
}

TEST_F(NetworkManagerTest, ARequestSentFromAWorkerThreadRepliesOnTheMainThread) {
    const std::string refused = [] {
        HttpStandin gone;
        return gone.url("/x");
    }();
    const auto mainThread = std::this_thread::get_id();
    // One address answers and the other refuses the connection, so both the finished and the
    // failed callback are checked for the thread they run on.
    for (const std::string& url : {standin.url("/reply"), refused}) {
        SCOPED_TRACE(url);
        Recorder recorder;
        std::thread::id replyThread;
        recorder.onReply = [&](const auto&) { replyThread = std::this_thread::get_id(); };
        std::shared_ptr<NetworkHeader> header;
        // Atomic because the main thread reads it in settle while the worker sets it.
        std::atomic<bool> sent = false;
        // The sender waits for the main thread to take the request: the run loop turns meanwhile.
        std::thread worker([&] {
            header = manager.addPostOperation(url, 105, {}, &recorder);
            sent = true;
        });
        // Joining straight away would leave both threads waiting for each other, since the worker
        // needs the main thread's run loop to turn.
        const bool handedOver = settle([&] { return sent.load(); });
        // The join comes before the assertions: a failed ASSERT leaves the function, and
        // destroying a thread that was not joined ends the program. It also makes header ready to
        // be read here.
        worker.join();
        ASSERT_TRUE(handedOver);
        ASSERT_TRUE(header);
        ASSERT_TRUE(settle([&] { return recorder.calls() == 1; }));
        EXPECT_EQ(replyThread, mainThread);
        EXPECT_EQ((url == refused ? recorder.failed : recorder.finished).front(), header);
    }
    // One entry from two requests: the refused connection never reached filter.
    EXPECT_EQ(manager.filtered, std::vector<std::string>{"{\"a\":1}"});
}

TEST_F(NetworkManagerTest, ImageDownloadKeepsItsDataWritesTheFileAndCountsAsSuccess) {
    standin.on("/pic.jpg", [](const test::RecordedRequest&) {
        Reply reply;
        // Not a real picture: the body is to be written to the file as it came, without being
        // decoded.
        reply.body = "JPEGBYTES";
        reply.contentType = "image/jpeg";
        return reply;
    });
    const auto folder = platform::Paths::temporary() / "downloads";
    std::filesystem::create_directories(folder);
    PXNetworkManager images;
    images.setDownloadImageFolder(folder.string());

    // A type known only to this test, to show that a download can be asked for with any shared
    // object that has url() and key(). The key becomes the file name.
    struct Option {
        std::string url() const { return m_url; }
        std::string key() const { return "k1"; }
        std::string m_url;
    };
    const auto option = std::make_shared<Option>(Option{standin.url("/pic.jpg")});
    const auto byOption = images.downloadImage(option, &delegate);
    const auto byName = images.downloadAndResizeImage(standin.url("/pic.jpg"), "n1", &delegate);
    ASSERT_TRUE(byOption && byName);
    EXPECT_EQ(byOption->reqType(), NetworkHeader::kDownload);
    EXPECT_EQ(byName->reqType(), NetworkHeader::kResizedDownload);
    EXPECT_TRUE(byOption->isDownload() && byName->isDownload());
    ASSERT_TRUE(settle([&] { return delegate.finished.size() == 2; }));
    // The option travels inside the record as the very pointer that was passed in; any_cast throws
    // unless the type matches exactly.
    EXPECT_EQ(std::any_cast<std::shared_ptr<Option>>(byOption->data()), option);
    EXPECT_EQ(*byName->dataText(), "n1");
    EXPECT_EQ(platform::readFile(folder / "k1").value_or(""), "JPEGBYTES");
    // The resized kind writes the same bytes as the plain one; the record's type is what sets the
    // two apart.
    EXPECT_EQ(platform::readFile(folder / "n1").value_or(""), "JPEGBYTES");
}

TEST_F(NetworkManagerTest, DownloadWithoutDelegateUrlOrNameIsNotStarted) {
    PXNetworkManager images;
    // Each of the three calls lacks one thing, the delegate, the address or the name, and is
    // turned down by a null return with no record left in the table.
    EXPECT_EQ(images.downloadImage(standin.url("/pic.jpg"), "a", nullptr), nullptr);
    EXPECT_EQ(images.downloadImage("", "a", &delegate), nullptr);
    EXPECT_EQ(images.downloadImage(standin.url("/pic.jpg"), "", &delegate), nullptr);
    EXPECT_EQ(images.pendingCount(), 0u);
    // A marker download through the same manager: what was started before it has arrived.
    images.setDownloadImageFolder(platform::Paths::temporary().string());
    ASSERT_TRUE(images.downloadImage(standin.url("/reply"), "marker", &delegate));
    ASSERT_TRUE(settle([&] { return delegate.calls() == 1; }));
    // The one request is the marker's own, so none of the three calls above sent anything.
    EXPECT_EQ(standin.requestCount(), 1u);
}

TEST(PXNetworkManager, AcceptsOnlyDownloads) {
    PXNetworkManager images;
    for (const auto& [type, accepted] :
         std::vector<std::pair<std::uint32_t, bool>>{{NetworkHeader::kDownload, true},
                                                     {NetworkHeader::kResizedDownload, true},
                                                     {2, false},
                                                     {105, false}}) {
        // Nothing but the type is set on the record, so the verdict can rest on nothing else.
        NetworkHeader header;
        header.setReqType(type);
        EXPECT_EQ(images.filter(header), accepted) << type;
    }
}

// A manager whose request type 114 writes; the verdict on a reply is the test's.
class WritingManager final : public NetworkManager {
public:
    bool verdict = true;
    // The outcomes of writes it tells (no delegate heard them, or they are unknown): the record
    // and whether it was accepted.
    std::vector<std::pair<const NetworkHeader*, bool>> told;
    bool filter(NetworkHeader&) override { return verdict; }
    bool writes(std::uint32_t reqType) const override { return reqType == 114; }

protected:
    void tellOutcome(const NetworkHeader& header, bool accepted) override {
        told.emplace_back(&header, accepted);
    }
};

// While a write is on its way, the same write from the same delegate is not sent again; another
// form, another delegate, a request that does not write, or the same write once the first ended
// all go.
TEST_F(NetworkManagerTest, TheSameWriteIsNotSentAgainWhileItIsOnItsWay) {
    WritingManager writing;
    Recorder other;
    // The two forms differ in one letter, which is enough to make them different writes.
    const PostDatas form{{"requestBody", std::string("{\"newpasswd\":\"a\"}")}};
    const PostDatas changed{{"requestBody", std::string("{\"newpasswd\":\"b\"}")}};
    const auto slow = standin.url("/slow");
    ASSERT_TRUE(writing.addPostOperation(slow, 114, form, &delegate));
    // Address, type, form and delegate all match the write just sent, so no record comes back and
    // nothing goes out.
    EXPECT_FALSE(writing.addPostOperation(slow, 114, form, &delegate));
    EXPECT_TRUE(writing.addPostOperation(slow, 114, changed, &delegate));
    EXPECT_TRUE(writing.addPostOperation(slow, 114, form, &other));
    // The three are the first write, the one with the changed form and the one from the other
    // delegate.
    ASSERT_TRUE(standin.waitForHeld(3));
    // A request that does not write goes as often as it is asked
    EXPECT_TRUE(writing.addPostOperation(standin.url("/reply"), 105, form, &delegate));
    EXPECT_TRUE(writing.addPostOperation(standin.url("/reply"), 105, form, &delegate));
    // Waiting for all five before releasing ensures that the reads were sent while the writes were
    // still held.
    ASSERT_TRUE(standin.waitForRequests(5));
    standin.release();
    ASSERT_TRUE(settle([&] { return writing.pendingCount() == 0; }));
    // Three writes and two reads. The repeated write was not merely put off until the first had
    // ended, or it would be a sixth.
    EXPECT_EQ(standin.requestCount(), 5u);

    // Ended: it may go again
    ASSERT_TRUE(writing.addPostOperation(slow, 114, form, &delegate));
    ASSERT_TRUE(standin.waitForHeld(1));
    standin.release();
    // The table must empty again before the next step, so that nothing is left on its way when the
    // other address is tried.
    ASSERT_TRUE(settle([&] { return writing.pendingCount() == 0; }));
    EXPECT_EQ(standin.requestCount(), 6u);
    // The same write to another address is another write
    EXPECT_TRUE(writing.addPostOperation(standin.url("/reply"), 114, form, &delegate));
    ASSERT_TRUE(settle([&] { return writing.pendingCount() == 0; }));
    EXPECT_EQ(standin.requestCount(), 7u);
}

// A write goes on when its delegate unregisters or is cancelled: the service gets it whole, the
// delegate hears nothing, its outcome goes to tellOutcome, and its sequel runs once, before.
// A read of the same delegate is cancelled.
TEST_F(NetworkManagerTest, AWriteOutlivesItsDelegateAndItsOutcomeIsHeardWithoutIt) {
    const PostDatas form{{"requestBody", std::string("{\"newpasswd\":\"a\"}")}};
    // Runs all four combinations of verdict and way of leaving, since unregistering and cancelling
    // the record must have the same effect on a write.
    for (const bool verdict : {true, false}) {
        for (const bool unregisters : {true, false}) {
            SCOPED_TRACE(std::string(verdict ? "accepted" : "refused") +
                         (unregisters ? ", delegate unregistered" : ", record cancelled"));
            standin.clearRequests();
            // A new manager for each round, so that told starts empty and the order check in the
            // sequel holds.
            WritingManager writing;
            writing.verdict = verdict;
            Recorder gone;
            std::vector<std::pair<bool, bool>> sequels; // accepted, heard by then
            const auto write = writing.addPostOperation(standin.url("/slow"), 114, form, &gone);
            ASSERT_TRUE(write);
            write->setSequel([&](const NetworkHeader&, bool accepted) {
                // Records whether the outcome had already been told when the sequel ran. The false
                // expected below is what proves that the sequel comes first.
                sequels.emplace_back(accepted, !writing.told.empty());
            });
            const auto read = writing.addPostOperation(standin.url("/slow"), 105, {}, &gone);
            // Both requests have reached the service by now, so the delegate leaves while they are
            // truly on their way.
            ASSERT_TRUE(standin.waitForHeld(2));
            if (unregisters) {
                writing.unregistNetwork(&gone);
            } else {
                // For the write this only takes the delegate away; for the read on the next line
                // it ends the request.
                writing.cancelHeader(write);
                writing.cancelHeader(read);
            }
            EXPECT_FALSE(read->hasRequest()) << "a read is cancelled";
            EXPECT_TRUE(write->hasRequest()) << "a write goes on";
            standin.release();
            // With no delegate left to hear it, the write has ended when the table is empty.
            ASSERT_TRUE(settle([&] { return writing.pendingCount() == 0; }));
            EXPECT_EQ(gone.calls(), 0u);
            // One entry with the write's own record and the verdict of filter: the reply is still
            // parsed and judged, and the cancelled read is not told.
            EXPECT_EQ(writing.told,
                      (std::vector<std::pair<const NetworkHeader*, bool>>{{write.get(), verdict}}));
            EXPECT_EQ(sequels, (std::vector<std::pair<bool, bool>>{{verdict, false}}));
            const auto requests = standin.requests();
            const auto sent = std::count_if(requests.begin(), requests.end(), [](const auto& r) {
                return r.field("requestBody").value_or("") == "{\"newpasswd\":\"a\"}";
            });
            // Counted by the form's text, because the read went to the same address and would be
            // counted as well if only the path were compared.
            EXPECT_EQ(sent, 1);
        }
    }
}

// A write whose connection closes once the service has read it may have been carried out: its
// delegate hears a failure without words, and its outcome is told as unknown. A read closed so,
// or a write that could not be sent at all, fails with the transport failure's text.
TEST_F(NetworkManagerTest, AWriteThatWentOutWholeWithoutAReplyHasAnUnknownOutcome) {
    standin.on("/close", [](const test::RecordedRequest&) { return Reply::closeConnection(); });
    // The flag reachable chooses between an address that reads the request and one that never gets
    // it, and unknown is the expected outcome. Only a write that was read and then closed is
    // unknown.
    struct Case {
        const char* name;
        std::uint32_t type;
        bool reachable;
        bool unknown;
    };
    const Case cases[] = {
        {"a write, read and closed", 114, true, true},
        {"a read, read and closed", 105, true, false},
        {"a write that could not be sent", 114, false, false},
    };
    const PostDatas form{{"requestBody", std::string("{\"newpasswd\":\"a\"}")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WritingManager writing;
        Recorder recorder;
        // Port 1 stands for an address where the connection fails before any of the form has left.
        const std::string url = c.reachable ? standin.url("/close") : "http://127.0.0.1:1/close";
        const auto header = writing.addPostOperation(url, c.type, form, &recorder);
        ASSERT_TRUE(header);
        ASSERT_TRUE(settle([&] { return writing.pendingCount() == 0; }));
        // The delegate is still registered and hears a failure in each of the three cases; what
        // differs is the text and whether the outcome is unknown.
        ASSERT_EQ(recorder.failed.size(), 1u);
        EXPECT_EQ(header->outcomeUnknown(), c.unknown);
        // An empty text and not a missing one: the record still holds a string, which is why
        // dataText is checked for null before it is read.
        const std::string words = c.unknown ? "" : NetworkHeader::kTransportFailure;
        EXPECT_EQ(header->failureMessage(), words);
        ASSERT_TRUE(header->dataText());
        EXPECT_EQ(*header->dataText(), words);
        using Told = std::vector<std::pair<const NetworkHeader*, bool>>;
        // An unknown outcome is told as not accepted even though the delegate heard of the
        // failure. The other two cases are certain failures that the delegate has heard, so
        // nothing is told.
        EXPECT_EQ(writing.told, (c.unknown ? Told{{header.get(), false}} : Told{}));
    }
}

} // namespace
