#include "tests/settings/SettingsFixture.h"

#include "PXLibrary/UIPlaceHolderTextView.h"
#include "app/model/Share.h"
#include "app/settings/FeedbackViewController.h"
#include "app/settings/ShareViewController.h"
#include "app/settings/VersionsViewController.h"
#include "platform/Bundle.h"
#include "platform/ui/ComposeViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/TableViewCell.h"
#include "tools/standin/SettingsService.h"

#include <fstream>

namespace test {
namespace {

using nlohmann::json;
using platform::ComposedMessage;

// Repeats whole strings, not characters: repeat("建议", 75) yields 150 characters. A count of zero
// or less yields an empty string.
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

class FeedbackShareAboutTest : public SettingsFixture {
protected:
    // A failed ASSERT leaves only this helper, not the calling test, so callers still check that
    // the expected screen is shown.
    void openFromMore(const std::string& row) {
        showTab(3);
        ASSERT_TRUE(drive("tap \"" + row + "\""));
    }
    static std::string sampleShareText() {
        std::ifstream in(standin::SettingsService::defaultDataDirectory() / "share.json");
        return json::parse(in, nullptr, false).value("shareContent", "");
    }
    // The senders accept whatever they are given, so a send ends as sent without a real device.
    // With mail false no mail sender is set here, which stands for a device without a mail
    // account.
    static void installSenders(bool mail) {
        platform::MessageComposeViewController::setTextMessageSender(
            [](const ComposedMessage&) { return true; });
        if (mail)
            platform::MailComposeViewController::setMailSender(
                [](const ComposedMessage&) { return true; });
    }
    // Taps a share button, sends what its composer shows, and answers what went.
    std::optional<ComposedMessage> shareThrough(ShareViewController* screen,
                                                const std::string& button) {
        // Counted before the tap, because earlier shares are still in the history.
        const auto before = platform::ComposeViewController::history().size();
        if (!screen || !drive("tap @" + button))
            return std::nullopt;
        platform::UIDriver::settle();
        // The cast gives null both when nothing was presented and when something other than a
        // composer was; either way the answer is empty.
        auto* composer =
            dynamic_cast<platform::ComposeViewController*>(screen->presentedViewController());
        if (!composer)
            return std::nullopt;
        // Taken before sending, since the last wait asks the view for its window after the
        // composer may have been dismissed.
        const auto shownView = composer->view();
        composer->send();
        if (!waitFor([&] { return platform::ComposeViewController::history().size() > before; }))
            return std::nullopt;
        // Dismissed: the composer has slid out of the window.
        waitFor([&] { return !screen->presentedViewController() && !shownView->window(); });
        return platform::ComposeViewController::history().back();
    }
};

TEST_F(FeedbackShareAboutTest, FeedbackOfUpTo150CharactersIsSent) {
    struct Case {
        const char* name;
        std::string text;
        const char* alert; // nothing sent when set
    };
    // The limits are tested from both sides. The emoji takes two UTF-16 units, so 148 + 2 makes
    // exactly 150 and passes, while 151 plain characters are refused. Spaces count as content:
    // three of them are sent unchanged, and only a truly empty text is refused.
    const Case cases[] = {
        {.name = "empty", .text = "", .alert = "你的意见不能为空哦~"},
        {.name = "151 characters", .text = repeat("好", 151), .alert = "意见长度不能超过150字哦~"},
        {.name = "150 with a character outside the basic plane",
         .text = repeat("好", 148) + "😀",
         .alert = nullptr},
        {.name = "exactly 150", .text = repeat("建议", 75), .alert = nullptr},
        {.name = "spaces only", .text = "   ", .alert = nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFromMore("意见反馈");
        auto* screen = shown<FeedbackViewController>();
        ASSERT_TRUE(screen);
        if (!c.text.empty())
            screen->content()->setText(c.text);
        // Leaves only this case's requests, so the checks for none and for exactly one hold on
        // later rounds too.
        standin().clearRequests();
        ASSERT_TRUE(drive("tap \"提交\""));
        // A refusal leaves the form open, so its alert is closed and the test goes back itself.
        // After a success the screen returns to "更多" on its own, which the next round relies on.
        if (c.alert) {
            EXPECT_EQ(shownAlert(), c.alert);
            ASSERT_TRUE(drive("alert \"确定\""));
            platform::UIDriver::settle();
            EXPECT_TRUE(mainRequests("/sys/common/app/suggest").empty());
            drive("back");
            continue;
        }
        ASSERT_TRUE(waitFor([&] { return mainRequests("/sys/common/app/suggest").size() == 1; }));
        const auto sent = ownFields(mainRequests("/sys/common/app/suggest")[0]);
        EXPECT_EQ(sent.value("userID", ""), "0");
        EXPECT_EQ(sent.value("content", ""), c.text);
        EXPECT_TRUE(waitForToast("提交成功，感谢您提供的宝贵建议~"));
        EXPECT_TRUE(waitFor([this] { return top() && top()->title() == "更多"; }));
    }
}

TEST_F(FeedbackShareAboutTest, AFailedFeedbackKeepsTheTextForAnotherTry) {
    reply("/sys/common/app/suggest", {{"success", 0}, {"msg", "服务器繁忙"}});
    openFromMore("意见反馈");
    ASSERT_TRUE(drive("type @content \"食堂的营业时间能否延长？\"\ntap \"提交\""));
    EXPECT_TRUE(waitForToast("提交失败"));
    // Finding the form still on top shows that a failure does not leave the screen, unlike a
    // success.
    auto* screen = shown<FeedbackViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->content()->text(), "食堂的营业时间能否延长？");
}

TEST_F(FeedbackShareAboutTest, SharingSendsTheShareTextBySmsAndMailBesideTheQrPicture) {
    installSenders(true);
    openFromMore("分享给好友");
    auto* screen = shown<ShareViewController>();
    ASSERT_TRUE(screen);
    // The text arrives after the screen opens. A tap before that could compose an empty message,
    // so both shares wait for it.
    ASSERT_TRUE(waitFor([&] { return !screen->shareBody().empty(); }));
    EXPECT_EQ(screen->shareBody(), sampleShareText());
    // The QR picture replaces the app's mark, scaled to 200 points.
    ASSERT_TRUE(waitFor([&] { return !mainRequests("/apps/qrcode.png").empty(); }));
    // A second wait is needed because the request is recorded before its picture has been decoded
    // and placed.
    EXPECT_TRUE(waitFor([&] {
        const auto size = screen->codeImage()->image().size();
        return size.width == 200 && size.height == 200;
    }));

    const auto sms = shareThrough(screen, "shareSMS");
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->kind, ComposedMessage::Kind::TextMessage);
    EXPECT_EQ(sms->body, sampleShareText());
    EXPECT_TRUE(sms->recipients.empty());
    EXPECT_EQ(sms->outcome, ComposedMessage::Outcome::Sent);

    // Again from a fresh share screen.
    ASSERT_TRUE(drive("back"));
    openFromMore("分享给好友");
    // The earlier pointer belongs to the screen just left, so it is replaced before anything is
    // read.
    screen = shown<ShareViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->shareBody().empty(); }));
    const auto mail = shareThrough(screen, "shareMail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->kind, ComposedMessage::Kind::Mail);
    EXPECT_EQ(mail->body, sampleShareText());
    EXPECT_FALSE(mail->isHTML);
    EXPECT_TRUE(mail->attachments.empty()) << "the QR picture stays on the screen";
}

TEST_F(FeedbackShareAboutTest, WithoutAShareRecordTheComposersOpenEmptyAndWithoutMailNothing) {
    installSenders(false);
    reply("/sys/common/app/update/new", {{"success", 1}, {"items", json::array()}});
    openFromMore("分享给好友");
    auto* screen = shown<ShareViewController>();
    // With an empty list there is no share text to wait for, so the request itself marks the load,
    // followed by a settle for its answer. A null screen ends in shareThrough(), which then
    // returns nothing.
    ASSERT_TRUE(waitFor([&] { return !mainRequests("/sys/common/app/update/new").empty(); }));
    platform::UIDriver::settle();
    const auto sms = shareThrough(screen, "shareSMS");
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->body, "");
    // No mail account: the button does nothing.
    ASSERT_TRUE(drive("back"));
    openFromMore("分享给好友");
    screen = shown<ShareViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(drive("tap @shareMail"));
    platform::UIDriver::settle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(shownAlert(), "");
}

TEST_F(FeedbackShareAboutTest, TheAboutPageShowsTheVersionAndTheDeploymentsNames) {
    openFromMore("关于");
    auto* screen = shown<VersionsViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->tableData(),
              (std::vector<std::string>{"当前版本：", "版权所有：", "技术支持："}));
    const std::string version = platform::Bundle::mainBundle().shortVersion();
    // An empty version would make the text search below meaningless.
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(drive("expect \"" + version + "\"\nexpect \"" + kCopyright + "\"\nexpect \"" +
                      kSupport + "\""));
    // Each value is centred in the room beside its title, not pushed to the right end.
    for (const std::string& detail : {version, std::string(kCopyright), std::string(kSupport)}) {
        SCOPED_TRACE(detail);
        const auto found =
            std::dynamic_pointer_cast<platform::Label>(driver->find('"' + detail + '"'));
        ASSERT_TRUE(found);
        // The label sits two levels below its cell, which is needed to reach the title beside it.
        const auto* cell = dynamic_cast<platform::TableViewCell*>(found->superview()->superview());
        ASSERT_TRUE(cell);
        const auto& value = *found;
        const auto& title = *cell->textLabel();
        EXPECT_EQ(value.textAlignment(), platform::TextAlignment::Center);
        // The value starts 5 points after the title: a title ending at 80 puts it at 85. The width
        // check then ensures that the text fits without being cut.
        EXPECT_DOUBLE_EQ(value.frame().x, title.frame().maxX() + 5);
        EXPECT_GE(value.frame().width, value.sizeThatFits({0, 0}).width);
    }
}

} // namespace
} // namespace test
