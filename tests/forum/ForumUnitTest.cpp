#include "tests/forum/ForumFixture.h"

#include "PXLibrary/DownLoadTool.h"
#include "UI/IM/faces/CreateChatMsgView.h"
#include "app/forum/CommentCell.h"
#include "app/forum/ForumFormat.h"
#include "app/forum/PostCell.h"
#include "app/forum/ReplyCell.h"
#include "app/model/Post.h"
#include "app/model/PostComment.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/TestPictures.h"

#include <gtest/gtest.h>

#include <filesystem>

using json = nlohmann::json;

namespace test {
namespace {

TEST(ForumFormatTest, DatesUseTheCalendarYearInTheDevicesZone) {
    // The zone has to be set before any date is formatted. 1420070400000 is midnight UTC on 1
    // January 2015, which is 19:00 on 31 December 2014 in New York, so a UTC date would fail the
    // first case.
    DeviceZone zone("America/New_York");
    struct Case {
        const char* milliseconds;
        const char* date;
    };
    // Empty text and "12ab" both give an empty date: digits followed by letters are not read as
    // 12.
    const Case cases[] = {
        {"1420070400000", "2014-12-31"}, // week-based year 2015
        {"1735560000000", "2024-12-30"}, // week-based year 2025
        {"1765000000000", "2025-12-06"}, {"", ""}, {"12ab", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        EXPECT_EQ(ForumFormat::date(c.milliseconds), c.date);
    }
}

class ForumPictureTest : public ForumFixture {};

TEST_F(ForumPictureTest, OnlyWebAddressesAreFetched) {
    standin().on("/pic.png", [](const RecordedRequest&) { return pngReply(8, 8); });
    // The fallback is 3 wide and the served picture 8, so the width alone tells which one a view
    // shows.
    const auto fallback = picture(3, 3);
    const std::string refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/pic.png",
                                   "127.0.0.1/pic.png", "http://", ""};
    for (const auto& address : refused) {
        SCOPED_TRACE(address);
        auto view = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 10, 10});
        ForumFormat::fetchPicture(view, address, {8, 8}, fallback);
        // Read with no wait: for a refused address the fallback must be in the view when
        // fetchPicture returns.
        EXPECT_EQ(view->image().size().width, 3);
    }
    auto view = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 10, 10});
    ForumFormat::fetchPicture(view, standin().url("/pic.png"), {8, 8}, fallback);
    EXPECT_TRUE(waitFor([&] { return view->image().size().width == 8; }));
    EXPECT_EQ(requestsTo(standin(), "/pic.png").size(), 1u);
}

TEST_F(ForumPictureTest, ReusedRowsShowOnlyTheirOwnRecord) {
    PostCell post;
    post.configerCellByData(Post(json{{"subject", "通知"}, {"isTop", 1}}));
    EXPECT_EQ(post.titleLabel()->text(), "[置顶]通知");
    // The flag comes as the number 1 above and as the string "0" here. Taking any non-empty string
    // for true would keep the prefix.
    post.configerCellByData(Post(json{{"subject", "闲聊"}, {"isTop", "0"}}));
    EXPECT_EQ(post.titleLabel()->text(), "闲聊");
    EXPECT_EQ(post.titleLabel()->textColor(), platform::Color::blackColor());

    ReplyCell reply;
    // The message with a bracketed code leaves the plain label empty, and the next record must
    // fill it again. That one has an empty nickName, so the author is shown instead.
    reply.configCellByData(PostComment(json{{"author", "T0328"}, {"message", "好[001]"}}));
    EXPECT_EQ(reply.allContentL()->text(), "");
    reply.configCellByData(
        PostComment(json{{"author", "T0328"}, {"nickName", ""}, {"message", "好"}}));
    EXPECT_EQ(reply.allContentL()->text(), "T0328:好");

    CommentCell comment;
    auto withReplies = std::make_shared<PostComment>(json{{"message", "有回复"}});
    // One empty object is enough, since the colour follows from having replies and not from what
    // they say.
    withReplies->children().push_back(json::object());
    comment.configerCellWithComment(withReplies, kAccount);
    EXPECT_NE(comment.contentL()->textColor(), platform::Color::blackColor());
    comment.configerCellWithComment(std::make_shared<PostComment>(json{{"message", "无回复"}}),
                                    kAccount);
    EXPECT_EQ(comment.contentL()->textColor(), platform::Color::blackColor());
    // With no message the height is just the fixed parts, 62 + 15 = 77, the same two numbers added
    // to the face layout's height below.
    EXPECT_EQ(CommentCell::getCellHeight(PostComment(json::object())), 77);

    // Faces make a text taller than its plain measure: the layout and the row make room for it.
    const std::string withFaces = "光线确实不错[023]，建议再压一点高光，天空会更通透一些[070][070]";
    const PostComment long_(json{{"message", withFaces}});
    const double plain = ForumFormat::textHeight(withFaces, 14, CommentCell::kTextWidth);
    const double laidOut =
        CreateChatMsgView::layoutText(withFaces, CreateChatMsgView::Codes::Forum).size.height;
    // If both measures were equal, the height checks below would also pass for a row that ignores
    // its faces.
    ASSERT_GT(laidOut, plain);
    comment.configerCellWithComment(std::make_shared<PostComment>(long_), kAccount);
    ASSERT_TRUE(comment.faceLayout());
    EXPECT_EQ(comment.faceLayout()->frame().height, laidOut);
    EXPECT_EQ(CommentCell::getCellHeight(long_), laidOut + 62 + 15);
}

// A comment row whose avatar is on its way, its cell then given a comment without one: the
// default avatar stays when the earlier row's download lands.
TEST_F(ForumPictureTest, AReusedCommentRowShowsNoAvatarOfTheRowBefore) {
    // Holding the reply keeps the first avatar's download open until release(), so the cell is
    // surely given its second comment while the download is under way.
    standin().on("/corvane/head/1.png", [this](const RecordedRequest&) {
        standin().holdUntilReleased();
        return pngReply(8, 8);
    });
    CommentCell cell;
    std::shared_ptr<platform::ImageView> avatar;
    for (const auto& sub : cell.contentView()->subviews())
        if (sub->name() == "iconImgV")
            avatar = std::dynamic_pointer_cast<platform::ImageView>(sub);
    ASSERT_TRUE(avatar);
    cell.configerCellWithComment(
        std::make_shared<PostComment>(json{{"pic", "/head/1.png"}, {"message", "有头像"}}),
        kAccount);
    ASSERT_TRUE(standin().waitForHeld(1));
    cell.configerCellWithComment(std::make_shared<PostComment>(json{{"message", "无头像"}}),
                                 kAccount);
    standin().release();
    const std::string address = standin().url("/corvane/head/1.png");
    // The cache file shows that the download has finished, and settling then lets its completion
    // reach the view. Without both steps the last check could pass before the late 8 by 8 picture
    // had its chance to appear.
    ASSERT_TRUE(
        waitFor([&] { return std::filesystem::exists(DownLoadTool::cacheFileForUrl(address)); }));
    platform::UIDriver::settle();
    EXPECT_EQ(avatar->image().size(), platform::Image::named("defaultHeader@2x").size());
}

} // namespace
} // namespace test
