/*
 * Checks how pictures and files are downloaded, cached and shown, against a local HTTP server that
 * can hold its answers back. A view or button asks for an address; a cached file is shown at once,
 * otherwise the ask goes through the shared queue, which runs two downloads at a time, stores good
 * pictures and remembers failed ones. Tests hold requests to freeze downloads midway, look at the
 * queue and the views, then release them and run the loop until the queue is idle. To show that
 * something did not happen, they send a marker download after it and count the requests.
 */
#include "PXLibrary/DownLoadTool.h"
#include "PXLibrary/DownLoadImageTool.h"
#include "PXLibrary/DownLoadQueue.h"
#include "PXLibrary/ImageAddition.h"
#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/PictureFailures.h"
#include "PXLibrary/standalone/ButtonHttpFetch.h"
#include "PXLibrary/standalone/DownLoadFileTool.h"
#include "PXLibrary/standalone/Md5Plus.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/ui/ViewController.h"
#include "tests/support/Barriers.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Queue, cache folder and time scale are shared by the whole process, so they are put into a known
// state around every test, while the server is a member and thus new for each.
class DownLoadToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Request time-outs follow the time scale: long enough for a loaded machine.
        RunLoop::setTimeScale(0.1);
        // A file left by an earlier test would be taken for a cached picture and no request would
        // be sent.
        std::filesystem::remove_all(Paths::caches());
        std::filesystem::create_directories(Paths::caches());
        DownLoadQueue::reset();
        standin.on("/wide.png", [](const auto&) { return test::pngReply(40, 20); });
        standin.on("/square.png", [](const auto&) { return test::pngReply(10, 10); });
        // These handlers block until the test calls release, so a download can be kept running for
        // as long as a check needs.
        for (const char* path : {"/held-1.png", "/held-2.png", "/held-3.png"})
            standin.on(path, [this](const auto&) {
                standin.holdUntilReleased();
                return test::pngReply(30, 30);
            });
    }
    void TearDown() override {
        // The queue is dropped while the server is still there, and the server stops afterwards.
        // The time scale goes back to 1 because it would otherwise carry over to later tests.
        DownLoadQueue::reset();
        standin.stop();
        RunLoop::setTimeScale(1);
    }
    // Runs the loop while it waits, so the downloads' completions can be delivered. Waiting
    // entries count as well: between two downloads the running count alone might be 0 for a
    // moment. The result has to be checked, since the wait gives up at its limit.
    bool queueIdle() {
        return RunLoop::runUntil(
            [] {
                return DownLoadQueue::shared().runningCount() == 0 &&
                       DownLoadQueue::shared().waitingCount() == 0;
            },
            10);
    }
    // Looks at direct subviews alone; a spinner nested deeper would not be found.
    static bool hasSpinner(const View& view) {
        for (const auto& sub : view.subviews())
            if (std::dynamic_pointer_cast<ActivityIndicatorView>(sub))
                return true;
        return false;
    }
    // Derives the path in the same way as the code under test, so it tells whether a picture was
    // stored under its address, not what the file holds.
    bool cached(const std::string& url) const {
        return std::filesystem::exists(DownLoadTool::cacheFileForUrl(url));
    }

    test::HttpStandin standin;
};

TEST_F(DownLoadToolTest, CacheFilesAreNamedByTheUpperCaseDigestOfTheAddress) {
    const std::string url = "http://example.org/a.png";
    const std::string name = std::filesystem::path(DownLoadTool::cacheFileForUrl(url)).filename();
    // An MD5 digest has 16 bytes, which makes 32 hexadecimal digits.
    ASSERT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(DownLoadTool::getCacheFile(name), (Paths::caches() / name).string());

    // The other digest helper gives the same digits in lower case; raised to upper case they must
    // match the file name. The cast matters because toupper is undefined for negative char values.
    auto lower = Md5Plus::md5Str(url);
    ASSERT_TRUE(lower);
    for (auto& c : *lower)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(*lower, name);
    EXPECT_EQ(Md5Plus::md5Str(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing value has no digest, unlike an empty string, which is a value and gets one.
    EXPECT_FALSE(Md5Plus::md5Str(std::nullopt));
    EXPECT_FALSE(DownLoadTool::MD5Value(std::nullopt));
}

TEST_F(DownLoadToolTest, CachedPictureShowsAtOnceWithoutAnyDownload) {
    const std::string url = standin.url("/wide.png");
    // The cached picture is 12 by 8 while the server would answer with 40 by 20, so the size seen
    // in the view tells where the picture came from.
    ASSERT_TRUE(writeFileAtomically(DownLoadTool::cacheFileForUrl(url), test::pngBytes(12, 8)));
    auto view = std::make_shared<ImageView>();
    // The run loop does not turn between this call and the check below, so the picture must be in
    // place when the call returns.
    ImageViewHttpFetch::fetchImageFromURLScaleSize(view, url, false, {100, 100});
    // The file's own size, whatever size is asked for.
    EXPECT_EQ(view->image().size(), (Size{12, 8}));
    EXPECT_EQ(DownLoadQueue::shared().waitingCount() + DownLoadQueue::shared().runningCount(), 0u);
    // A marker download through the same queue: the only request.
    auto marker = std::make_shared<ImageView>();
    ImageViewHttpFetch::fetchImageFromURL(marker, standin.url("/square.png"), true);
    ASSERT_TRUE(standin.waitForRequests(1));
    ASSERT_TRUE(queueIdle());
    // A download wrongly started for the cached picture would have made this 2.
    EXPECT_EQ(standin.requestCount(), 1u);
}

TEST_F(DownLoadToolTest, AtMostTwoDownloadsRunAndEachStoresItsPicture) {
    std::vector<std::shared_ptr<ImageView>> views;
    for (int i = 1; i <= 2; ++i) {
        views.push_back(std::make_shared<ImageView>());
        ImageViewHttpFetch::fetchImageFromURL(
            views.back(), standin.url("/held-" + std::to_string(i) + ".png"), true);
    }
    // The button asks third, when both places are taken, and so becomes the one that waits.
    auto button = std::make_shared<Button>(Rect{0, 0, 60, 60});
    ButtonHttpFetch::fetchImageFromURL(button, standin.url("/held-3.png"), StateNormal, true, {},
                                       {}, true);
    ASSERT_TRUE(standin.waitForHeld(2));
    // Running the posted work gives the third download its chance to start too early; the counts
    // are worth checking only after that.
    ASSERT_TRUE(test::runPosted());
    EXPECT_EQ(standin.requestCount(), 2u);
    EXPECT_EQ(DownLoadQueue::shared().runningCount(), 2u);
    EXPECT_EQ(DownLoadQueue::shared().waitingCount(), 1u);

    // Frees the two requests held now. The third arrives later and is held in its turn, which
    // gives the test time to see the spinner and makes a second release necessary.
    standin.release();
    ASSERT_TRUE(RunLoop::runUntil([&] { return standin.requestCount() == 3; }, 10));
    ASSERT_TRUE(standin.waitForHeld(1));
    // The button's spinner turns while its download runs, and goes with it.
    EXPECT_TRUE(hasSpinner(*button));
    standin.release();
    ASSERT_TRUE(queueIdle());
    EXPECT_FALSE(hasSpinner(*button));

    for (const auto& view : views) {
        EXPECT_EQ(view->image().size(), (Size{30, 30}));
    }
    EXPECT_EQ(button->backgroundImageForState(StateNormal).size(), (Size{30, 30}));
    // The button's picture is stored as well, so views and buttons fill the same cache.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(cached(standin.url("/held-" + std::to_string(i) + ".png")));
}

// A reused view ends with the picture of the last address it asked for, whichever download
// finishes last, and whether that ask was served by a download or by the file cache.
TEST_F(DownLoadToolTest, ReusedViewKeepsThePictureOfItsLastAsk) {
    for (const bool secondFromFile : {false, true}) {
        SCOPED_TRACE(secondFromFile ? "second from the file cache" : "second downloaded");
        // The first round leaves both pictures in the cache, and the second round would then start
        // no download for the first address.
        std::filesystem::remove_all(Paths::caches());
        std::filesystem::create_directories(Paths::caches());
        const std::string second = standin.url("/square.png");
        if (secondFromFile) {
            ASSERT_TRUE(
                writeFileAtomically(DownLoadTool::cacheFileForUrl(second), test::pngBytes(10, 10)));
        }
        auto view = std::make_shared<ImageView>();
        ImageViewHttpFetch::fetchImageFromURL(view, standin.url("/held-1.png"), true);
        // The first download must be under way before the view asks again, or there would be no
        // late answer to guard against.
        ASSERT_TRUE(standin.waitForHeld(1));
        ImageViewHttpFetch::fetchImageFromURL(view, second, true);
        // The sizes tell the pictures apart: 10 by 10 is the second ask, 30 by 30 the held first
        // one. The second download can finish because the held one takes just one of the two
        // places.
        ASSERT_TRUE(RunLoop::runUntil([&] { return !view->image().isNull(); }, 10));
        EXPECT_EQ(view->image().size(), (Size{10, 10}));

        // Now the older download ends last. Its picture goes to the cache but must not reach the
        // view.
        standin.release();
        ASSERT_TRUE(queueIdle());
        EXPECT_EQ(view->image().size(), (Size{10, 10}));
        // The late picture is still a good picture of its address.
        EXPECT_TRUE(cached(standin.url("/held-1.png")));
    }
}

// A reused cell whose new row has no address shows that row's picture (or none) directly: the
// download asked for the row before never replaces it, even when the picture given is the same
// default. A picture given for another state of a button leaves its normal state's download.
TEST_F(DownLoadToolTest, APictureGivenSinceTheAskIsNotReplacedByItsDownload) {
    // Being 6 by 6, it cannot be mistaken for the 30 by 30 pictures of the downloads.
    const Image fallback = test::picture(6, 6);
    auto view = std::make_shared<ImageView>();
    auto button = std::make_shared<Button>();
    auto other = std::make_shared<Button>();
    ImageViewHttpFetch::fetchImageFromURL(view, standin.url("/held-1.png"), true, fallback);
    ButtonHttpFetch::fetchImageFromURL(button, standin.url("/held-2.png"), StateNormal, true,
                                       fallback);
    ASSERT_TRUE(standin.waitForHeld(2));
    ButtonHttpFetch::fetchImageFromURL(other, standin.url("/held-3.png"), StateNormal, true);
    // The view already shows this very picture, so comparing pictures would not reveal the change;
    // setting one has to count in itself. The button gets an empty picture, which must hold just
    // as well, and the third button gets one for its highlighted state, which leaves the ask for
    // its normal state valid.
    view->setImage(fallback);
    button->setBackgroundImage(Image(), StateNormal);
    other->setBackgroundImage(fallback, StateHighlighted);
    standin.release();
    // The third starts once one of the two ended.
    ASSERT_TRUE(standin.waitForRequests(3));
    // The third request has to be held before the next release, or that release could come too
    // early for it.
    ASSERT_TRUE(RunLoop::runUntil([&] { return standin.heldCount() == 1; }, 10));
    standin.release();
    ASSERT_TRUE(queueIdle());
    EXPECT_EQ(view->image().size(), (Size{6, 6}));
    EXPECT_TRUE(button->backgroundImageForState(StateNormal).isNull());
    EXPECT_EQ(other->backgroundImageForState(StateNormal).size(), (Size{30, 30}));
    EXPECT_TRUE(cached(standin.url("/held-1.png"))) << "the download still serves its address";
}

TEST_F(DownLoadToolTest, AnswerThatIsNoPictureLeavesTheViewAndStoresNothing) {
    standin.on("/page.html",
               [](const auto&) { return test::Reply::text("<html>no picture</html>"); });
    // The body is a perfectly good picture, so it is the status 404 alone that makes this a
    // failure.
    standin.on("/gone.png", [](const auto&) {
        auto reply = test::pngReply(8, 8);
        reply.status = 404;
        return reply;
    });
    // The answer breaks off early, so the start of a picture arrives but not the whole of it.
    standin.on("/cut.png", [](const auto&) {
        auto reply = test::pngReply(40, 20);
        reply.cutAfter = 20;
        return reply;
    });
    const Image placeholder = Image::fromData(test::pngBytes(5, 5));
    // Nothing is registered for the last path, so it stands for an address the server does not
    // know.
    for (const char* path : {"/page.html", "/gone.png", "/cut.png", "/none.png"}) {
        SCOPED_TRACE(path);
        auto view = std::make_shared<ImageView>();
        ImageViewHttpFetch::fetchImageFromURL(view, standin.url(path), true, placeholder);
        ASSERT_TRUE(queueIdle());
        // Shared data shows that it is the placeholder itself and not another picture of the same
        // size.
        EXPECT_EQ(view->image().sharedData(), placeholder.sharedData());
        EXPECT_FALSE(cached(standin.url(path)));
    }
}

// A picture that failed (an error answer, no picture, a cut connection) is fetched once however
// often its views and buttons ask, until the user asks anew: a screen appears or a list is pulled
// to refresh.
TEST_F(DownLoadToolTest, AFailedPictureIsFetchedOnceUntilTheUserAsksAnew) {
    standin.on("/page.html",
               [](const auto&) { return test::Reply::text("<html>no picture</html>"); });
    standin.on("/gone.png", [](const auto&) {
        auto reply = test::pngReply(8, 8);
        reply.status = 404;
        return reply;
    });
    standin.on("/cut.png", [](const auto&) {
        auto reply = test::pngReply(40, 20);
        reply.cutAfter = 20;
        return reply;
    });
    const Image placeholder = Image::fromData(test::pngBytes(5, 5));
    for (const std::string path : {"/page.html", "/gone.png", "/cut.png"}) {
        SCOPED_TRACE(path);
        const std::string url = standin.url(path);
        auto view = std::make_shared<ImageView>();
        auto button = std::make_shared<Button>(Rect{0, 0, 60, 60});
        // Waiting for an idle queue after each ask keeps the asks apart. Without it, later ones
        // could join the running download, and a single request would say nothing about remembered
        // failures. View and button take turns, so ten asks in a round share one memory of the
        // failure.
        const auto askFiveTimes = [&] {
            for (int i = 0; i < 5; ++i) {
                ImageViewHttpFetch::fetchImageFromURL(view, url, true, placeholder);
                ASSERT_TRUE(queueIdle());
                ButtonHttpFetch::fetchImageFromURL(button, url, StateNormal, true);
                ASSERT_TRUE(queueIdle());
            }
        };
        // Counts by path, since the server's list also holds the requests of the earlier rounds.
        const auto fetches = [&] {
            const auto requests = standin.requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [&](const auto& r) { return r.path == path; });
        };
        askFiveTimes();
        EXPECT_EQ(fetches(), 1);
        EXPECT_EQ(view->image().sharedData(), placeholder.sharedData());

        // Taking a view controller through a complete appearance is enough to have failed pictures
        // asked for again; it needs no window.
        auto screen = std::make_shared<ViewController>();
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
        askFiveTimes();
        EXPECT_EQ(fetches(), 2) << "once more after a screen appeared";

        // The direct call that stands here for a pull to refresh. It allows one more fetch, which
        // fails and is remembered again, hence 3 and not 8 after five more rounds.
        PictureFailures::shared().askAnew();
        askFiveTimes();
        EXPECT_EQ(fetches(), 3) << "once more after a pull to refresh";
    }
    // A good picture is not held back by the failures of others.
    auto view = std::make_shared<ImageView>();
    ImageViewHttpFetch::fetchImageFromURL(view, standin.url("/square.png"), true);
    ASSERT_TRUE(RunLoop::runUntil([&] { return !view->image().isNull(); }, 10));
}

// Views and buttons asking for an address while it downloads wait for that one download: a
// picture it stored shows on all of them, a failure it met sends nothing more.
TEST_F(DownLoadToolTest, AnAddressIsDownloadedOnceHoweverManyAskWhileItRuns) {
    struct Case {
        const char* path;
        int status;
    };
    // Both answers carry the same 12 by 12 picture and differ in their status, so the two rounds
    // part ways only in how the download ends.
    for (const Case c : {Case{"/held-ok.png", 200}, Case{"/held-gone.png", 404}}) {
        SCOPED_TRACE(c.path);
        standin.on(c.path, [this, c](const auto&) {
            standin.holdUntilReleased();
            auto reply = test::pngReply(12, 12);
            reply.status = c.status;
            return reply;
        });
        const std::string url = standin.url(c.path);
        const Image placeholder = test::picture(5, 5);
        std::vector<std::shared_ptr<ImageView>> views;
        auto button = std::make_shared<Button>(Rect{0, 0, 60, 60});
        for (int i = 0; i < 3; ++i) {
            views.push_back(std::make_shared<ImageView>());
            ImageViewHttpFetch::fetchImageFromURL(views.back(), url, true, placeholder);
            // The first ask must have reached the server before the others are made, so that they
            // meet a running download and not a waiting one.
            if (i == 0) {
                ASSERT_TRUE(standin.waitForHeld(1));
            }
        }
        ButtonHttpFetch::fetchImageFromURL(button, url, StateNormal, true);
        // Lets work posted by the later asks run while the download is still held; a second
        // request would have its chance to show up here.
        ASSERT_TRUE(test::runPosted());
        standin.release();
        ASSERT_TRUE(queueIdle());
        const auto requests = standin.requests();
        EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                                [&](const auto& r) { return r.path == c.path; }),
                  1);
        // After a success all three views show 12 by 12, the two that merely waited included;
        // after a 404 they keep the 5 by 5 placeholder.
        const Size shown = c.status == 200 ? Size{12, 12} : Size{5, 5};
        for (const auto& view : views)
            EXPECT_EQ(view->image().size(), shown);
        // The button was given no placeholder, so a failure leaves it without a picture.
        EXPECT_EQ(button->backgroundImageForState(StateNormal).isNull(), c.status != 200);
    }
}

// Stopping one view's download leaves another view's ask of the same address alone: it waited
// for that download and now loads for itself. Cancelling the queue stops only what has not
// started.
TEST_F(DownLoadToolTest, PausingAndCancellingStopOnlyTheirOwnDownloads) {
    const std::string url = standin.url("/held-1.png");
    auto first = std::make_shared<ImageView>();
    auto second = std::make_shared<ImageView>();
    auto third = std::make_shared<ImageView>();
    auto fourth = std::make_shared<ImageView>();
    // Two different addresses fill both places. The second view then asks for the first one's
    // address and waits for that download.
    ImageViewHttpFetch::fetchImageFromURL(first, url, true);
    ImageViewHttpFetch::fetchImageFromURL(third, standin.url("/held-2.png"), true);
    ASSERT_TRUE(standin.waitForHeld(2));
    ImageViewHttpFetch::fetchImageFromURL(second, url, true);
    EXPECT_EQ(DownLoadQueue::shared().waitingCount(), 1u);

    // Pausing ends the first view's download and frees its place. The second view, which was
    // waiting for it, now sends a request of its own: the third to arrive, for the same address as
    // the first.
    DownLoadTool::pauseDownloadWithUrl(url);
    ASSERT_TRUE(standin.waitForRequests(3));
    // Both places are taken again, by the second and third views, so this ask is still waiting
    // when the queue is cancelled and those two go on.
    ImageViewHttpFetch::fetchImageFromURL(fourth, standin.url("/held-3.png"), true);
    DownLoadTool::cancelQueueDownload();
    // The cancelled fourth never starts: a marker queued behind it takes the room.
    auto marker = std::make_shared<ImageView>();
    ImageViewHttpFetch::fetchImageFromURL(marker, standin.url("/square.png"), true);
    standin.release();
    ASSERT_TRUE(standin.waitForRequests(4));
    // Lets go of a request that came to be held after the first release; without it the queue
    // might not become idle.
    standin.release();
    ASSERT_TRUE(queueIdle());
    EXPECT_EQ(standin.requests().back().path, "/square.png");
    EXPECT_EQ(standin.requestCount(), 4u) << "the paused one, the two that ran and the marker";
    // The paused view stays empty even though its address was loaded later for the second view.
    EXPECT_TRUE(first->image().isNull());
    EXPECT_EQ(second->image().size(), (Size{30, 30}));
    EXPECT_EQ(third->image().size(), (Size{30, 30}));
    EXPECT_TRUE(fourth->image().isNull());

    // A tool its caller keeps outlives the queue without touching it.
    auto kept = DownLoadTool::addImageToLoad(url, first, false, "", 0, nullptr);
    ASSERT_TRUE(kept->isExecuting());
    DownLoadQueue::reset();
    EXPECT_FALSE(kept->isExecuting());
    kept.reset();
}

TEST_F(DownLoadToolTest, PictureOperationsKeepOrChangeSizesByTheirRules) {
    auto image = [](int w, int h) { return Image::fromData(test::pngBytes(w, h)); };
    // A row gives a source, an operation and the expected size; same tells whether the result must
    // be the source picture itself, untouched, or a newly drawn one.
    struct Case {
        const char* what;
        Image source;
        std::function<Image(const Image&)> op;
        Size expected;
        bool same;
    };
    // Zooming out takes the smaller factor, so both sides fit: 400 by 300 within 200 by 200 is
    // halved to 200 by 150. Zooming in takes the larger one, so both sides reach the target: 100
    // by 50 towards 150 by 150 needs 1.5 and 3, and tripled it becomes 300 by 150. A picture that
    // already satisfies the limit comes back as it is.
    const std::vector<Case> cases = {
        {"zoom out both sides",
         image(400, 300),
         [](const Image& i) { return ImageAddition::zoomOutImageInMaxWidth(i, 200, 200); },
         {200, 150},
         false},
        {"zoom out only width",
         image(400, 100),
         [](const Image& i) { return ImageAddition::zoomOutImageInMaxWidth(i, 200, 200); },
         {200, 50},
         false},
        {"zoom out fits",
         image(100, 100),
         [](const Image& i) { return ImageAddition::zoomOutImageInMaxWidth(i, 200, 200); },
         {100, 100},
         true},
        {"zoom in",
         image(100, 50),
         [](const Image& i) { return ImageAddition::zoomInImageBaseOn(i, 150, 150); },
         {300, 150},
         false},
        {"zoom in not needed",
         image(100, 50),
         [](const Image& i) { return ImageAddition::zoomInImageBaseOn(i, 80, 40); },
         {100, 50},
         true},
        {"clip within the picture",
         image(40, 20),
         [](const Image& i) {
             // Clipping never enlarges: the asked width of 100 is limited to the picture's 40,
             // while the height is cut from 20 to 10.
             return ImageAddition::clipImageFromOriginToNewSize(i, {100, 10});
         },
         {40, 10},
         false},
        {"scaling wins over clipping",
         image(40, 20),
         [](const Image& i) {
             // The tool is used for its preparing step alone and is not started. With both sizes
             // set the result is 16 by 16, not 4 by 4; the 2 to 1 shape of the source is not kept.
             DownLoadImageTool tool("http://x/a.png", false, "", 0, nullptr);
             tool.setScaleSize({16, 16});
             tool.setClipSize({4, 4});
             return tool.prepared(i);
         },
         {16, 16},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Image result = c.op(c.source);
        EXPECT_EQ(result.size(), c.expected);
        EXPECT_EQ(result.sharedData() == c.source.sharedData(), c.same);
    }
}

// Collects the reported paths. The tool receives a plain pointer to it, so a listener has to live
// until its downloads are over.
class FileListener final : public DownLoadOperationDelegate {
public:
    void asycFilePathCallBack(const std::string& path) override { paths.push_back(path); }
    std::vector<std::string> paths;
};

// A file download tells its listener only when the file is in place.
TEST_F(DownLoadToolTest, FileDownloadWritesTheBodyAndThenTellsThePath) {
    standin.on("/notes.txt", [](const auto&) { return test::Reply::text("校历"); });
    FileListener listener;
    const std::string target = (Paths::caches() / "notes.txt").string();
    auto tool = std::make_shared<DownLoadFileTool>(standin.url("/notes.txt"), target, &listener);
    // The tool is run directly, without the queue. The file arrives while the loop turns, so the
    // test waits for the path and reads the file afterwards.
    tool->main();
    ASSERT_TRUE(RunLoop::runUntil([&] { return !listener.paths.empty(); }, 10));
    EXPECT_EQ(listener.paths, std::vector<std::string>{target});
    EXPECT_EQ(readFile(target), "校历");

    // A download started after the one that must stay silent, to wait for.
    FileListener markerListener;
    // Runs a download that is known to succeed and waits for its report, by which time an earlier
    // one had its chance to speak. It compares with the count before the call, because the same
    // listener serves several markers and its list is not empty after the first. The local tool
    // stays alive until the wait ends.
    auto marker = [&] {
        const auto before = markerListener.paths.size();
        auto tool = std::make_shared<DownLoadFileTool>(
            standin.url("/wide.png"), (Paths::caches() / "marker.png").string(), &markerListener);
        tool->main();
        return RunLoop::runUntil([&] { return markerListener.paths.size() > before; }, 10);
    };
    standin.on("/empty.txt", [](const auto&) { return test::Reply::text(""); });
    // An unknown address and an empty body both count as failures: no file appears and the
    // listener hears nothing.
    for (const char* path : {"/none.txt", "/empty.txt"}) {
        SCOPED_TRACE(path);
        const std::string missing = (Paths::caches() / "missing.txt").string();
        auto failing = std::make_shared<DownLoadFileTool>(standin.url(path), missing, &listener);
        // Cleared before the start, so the request waited for below is this download's and not one
        // of an earlier round.
        standin.clearRequests();
        failing->main();
        ASSERT_TRUE(standin.waitForRequests(1));
        ASSERT_TRUE(marker());
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
    auto cancelled =
        std::make_shared<DownLoadFileTool>(standin.url("/notes.txt"), target, &listener);
    // Cancelled before it is run, so main has to notice that and send nothing.
    cancelled->cancel();
    cancelled->main();
    standin.clearRequests();
    ASSERT_TRUE(marker());
    EXPECT_EQ(standin.requestCount(), 1u) << "the marker alone";
    // One path in all, that of the first download: neither the two failures nor the cancelled tool
    // added to the list they share with it.
    EXPECT_EQ(listener.paths.size(), 1u);
}

} // namespace
