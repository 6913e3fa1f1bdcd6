/*
 * Checks how pictures are fetched, shared between waiters, kept in memory and on disk, and scaled,
 * without any view involved. Waiting objects take the place of views: fetchImage returns a picture
 * that is at hand directly, and otherwise returns a null one and lets the delegate hear the end of
 * the download while the run loop turns. Downloads are looked up by a key made from the address
 * alone, while the memory cache also tells sizes and rounding apart. The cache, the file manager
 * and the scaling helpers have tests of their own after those of the manager.
 */
#include "PXLibrary/PXCacheManager.h"
#include "PXLibrary/PXFileManager.h"
#include "PXLibrary/PXImageManager.h"
#include "PXLibrary/PXUtil.h"
#include "PXLibrary/PictureFailures.h"
#include "platform/RunLoop.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

using platform::Image;
using platform::Size;

namespace {

// Appends every delivery instead of keeping the last, so a picture delivered twice or to the wrong
// waiter shows in the list. The image is kept as well, for checks of its size and even of its
// pixel address.
class Waiting final : public PXImageProtocol {
public:
    void PXImage(const Image& image, bool FetchResult, const std::any&) override {
        results.push_back({image, FetchResult});
    }
    struct Result {
        Image image;
        bool ok;
    };
    std::vector<Result> results;
};

// The key set here is the one later passed to isDownloading, waitingCount and cancelFetch. It
// comes from the address alone, so options differing only in size or rounding meet in one
// download.
std::shared_ptr<PXImageOption> optionFor(const std::string& url,
                                         const std::shared_ptr<Waiting>& delegate) {
    auto option = std::make_shared<PXImageOption>();
    option->setUrl(url);
    option->setKey(PXUtil::hashString(url));
    option->setDelegate(delegate);
    return option;
}

class ImageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Files outlive a manager and would be served without a request, so they are cleared
        // before each test.
        PXFileManager().clearCachedImages();
        manager = std::make_unique<PXImageManager>();
        standin.on("/pic.png", [](const auto&) { return test::pngReply(40, 20); });
        standin.on("/other.png", [](const auto&) { return test::pngReply(10, 10); });
        standin.on("/page.html",
                   [](const auto&) { return test::Reply::text("<html>no picture</html>"); });
        // Breaks a PNG reply off early, so that only the start of a picture arrives.
        standin.on("/cut.png", [](const auto&) {
            test::Reply reply = test::pngReply(40, 20);
            reply.cutAfter = 20;
            return reply;
        });
    }
    void TearDown() override {
        manager.reset();
        standin.stop();
    }
    // True once each delegate has at least one result, false if that takes longer than 10 seconds.
    // An empty list counts as settled at once.
    bool settled(const std::vector<std::shared_ptr<Waiting>>& delegates) {
        return platform::RunLoop::runUntil(
            [&] {
                for (const auto& d : delegates)
                    if (d->results.empty())
                        return false;
                return true;
            },
            10);
    }
    // The file is named by the address alone, without size or rounding, so one file serves every
    // option for that address.
    std::filesystem::path cached(const std::string& url) const {
        return PXFileManager::folderPath(PXFileManager::Images) / PXUtil::hashString(url);
    }
    test::HttpStandin standin;
    std::unique_ptr<PXImageManager> manager;
};

TEST_F(ImageManagerTest, MemoryKeyFollowsTheAddressSizeAndRounding) {
    PXImageOption option;
    option.setUrl("http://host/a.png");
    // A key that does not match the address, to show that cacheKey hashes the address and ignores
    // the key.
    option.setKey("elsewhere");
    const std::string hash = PXUtil::hashString("http://host/a.png");
    EXPECT_EQ(option.cacheKey(), hash + "_0");
    option.setRoundCorner(true);
    EXPECT_EQ(option.cacheKey(), hash + "_1");
    option.setCompress(true);
    // The sizes are rounded to the nearest whole number, 80.4 to 80 and 59.6 to 60, and stand
    // before the final digit, which is 1 for rounded corners and 0 without.
    option.setCompressSize({80.4f, 59.6f});
    EXPECT_EQ(option.cacheKey(), hash + "_80_60_1");
}

TEST_F(ImageManagerTest, AddressesThatAreNotHttpAreRefused) {
    auto delegate = std::make_shared<Waiting>();
    // The last address shows that the scheme is compared with regard to case: in capitals it is
    // refused like any other scheme.
    for (const std::string url : {"", "http", "ftp://127.0.0.1/a.png", "HTTP://127.0.0.1/a.png"}) {
        SCOPED_TRACE(url);
        auto option = optionFor(url, delegate);
        EXPECT_TRUE(manager->fetchImage(option).isNull());
        EXPECT_FALSE(manager->isDownloading(option->key()));
        EXPECT_EQ(manager->waitingCount(option->key()), 0u);
    }
    // Being accepted depends on the address, not on reaching anyone: the download counts as under
    // way right after the call, before the run loop has turned.
    auto accepted = optionFor("https://127.0.0.1:1/a.png", delegate);
    manager->fetchImage(accepted);
    EXPECT_TRUE(manager->isDownloading(accepted->key()));
}

TEST_F(ImageManagerTest, OneDownloadServesEveryWaiterPreparedForItsOwnOption) {
    const std::string url = standin.url("/pic.png");
    auto plain = std::make_shared<Waiting>();
    auto small = std::make_shared<Waiting>();
    auto rounded = std::make_shared<Waiting>();
    auto smallOption = optionFor(url, small);
    smallOption->setCompress(true);
    smallOption->setCompressSize({20, 20});
    smallOption->setCropType(1);
    auto roundOption = optionFor(url, rounded);
    roundOption->setRoundCorner(true);

    EXPECT_TRUE(manager->fetchImage(optionFor(url, plain)).isNull());
    EXPECT_TRUE(manager->fetchImage(optionFor(url, plain)).isNull()); // listed once
    EXPECT_TRUE(manager->fetchImage(smallOption).isNull());
    EXPECT_TRUE(manager->fetchImage(roundOption).isNull());
    // Three and not four, because the second ask by plain finds it already on the list. Waiters
    // with different sizes and rounding are counted together, as they share the key.
    EXPECT_EQ(manager->waitingCount(smallOption->key()), 3u);
    ASSERT_TRUE(settled({plain, small, rounded}));
    EXPECT_EQ(standin.requestCount(), 1u);
    ASSERT_EQ(plain->results.size(), 1u);
    EXPECT_TRUE(plain->results[0].ok);
    EXPECT_EQ(plain->results[0].image.size(), (Size{40, 20}));
    // Crop type 1 keeps the proportions: 40 x 20 into 20 x 20 is scaled by one half, giving 20 x
    // 10.
    EXPECT_EQ(small->results[0].image.size(), (Size{20, 10})) << "fitted into 20 x 20";
    EXPECT_EQ(rounded->results[0].image.size(), (Size{40, 20}));
    EXPECT_TRUE(std::filesystem::exists(cached(url))) << "named by the string hash";
    EXPECT_FALSE(manager->isDownloading(smallOption->key()));

    // From memory: the very same pixels; after a restart, from the file without a download.
    const Image again = manager->fetchImage(smallOption);
    // The same pixel address means that the prepared picture itself was kept, and not scaled anew
    // for this ask.
    EXPECT_EQ(again.data(), small->results[0].image.data());
    // A new manager starts with nothing in memory, so the next picture has to be prepared again
    // from the file; the request count stays at 1.
    manager = std::make_unique<PXImageManager>();
    const Image fromFile = manager->fetchImage(smallOption);
    EXPECT_EQ(fromFile.size(), (Size{20, 10}));
    EXPECT_EQ(standin.requestCount(), 1u);
}

// A reused view waits only for its last ask: the earlier picture still downloads and is kept,
// but never reaches the view, whichever download ends first.
TEST_F(ImageManagerTest, AViewThatAsksForAnotherPictureGetsOnlyTheLastOne) {
    auto view = std::make_shared<Waiting>();
    auto first = optionFor(standin.url("/pic.png"), view);
    auto second = optionFor(standin.url("/other.png"), view);
    second->setCompress(true);
    second->setCompressSize({5, 5});
    manager->fetchImage(first);
    manager->fetchImage(second);
    // The second ask ends the first wait at once, before either download has finished.
    EXPECT_EQ(manager->waitingCount(first->key()), 0u);
    EXPECT_EQ(manager->waitingCount(second->key()), 1u);
    // Waits for both downloads to end rather than for a result, since a wrong delivery of the
    // first picture could come after the right one.
    ASSERT_TRUE(platform::RunLoop::runUntil(
        [&] {
            return !manager->isDownloading(first->key()) && !manager->isDownloading(second->key());
        },
        10));
    ASSERT_EQ(view->results.size(), 1u);
    EXPECT_EQ(view->results[0].image.size(), (Size{5, 5}));
    EXPECT_TRUE(std::filesystem::exists(cached(standin.url("/pic.png"))));

    // An ask served at once from memory also ends the wait for an earlier one.
    manager->fetchImage(optionFor(standin.url("/page.html"), view));
    // Served through the return value and not through the delegate. That is why the list still has
    // one entry at the end, with the failure of /page.html not heard either.
    EXPECT_FALSE(manager->fetchImage(second).isNull());
    ASSERT_TRUE(platform::RunLoop::runUntil(
        [&] { return !manager->isDownloading(PXUtil::hashString(standin.url("/page.html"))); },
        10));
    EXPECT_EQ(view->results.size(), 1u);
}

TEST_F(ImageManagerTest, WhatIsNotAPictureFailsAndIsNotKept) {
    for (const std::string path : {"/page.html", "/missing.png", "/cut.png"}) {
        SCOPED_TRACE(path);
        const std::string url = standin.url(path);
        auto delegate = std::make_shared<Waiting>();
        manager->fetchImage(optionFor(url, delegate));
        ASSERT_TRUE(settled({delegate}));
        EXPECT_FALSE(delegate->results[0].ok);
        EXPECT_TRUE(delegate->results[0].image.isNull());
        // A file left behind would be found by the next fetch and taken for the picture.
        EXPECT_FALSE(std::filesystem::exists(cached(url)));
        EXPECT_FALSE(manager->isDownloading(PXUtil::hashString(url)));
    }
}

// A failed picture is downloaded once however often its views ask (each is told it failed),
// until the user asks anew.
TEST_F(ImageManagerTest, AFailedPictureIsDownloadedOnceUntilTheUserAsksAnew) {
    const std::string url = standin.url("/page.html");
    const auto downloads = [&] {
        const auto requests = standin.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [](const auto& r) { return r.path == "/page.html"; });
    };
    // Every ask has a delegate of its own, so each must be told of the failure even when nothing
    // is downloaded for it. A failed ASSERT leaves only this lambda, and the test goes on with the
    // counts after it.
    const auto askThreeTimes = [&] {
        for (int i = 0; i < 3; ++i) {
            auto delegate = std::make_shared<Waiting>();
            EXPECT_TRUE(manager->fetchImage(optionFor(url, delegate)).isNull());
            ASSERT_TRUE(settled({delegate}));
            EXPECT_FALSE(delegate->results[0].ok);
        }
    };
    askThreeTimes();
    EXPECT_EQ(downloads(), 1);
    // Failures are remembered in a shared object outside the manager, so it is that object which
    // has to be told to forget them.
    PictureFailures::shared().askAnew();
    askThreeTimes();
    EXPECT_EQ(downloads(), 2);
}

TEST_F(ImageManagerTest, ACancelledViewStopsWaitingWhileOthersAreStillServed) {
    const std::string url = standin.url("/pic.png");
    auto gone = std::make_shared<Waiting>();
    auto stays = std::make_shared<Waiting>();
    manager->fetchImage(optionFor(url, gone));
    manager->fetchImage(optionFor(url, stays));
    manager->cancelFetch(PXUtil::hashString(url), gone.get());
    manager->cancelFetch(PXUtil::hashString(url), nullptr); // not waiting: nothing changes
    ASSERT_TRUE(settled({stays}));
    EXPECT_TRUE(stays->results[0].ok);
    EXPECT_TRUE(gone->results.empty());
}

TEST(PXCacheManagerTest, PurgeAtFortyDropsOnlyPicturesNobodyHolds) {
    PXCacheManager cache;
    const Image picture = test::picture(2, 2);
    std::vector<Image> shown;
    // Added with false as its last argument, which keeps it out of the purgeable count and out of
    // the purge, although nobody holds it.
    cache.addImage(picture.scaledToSize({1, 1}), "pinned", 0, false);
    for (int i = 0; i < 39; ++i) {
        // Each entry needs pixels of its own: if all were handles to one picture, holding one
        // would hold them all.
        const Image copy = picture.scaledToSize({1, 1});
        if (i % 3 == 0)
            shown.push_back(copy); // a view still shows it
        cache.addImage(copy, "p" + std::to_string(i), 0, true);
    }
    EXPECT_EQ(cache.purgeableCount(), 39u) << "no purge below 40";
    const Image last = picture.scaledToSize({1, 1}); // held by its caller while added
    cache.addImage(last, "p39", 0, true);
    // The fortieth picture starts the purge. Held are p0, p3 and so on up to p36, which makes 13,
    // and the one being added, so 14 stay.
    EXPECT_EQ(cache.purgeableCount(), shown.size() + 1);
    EXPECT_FALSE(cache.getImage("p39", 0).isNull());
    EXPECT_FALSE(cache.getImage("p0", 0).isNull());
    EXPECT_TRUE(cache.getImage("p1", 0).isNull());
    EXPECT_FALSE(cache.getImage("pinned", 0).isNull());

    // Removing by name works on the pinned picture too, which the purge left alone.
    cache.removeObject("pinned", 0);
    EXPECT_TRUE(cache.getImage("pinned", 0).isNull());
    EXPECT_TRUE(cache.getObject("", 0) == nullptr);
    cache.addObject(nullptr, "k", 0, true);
    EXPECT_FALSE(cache.getObject("k", 0));
}

TEST(PXFileManagerTest, SizeTextsAndFolders) {
    // Each unit changes at a power of 1024 and the number is cut, not rounded: 1048575 bytes are
    // just short of 1024 KB and read 1023KB. From 1073741824 bytes on there is no text.
    const struct {
        std::uintmax_t bytes;
        std::optional<std::string> text;
    } cases[] = {{1023, "1023字节"}, {1024, "1KB"},          {1048575, "1023KB"},
                 {1048576, "1MB"},   {1073741823, "1023MB"}, {1073741824, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(PXFileManager::sizeText(c.bytes), c.text) << c.bytes;

    PXFileManager files;
    ASSERT_TRUE(files.getCachedImagePath());
    EXPECT_FALSE(files.removeFile("x", 3));
    // A name that climbs out of the picture folder must not be removed.
    EXPECT_FALSE(files.removeFile("../x", PXFileManager::Images));
    EXPECT_TRUE(files.loadCachedImageFromFile("").isNull());
    EXPECT_TRUE(files.isFileEmpty(files.getCachedImagePath().value() / "none"));
}

TEST(PXUtilPictureTest, ScalingFillsFitsOrStretches) {
    const Image source = test::picture(200, 100);
    const struct {
        // For 200 x 100 into 100 x 100, type 0 fills the target by the larger factor, 1, and keeps
        // the overhang, type 1 fits by the smaller, 0.5, and type 2 stretches each side on its
        // own.
        std::uint32_t type;
        Size size;
    } cases[] = {{0, {200, 100}}, {1, {100, 50}}, {2, {100, 100}}};
    for (const auto& c : cases)
        EXPECT_EQ(PXUtil::imageByScalingAndCroppingForSize({100, 100}, source, c.type).size(),
                  c.size)
            << c.type;
    EXPECT_TRUE(PXUtil::imageByScalingAndCroppingForSize({100, 100}, source, 3).isNull());
    EXPECT_TRUE(PXUtil::imageByScalingAndCroppingForSize({0, 0}, source, 2).isNull());

    const Image round = PXUtil::createRoundedRectImage(source, {50.7, 30.2});
    // The sizes are cut to whole pixels here, 50.7 to 50, unlike in the cache key, which rounds to
    // the nearest.
    EXPECT_EQ(round.size(), (Size{50, 30}));
    // Goes through PNG because that keeps the alpha values, which tell a cut corner from a filled
    // middle.
    QImage pixels = QImage::fromData(QByteArray::fromStdString(round.pngData()));
    EXPECT_EQ(qAlpha(pixels.pixel(0, 0)), 0) << "the corner is cut";
    EXPECT_EQ(qAlpha(pixels.pixel(25, 15)), 255);
}

} // namespace
