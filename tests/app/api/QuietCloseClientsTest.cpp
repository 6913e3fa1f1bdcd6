// Every HTTP client of the app against a server that honours "Connection: close" without echoing
// it: a run of GETs and forms in quick succession, sent as the app sends them, all arrive and all
// are answered, and none goes out on a connection that was asked to close.
#include "Oscava/net/CardServer.h"
#include "Oscava/net/HttpDownLoadData.h"
#include "PXLibrary/DownLoadImageTool.h"
#include "PXLibrary/DownLoadQueue.h"
#include "PXLibrary/PXUtil.h"
#include "UI/IM/service/ChatMediaUpload.h"
#include "app/api/CVNetworkManager.h"
#include "platform/Configuration.h"
#include "platform/Paths.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"
#include "tests/PXLibrary/RecordingDelegate.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/QuietCloseRelay.h"
#include "tests/support/TestPictures.h"
#include "tools/standin/CardService.h"
#include "tools/standin/MediaService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::RunLoop;
using test::HttpStandin;
using test::QuietCloseRelay;
using test::Reply;

// Long enough for a run of requests on a loaded machine; only a lost request waits it out.
constexpr double kRunSeconds = 30;
// Keep this a multiple of four. The request manager run sends kRun / 4 rounds of four requests and
// the chat run kRun / 2 uploads plus as many fetches, so 12 gives 3 x 4 and 6 + 6. With 10, the
// first would send just 8 and fail the check that a run sends at least kRun.
constexpr int kRun = 12;

// What a run sent and what came back answered.
struct Tally {
    // Counted when a request is handed to the client, so a request that gets lost on the way still
    // shows up as a gap between the two numbers.
    int sent = 0;
    int answered = 0;
};

// Answers the card client and sends its next request from there, as a screen chains a payment
// after its check: a form, then a GET, on the same client.
class CardChain final : public oscava::HttpDownLoadDataDelegate {
public:
    // The tally is held by reference and updated from the callbacks, so it has to outlive the
    // chain.
    explicit CardChain(Tally& run) : m_run(run) { m_client.setDelegate(this); }
    void next() {
        // Ends the chain: the answer to the twelfth request calls next() once more, and nothing
        // further goes out.
        if (m_run.sent == kRun)
            return;
        // Tags run from 1 to 12. Odd ones send the form with the token field and even ones the
        // GET, so a full run has six of both, strictly alternating.
        const int tag = ++m_run.sent;
        if (tag % 2)
            m_client.downLoadDataWithUrl(oscava::CardServer::url("/Api/Card/GetCardInfo"),
                                         {oscava::CardServer::tokenField()}, tag);
        else
            m_client.downLoadDataWithUrl(oscava::CardServer::url("/Api/Card/GetConsumeType"), tag);
    }
    void downLoadComplete(oscava::HttpDownLoadData&) override {
        ++m_run.answered;
        next();
    }
    // A failure keeps the chain going but adds nothing to answered, so the run then waits out
    // kRunSeconds and reports fewer answers than requests.
    void downLoadFaild(oscava::HttpDownLoadData&) override { next(); }

private:
    Tally& m_run;
    oscava::HttpDownLoadData m_client;
};

// Counts pictures that arrived with content. A callback with a null image is ignored, which leaves
// answered below sent.
class PictureCounter final : public DownLoadOperationDelegate {
public:
    void asycImageCallBack(const platform::Image& image, int) override {
        if (!image.isNull())
            ++pictures;
    }
    int pictures = 0;
};

// One row of the test: the service to stand behind the relay and the client code to drive through
// it. serve is applied before the relay is created, and run starts after both are up.
struct Case {
    const char* name;
    // What the service behind the relay answers.
    std::function<void(HttpStandin&)> serve;
    // Sends a run through the client and waits for its answers.
    std::function<Tally(const QuietCloseRelay&)> run;
};

// The table is built on the first call and kept. Its functions capture nothing, so whatever a run
// needs is created inside it or reached through the relay it is given.
const std::vector<Case>& clients() {
    static const std::vector<Case> cases = {
        {"main and forum through the request manager",
         [](HttpStandin& standin) {
             standin.setFallback([](const test::RecordedRequest&) {
                 return Reply::json(R"({"success":"1","code":"0","msg":"","items":[]})");
             });
         },
         [](const QuietCloseRelay& relay) {
             // All three base addresses lead to the relay, so a request passes through it
             // whichever of them the manager picks.
             CVNetworkManager manager({relay.url("/corvane"), relay.url("/forum"), relay.url()},
                                      "dev-7", "2.3.1");
             manager.setDownloadImageFolder(
                 (platform::Paths::temporary() / "quiet-close").string());
             test::RecordingDelegate delegate;
             manager.registNetwork(&delegate);
             Tally run;
             // Three rounds mix menu, comment, queued and picture requests without waiting in
             // between, which puts requests of different kinds in flight together.
             for (int i = 0; i < kRun / 4; ++i) {
                 const std::string n = std::to_string(i);
                 manager.getAllMenu(&delegate);
                 manager.getPostComment("102", n, "15", "refresh", &delegate);
                 manager.addGetOperation("/app/menu/index", ReqType::AllMenu, &delegate);
                 manager.downloadImage(relay.url("/corvane/picture" + n + ".png"), "p" + n,
                                       &delegate);
                 run.sent += 4;
             }
             RunLoop::runUntil([&] { return delegate.calls() == std::size_t(run.sent); },
                               kRunSeconds);
             run.answered = static_cast<int>(delegate.finished.size());
             // The delegate is declared after the manager and so is destroyed before it.
             // Unregistering here happens while both still exist.
             manager.unregistNetwork(&delegate);
             return run;
         }},
        {"campus card", [](HttpStandin& standin) { standin::CardService::install(standin); },
         [](const QuietCloseRelay& relay) {
             // CardChain passes bare paths and asks CardServer for the token field, so the address
             // and the token have to be set before the first next().
             platform::Preferences::standard().setString("Server", relay.url());
             oscava::CardServer::setSessionToken(standin::CardService::kToken);
             Tally run;
             CardChain chain(run);
             // Sends the first request alone; the other eleven go out from the callbacks while the
             // loop below runs.
             chain.next();
             RunLoop::runUntil([&] { return run.sent == kRun && run.answered == kRun; },
                               kRunSeconds);
             return run;
         }},
        {"chat media, uploaded side by side and fetched from threads",
         [](HttpStandin& standin) { standin::MediaService::install(standin); },
         [](const QuietCloseRelay& relay) {
             platform::Configuration settings;
             settings.chatHost = "127.0.0.1";
             settings.chatMediaPort = relay.port();
             // The upload client is constructed without an address, so the relay's host and port
             // are put into the shared configuration before it is created.
             platform::Configuration::setShared(settings);
             ChatMediaUpload upload;
             std::vector<std::string> stored;
             Tally run;
             for (int i = 0; i < kRun / 2; ++i) {
                 upload.upload({.partName = "im_up_file",
                                .bytes = "picture " + std::to_string(i),
                                .fileName = std::to_string(i) + ".png",
                                .fields = {platform::FormField::text("from", "10001")}},
                               [&](const std::optional<std::string>& url) {
                                   // A failed upload stores no address and therefore also causes
                                   // no fetch. With one failure in six, sent ends at 6 + 5 = 11
                                   // and answered at 5 + 5 = 10, and the test fails on both.
                                   if (url)
                                       stored.push_back(*url);
                               });
                 ++run.sent;
             }
             RunLoop::runUntil([&] { return !upload.isUploading(); }, kRunSeconds);
             run.answered = static_cast<int>(stored.size());
             // Each thread waits for its fetch while the main thread runs the transfers.
             std::atomic<int> fetched = 0;
             // Counts fetches that finished in whatever way, while fetched counts stored files.
             // Waiting on ended lets a failed fetch end the wait early instead of using up the
             // time limit.
             std::atomic<int> ended = 0;
             std::vector<std::thread> threads;
             for (const auto& path : stored) {
                 ++run.sent;
                 threads.emplace_back([&, path] {
                     const auto file = PXUtil::fetchFileToDocuments(
                         path, platform::Configuration::shared().chatMediaBase());
                     if (file.result == PXUtil::DocumentsFile::Result::Stored)
                         ++fetched;
                     ++ended;
                 });
             }
             // The loop has to run before the joins. Joining first would block the main thread,
             // which the fetches depend on for their transfers.
             RunLoop::runUntil([&] { return ended == int(threads.size()); }, kRunSeconds);
             for (auto& thread : threads)
                 thread.join();
             run.answered += fetched;
             // Put back after the joins, because the fetch threads read the shared configuration.
             platform::Configuration::setShared({});
             return run;
         }},
        {"picture downloads",
         [](HttpStandin& standin) {
             standin.setFallback([](const test::RecordedRequest&) { return test::pngReply(8, 8); });
         },
         [](const QuietCloseRelay& relay) {
             DownLoadQueue::reset();
             PictureCounter counter;
             Tally run;
             for (int i = 0; i < kRun; ++i) {
                 DownLoadQueue::shared().addOperation(std::make_shared<DownLoadImageTool>(
                     relay.url("/pictures/" + std::to_string(i) + ".png"), false, "", i, &counter));
                 ++run.sent;
             }
             // Both counts must be zero, since either one alone would overlook pictures that are
             // still running or still waiting.
             RunLoop::runUntil(
                 [&] {
                     return DownLoadQueue::shared().runningCount() == 0 &&
                            DownLoadQueue::shared().waitingCount() == 0;
                 },
                 kRunSeconds);
             run.answered = counter.pictures;
             // The operations were given the address of the local counter, so the shared queue is
             // reset before the counter goes out of scope.
             DownLoadQueue::reset();
             return run;
         }},
    };
    return cases;
}

TEST(QuietCloseClientsTest, EveryClientSendsEachRequestOnAConnectionOfItsOwn) {
    // The request manager row points its picture folder here, so the directory is made before any
    // run starts.
    std::filesystem::create_directories(platform::Paths::temporary() / "quiet-close");
    for (const auto& client : clients()) {
        SCOPED_TRACE(client.name);
        HttpStandin standin;
        client.serve(standin);
        QuietCloseRelay relay(standin.port());
        const Tally run = client.run(relay);
        // Guards against a run that sent too little and would otherwise pass with equal but small
        // counts.
        EXPECT_GE(run.sent, kRun);
        EXPECT_EQ(run.answered, run.sent);
        // Equality catches both directions: a lost request makes the count too low, one sent a
        // second time makes it too high.
        EXPECT_EQ(standin.requestCount(), std::size_t(run.sent));
        EXPECT_EQ(relay.answered(), std::size_t(run.sent));
        EXPECT_EQ(relay.reused(), 0u);
    }
}

} // namespace
