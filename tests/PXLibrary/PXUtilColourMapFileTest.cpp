#include "PXLibrary/PXUtil.h"

#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "tests/support/HttpStandin.h"
#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Each pair of digits is one channel divided by 255, in either letter case, so "0a" gives 10 /
// 255. The length alone is not enough: the two Chinese characters also take six bytes and must
// still be refused.
TEST(PXUtil, WebColoursTakeExactlySixHexCharacters) {
    struct Case {
        const char* text;
        std::optional<platform::Color> color;
    };
    const Case cases[] = {
        {"FF8000", platform::Color(1, 128 / 255.0, 0, 1)},
        {"ff8000", platform::Color(1, 128 / 255.0, 0, 1)},
        {"0a0B0c", platform::Color(10 / 255.0, 11 / 255.0, 12 / 255.0, 1)},
        {"#FF8000", std::nullopt},
        {"FF800", std::nullopt},
        {"", std::nullopt},
        {"红橙", std::nullopt}, // six bytes, two characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto color = PXUtil::colorWithWebValue(c.text);
        // This has to stop the test on a mismatch, because the lines below read both optionals.
        ASSERT_EQ(color.has_value(), c.color.has_value());
        if (!color)
            continue;
        EXPECT_DOUBLE_EQ(color->red(), c.color->red());
        EXPECT_DOUBLE_EQ(color->green(), c.color->green());
        EXPECT_DOUBLE_EQ(color->blue(), c.color->blue());
        EXPECT_DOUBLE_EQ(color->alpha(), 1.0);
    }
}

TEST(PXUtil, DistancesAndRegionsOnTheMap) {
    // One degree of latitude, and of longitude on the equator, is about 111.3 km.
    EXPECT_NEAR(PXUtil::metersBetweenX1(0, 0, 1, 0), 111319.5, 1);
    EXPECT_NEAR(PXUtil::metersBetweenX1(0, 0, 0, 1), 111319.5, 1);
    // At 60 degrees north a degree of longitude is half as long.
    EXPECT_NEAR(PXUtil::metersBetweenX1(60, 10, 60, 11), 111319.5 / 2, 50);
    // Equal points must give exactly 0, with no rounding residue, and swapping the two ends must
    // not change the result.
    EXPECT_DOUBLE_EQ(PXUtil::metersBetweenX1(30.5, 114.3, 30.5, 114.3), 0);
    EXPECT_DOUBLE_EQ(PXUtil::metersBetweenX1(30.5, 114.3, 31, 115),
                     PXUtil::metersBetweenX1(31, 115, 30.5, 114.3));

    const auto region = PXUtil::regionWithCenter({30.5, 114.3}, 1000);
    EXPECT_DOUBLE_EQ(region.center.latitude, 30.5);
    EXPECT_DOUBLE_EQ(region.center.longitude, 114.3);
    // For 1000 the expected span is 1000 / 1.41421 = 707.1 metres, and 707.1 / 111000 is about
    // 0.00637 degrees. The longitude span is the same number of degrees and is not widened for the
    // latitude.
    EXPECT_NEAR(region.latitudeDelta, 1000 / std::sqrt(2.0) / 111000, 1e-12);
    EXPECT_DOUBLE_EQ(region.longitudeDelta, region.latitudeDelta);
}

// Gives "" for a file that cannot be opened as well as for an empty one, so existence is checked
// separately.
std::string contents(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

TEST(PXUtil, DocumentsFileIsFetchedOnceAndNeverLeavesDocuments) {
    const test::TemporaryHome home; // no file of an earlier test in Documents
    test::HttpStandin server;
    server.on("/voice/a/1.amr",
              [](const test::RecordedRequest&) { return test::Reply::text("#!AMR voice"); });
    const auto documents = platform::Paths::documents();

    const std::string path = PXUtil::saveFileToDocumentsIM("a/1.amr", server.url("/voice"));
    EXPECT_EQ(path, (documents / "a/1.amr").string());
    EXPECT_EQ(contents(path), "#!AMR voice");
    EXPECT_EQ(PXUtil::saveFileToDocumentsIM("a/1.amr", server.url("/voice")), path);
    EXPECT_EQ(server.requestCount(), 1u) << "a file already there is not fetched again";

    // From another thread the call blocks that thread while the main loop runs the transfer.
    std::string fromThread = "unset";
    std::atomic<bool> returned = false;
    // The worker writes fromThread before it sets the flag, and the string is read only after the
    // join. Joining without running the loop first would leave the transfer with nobody to drive
    // it.
    std::thread worker([&] {
        fromThread = PXUtil::saveFileToDocumentsIM("b/missing.amr", server.url("/voice"));
        returned = true;
    });
    EXPECT_TRUE(platform::RunLoop::runUntil([&] { return returned.load(); }, 30));
    worker.join();
    EXPECT_EQ(fromThread, "") << "a 404 is a failure";
    EXPECT_FALSE(std::filesystem::exists(documents / "b/missing.amr"));

    // Counting restarts here: the refused names must add nothing, and the attempts further down
    // count from zero.
    server.clearRequests();
    // Climbing out directly, climbing out after a descent, an absolute path, an empty name and
    // backslashes are each refused before a request is sent. "a\b.amr" climbs nowhere and is
    // refused for its backslash.
    for (const char* outside : {"../escape.amr", "a/../../escape.amr", "/tmp/escape.amr", "",
                                "..\\escape.amr", "a\\b.amr"}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(PXUtil::saveFileToDocumentsIM(outside, server.url("/voice")), "");
    }
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(documents.parent_path() / "escape.amr"));

    // An empty answer is not kept: the next call asks again
    server.on("/voice/c/empty.amr",
              [](const test::RecordedRequest&) { return test::Reply::text(""); });
    for (int attempt = 1; attempt <= 2; ++attempt) {
        const auto fetched = PXUtil::fetchFileToDocuments("c/empty.amr", server.url("/voice"));
        EXPECT_EQ(fetched.result, PXUtil::DocumentsFile::Result::Empty);
        EXPECT_EQ(fetched.path, "");
        EXPECT_EQ(server.requestCount(), static_cast<std::size_t>(attempt));
    }
    EXPECT_FALSE(std::filesystem::exists(documents / "c/empty.amr"));
}

} // namespace
