// Any chat user can send a picture message whose address the app fetches: a few hundred bytes of
// GIF that decode to gigabytes show as a failed picture (the placeholder stays), a small
// animated one shows, and the app's peak memory stays bounded.
#include "PXLibrary/DownLoadQueue.h"
#include "platform/ui/ImageView.h"
#include "tests/IM/screens/ChatScreenFixture.h"
#include "tests/support/SanitizerAllowance.h"

#include <sys/resource.h>

using namespace chat_screen;

namespace {

void collectPictures(const platform::View& view, std::vector<const platform::ImageView*>& found) {
    if (view.name() == "chatPicture")
        if (const auto* picture = dynamic_cast<const platform::ImageView*>(&view))
            found.push_back(picture);
    for (const auto& sub : view.subviews())
        collectPictures(*sub, found);
}

// The app's bound, and the sanitizer build's quarantine on top.
constexpr double kPeakMegabytes = 300 + test::kSanitizerQuarantineMegabytes;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

class ChatPictureLimitsTest : public ChatScreenFixture {};

TEST_F(ChatPictureLimitsTest, PicturesThatWouldDecodeToGigabytesShowAsFailed) {
    const struct {
        const char* file;
        std::string bytes;
        bool shows;
    } pictures[] = {
        // 735 bytes: 29 frames on a 16000 x 16000 canvas, 29 GB decoded
        {"canvas.gif", test::gifBytes(16000, 16000, 29), false},
        // 2.4 KB: 100 frames on a 3000 x 3000 canvas, 3.6 GB decoded
        {"frames.gif", test::gifBytes(3000, 3000, 100), false},
        {"small.gif", test::gifBytes(60, 40, 10), true},
    };
    for (const auto& picture : pictures) {
        const std::string bytes = picture.bytes;
        media.on(std::string("/upload/im/picture/") + picture.file,
                 [bytes](const standin::RecordedRequest&) {
                     standin::Reply reply;
                     reply.body = bytes;
                     reply.contentType = "image/gif";
                     return reply;
                 });
    }
    auto chat = openChat(kFriendId, "1", kFriendName);
    std::size_t shown = 0;
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const std::string address = std::string("upload/im/picture/") + picture.file;
        ASSERT_TRUE(peer().emit(
            "msg",
            Json::array({Json::array({pushed(kFriendId, kFriendName,
                                             {{"mt", "2"}, {"rt", "1"}, {"mi", address}}, 0)})})));
        ASSERT_TRUE(waitFor([&] { return !requestsTo(media, "/" + address).empty(); }));
        ASSERT_TRUE(waitFor([] {
            return DownLoadQueue::shared().runningCount() == 0 &&
                   DownLoadQueue::shared().waitingCount() == 0;
        }));
        platform::UIDriver::settle();
        shown += picture.shows;
        std::vector<const platform::ImageView*> views;
        collectPictures(*window, views);
        ASSERT_FALSE(views.empty());
        const auto decoded = std::count_if(views.begin(), views.end(), [](const auto* view) {
            return view->image().frameDurations().size() == 10;
        });
        EXPECT_EQ(std::size_t(decoded), shown);
        for (const auto* view : views)
            EXPECT_LT(view->image().size().width, 1000);
    }
    EXPECT_LT(peakMegabytes(), kPeakMegabytes);
}
