#include "tests/anniversary/AnniversaryFixture.h"

#include "app/api/CVNetworkManager.h"
#include "app/anniversary/PatyImageViewController.h"
#include "app/home/PictureViewer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

namespace test {
namespace {

using json = nlohmann::json;

class PatyImageScreenTest : public AnniversaryFixture {
protected:
    PatyImageViewController& openAlbum() {
        open(std::make_shared<PatyImageViewController>());
        return screen<PatyImageViewController>();
    }
};

TEST_F(PatyImageScreenTest, SevenPicturesMakeThreeRowsAndATapOpensTheViewerOnIt) {
    auto& screen = openAlbum();
    ASSERT_TRUE(waitFor([&] { return screen.imageViews().size() == 7; }));
    EXPECT_EQ(screen.title(), "宣传画册");
    EXPECT_EQ(bodiesTo("/xqSchedule/pictures").size(), 1u);
    const double columns[] = {10, 115, 220};
    // Three to a row: the column is i % 3 and the row is i / 3, a whole-number division. Picture 5
    // is in column 2 of row 1, so x is 220 and y is 1 * 105 + 20 = 125.
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const auto frame = screen.imageViews()[i]->frame();
        EXPECT_EQ(frame.x, columns[i % 3]);
        EXPECT_EQ(frame.y, static_cast<double>(i / 3) * 105 + 20);
        EXPECT_EQ(frame.width, 90);
        EXPECT_EQ(screen.imageViews()[i]->tag(), static_cast<int>(i));
    }
    EXPECT_EQ(screen.scView()->frame().height, 775);
    EXPECT_EQ(screen.scView()->contentSize().height, 3375);
    // The pictures come from the main service base.
    ASSERT_TRUE(waitFor(
        [&] { return requestsTo(standin(), "/corvane/anniversary/album-7.png").size() == 1; }));

    drive("tap @picture4");
    ASSERT_TRUE(waitFor([&] { return driver->find("@pictureViewer") != nullptr; }));
    auto viewer = std::dynamic_pointer_cast<PictureViewer>(driver->find("@pictureViewer"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->currentIndex(), 4u);
    viewer->dismiss();
}

TEST_F(PatyImageScreenTest, RepliesWithoutPathsShowNothingAndAFailureSaysSo) {
    struct Case {
        const char* name;
        json reply;
        std::size_t thumbnails;
    };
    // One text can hold several paths: "a.png,b.png," splits into two paths and an empty one after
    // the last comma, hence three thumbnails. In the JSON lists {42} is an array, while {{"a",
    // "b"}} becomes an object because it is a pair with a text key.
    const Case cases[] = {
        {"no items", {{"success", 1}}, 0},
        {"an empty list", {{"success", 1}, {"items", json::array()}}, 0},
        {"a number first", {{"success", 1}, {"items", {42}}}, 0},
        {"an empty text", {{"success", 1}, {"items", {""}}}, 0},
        {"items an object", {{"success", 1}, {"items", {{"a", "b"}}}}, 0},
        {"a trailing comma", {{"success", 1}, {"items", {"a.png,b.png,"}}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/xqSchedule/pictures", c.reply);
        auto& screen = openAlbum();
        // A case without thumbnails changes nothing on the screen to wait for, so the wait is for
        // one request sent and none pending.
        ASSERT_TRUE(waitFor([&] {
            return bodiesTo("/xqSchedule/pictures").size() == 1 &&
                   gNetworkManager().pendingCount() == 0;
        }));
        EXPECT_EQ(screen.imageViews().size(), c.thumbnails);
        if (c.thumbnails == 3) {
            EXPECT_EQ(screen.urls().back(), "");
        }
        // The wait above wants exactly one request, so the next case has to start from an empty
        // record.
        standin().clearRequests();
    }

    reply("/xqSchedule/pictures", {{"success", 0}, {"msg", "系统繁忙"}});
    auto& failed = openAlbum();
    EXPECT_TRUE(waitForToast("获取画册失败，请返回重试！"));
    EXPECT_TRUE(failed.imageViews().empty());
}

} // namespace
} // namespace test
