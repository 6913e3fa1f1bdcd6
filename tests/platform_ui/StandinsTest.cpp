/*
 * Tests how an app's requests to open an address, send a text or mail, pick a picture or fire a
 * reminder are answered and reported. A test first supplies the other side itself, as a handler, a
 * sender, a queued answer or a delegate, then makes the request and compares what that side
 * received with what the caller was told. These hooks are reached through static calls or shared
 * objects and outlive a single test, so the tests empty them before use or put them back at the
 * end.
 */
#include "tests/support/ScreenTest.h"

#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/LocalNotificationScheduler.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/URLHandoff.h"
#include "tests/support/doubles/FixedClock.h"

#include <fstream>

using namespace platform;

namespace {

// Keeps what the application passes on, in order of arrival. Its true from openURL is what makes
// the address with the app's own scheme count as opened.
class RecordingAppDelegate final : public ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(Application&, const nlohmann::json&) override {
        return true;
    }
    bool openURL(Application&, const std::string& url, const std::string&,
                 const nlohmann::json&) override {
        urls.push_back(url);
        return true;
    }
    void didReceiveLocalNotification(Application&, const LocalNotification& n) override {
        received.push_back(n.alertBody);
    }
    std::vector<std::string> urls;
    std::vector<std::string> received;
};

TEST(URLHandoffTest, HandsEachSchemeToItsHandlerAndRecordsEveryAddress) {
    // The history is shared by the whole process. Emptying it first makes its size equal the
    // number of cases and lets index 3 below mean the fourth one.
    URLHandoff::clearHistory();
    RecordingAppDelegate app;
    Application::shared().setDelegate(&app);
    std::vector<std::string> dialled;
    // The handler captures dialled by reference, so it must not stay installed after this test;
    // removeAllHandlers at the end drops it.
    URLHandoff::setHandler("tel", [&](const std::string& url) {
        dialled.push_back(url);
        return true;
    });
    // A handler that answers false: openURL passes that on, so the caller sees the same result as
    // for sms, which has no handler at all.
    URLHandoff::setHandler("http", [](const std::string&) { return false; });
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"tel://13800138000", true},
        {"TEL://02012345678", true},                       // schemes ignore case
        {"telprompt://13800138000", true},                 // falls back to the tel: handler
        {"sms://13800138000", false},                      // no handler: nothing pretends to send
        {"http://example.invalid/", false},                // the handler could not open it
        {"tevoAliPay://safepay/?ResultStatus=9000", true}, // the app's own scheme
        {"13800138000", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(URLHandoff::openURL(c.url), c.opened);
    }
    // Handlers get the address just as it was passed in: the upper-case scheme stays upper-case,
    // and telprompt is not rewritten when it borrows the tel handler.
    EXPECT_EQ(dialled, (std::vector<std::string>{"tel://13800138000", "TEL://02012345678",
                                                 "telprompt://13800138000"}));
    EXPECT_EQ(app.urls, std::vector<std::string>{"tevoAliPay://safepay/?ResultStatus=9000"});
    // Refused addresses are recorded too, even the one without a scheme and the empty one: eight
    // calls leave eight entries. Asserted, because the next lines index into the list.
    ASSERT_EQ(URLHandoff::history().size(), std::size(cases));
    EXPECT_EQ(URLHandoff::history()[3].scheme, "sms");
    EXPECT_FALSE(URLHandoff::history()[3].opened);
    EXPECT_TRUE(URLHandoff::canOpenURL("tel://1"));
    EXPECT_FALSE(URLHandoff::canOpenURL("sms://1"));
    URLHandoff::removeAllHandlers();
    Application::shared().setDelegate(nullptr);
}

// Web views show http and https themselves; a page may also go to an address that is handed off,
// never to a local one nor to an unknown scheme.
TEST(URLHandoffTest, PagesShowWebAddressesAndHandOffOnlyKnownSchemes) {
    // Two separate questions: web tells whether the scheme is shown by the web view itself,
    // mayPageOpen whether a page may go there at all. No handler is installed here and sms still
    // passes, so the second answer does not depend on someone being there to take the address.
    struct Case {
        const char* url;
        bool web;
        bool mayPageOpen;
    };
    const Case cases[] = {
        {"http://example.invalid/", true, true},
        {"HTTPS://example.invalid/", true, true},
        {"tel:10086", false, true},
        {"telprompt:10086", false, true},
        {"sms:10086", false, true},
        {"mailto:office@example.invalid", false, true},
        {"tevoAliPay://safepay/?ResultStatus=9000", false, true},
        {"file:///etc/passwd", false, false},
        {"FILE:///etc/passwd", false, false},
        {"data:text/html,<b>x</b>", false, false},
        {"about:blank", false, false},
        {"javascript:alert(1)", false, false},
        {"blob:http://example.invalid/1", false, false},
        {"weixin://dl/chat", false, false},
        {"/relative/page.html", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The scheme ends at the first colon, so the blob row is judged as blob and the http
        // inside its address does not count.
        EXPECT_EQ(URLHandoff::isWebScheme(URLHandoff::schemeOf(c.url)), c.web);
        EXPECT_EQ(URLHandoff::mayPageOpen(c.url), c.mayPageOpen);
    }
}

// Acts as the delegate of both composers. The two didFinishWithResult overloads are told apart by
// the controller type in their first parameter; both store the result and then take the composer
// down.
class ComposerTest : public ScreenTest,
                     public MessageComposeViewControllerDelegate,
                     public MailComposeViewControllerDelegate {
protected:
    // The senders are static and may hold lambdas that refer to a test's local variables, so they
    // are dropped here. An empty sender also makes canSendText false again, as the text message
    // test expects at its start.
    void TearDown() override {
        MessageComposeViewController::setTextMessageSender({});
        MailComposeViewController::setMailSender({});
        ScreenTest::TearDown();
    }
    void didFinishWithResult(MessageComposeViewController& c, MessageComposeResult r) override {
        textResults.push_back(r);
        c.dismissViewController(false);
    }
    void didFinishWithResult(MailComposeViewController& c, MailComposeResult r,
                             const std::string& error) override {
        mailResults.push_back(r);
        mailError = error;
        c.dismissViewController(false);
    }
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::vector<MessageComposeResult> textResults;
    std::vector<MailComposeResult> mailResults;
    std::string mailError;
};

TEST_F(ComposerTest, TextMessageGoesOnlyThroughAnInstalledSender) {
    window->setRootViewController(root);
    EXPECT_FALSE(MessageComposeViewController::canSendText());
    std::vector<ComposedMessage> sent;
    MessageComposeViewController::setTextMessageSender([&](const ComposedMessage& m) {
        sent.push_back(m);
        return true;
    });
    ASSERT_TRUE(MessageComposeViewController::canSendText());

    auto composer = std::make_shared<MessageComposeViewController>();
    composer->setMessageComposeDelegate(this);
    composer->setRecipients({"13800138000", "13900139000"});
    composer->setBody("i岚医，岚川医科大学的校园客户端");
    composer->addAttachmentData("PNGDATA", "public.png", "qr.png");
    root->presentViewController(composer, false);
    ASSERT_TRUE(run("expect \"i岚医，岚川医科大学的校园客户端\"\ntap \"发送\"").ok) << output;

    ASSERT_EQ(textResults, std::vector<MessageComposeResult>{MessageComposeResult::Sent});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].recipients, (std::vector<std::string>{"13800138000", "13900139000"}));
    ASSERT_EQ(sent[0].attachments.size(), 1u);
    EXPECT_EQ(sent[0].attachments[0].fileName, "qr.png");
    EXPECT_EQ(root->presentedViewController(), nullptr);
    ASSERT_FALSE(ComposeViewController::history().empty());
    EXPECT_EQ(ComposeViewController::history().back().outcome, ComposedMessage::Outcome::Sent);
}

TEST_F(ComposerTest, MailEndsCancelledOrFailedWithoutSending) {
    window->setRootViewController(root);
    // Without a sender the send button still works but ends in Failed, just as when the sender
    // answers false. Sent needs a sender that answers true.
    struct Case {
        bool haveSender;
        bool senderSucceeds;
        const char* button;
        MailComposeResult result;
    };
    const Case cases[] = {
        {true, true, "取消", MailComposeResult::Cancelled},
        {true, false, "发送", MailComposeResult::Failed},
        {false, false, "发送", MailComposeResult::Failed},
        {true, true, "发送", MailComposeResult::Sent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MailComposeViewController::setMailSender(
            c.haveSender ? ComposeViewController::Sender(
                               [&](const ComposedMessage&) { return c.senderSucceeds; })
                         : ComposeViewController::Sender());
        EXPECT_EQ(MailComposeViewController::canSendMail(), c.haveSender);
        auto composer = std::make_shared<MailComposeViewController>();
        composer->setMailComposeDelegate(this);
        composer->setToRecipients({"alumni@example.invalid"});
        composer->setSubject("分享");
        composer->setMessageBody("正文", false);
        root->presentViewController(composer, false);
        ASSERT_TRUE(run(std::string("tap \"") + c.button + "\"").ok) << output;
        ASSERT_FALSE(mailResults.empty());
        EXPECT_EQ(mailResults.back(), c.result);
        // Each finish overwrites the error. The Sent case comes after two failures and must not
        // see the text they left behind.
        EXPECT_EQ(mailError.empty(), c.result != MailComposeResult::Failed);
        EXPECT_EQ(root->presentedViewController(), nullptr);
    }
}

// Both delegate calls dismiss the picker, which is the sign the test waits for. A cancel leaves
// picked and pickedInfo alone, so they still describe the first answer after the two later pickers
// have ended.
class PickerTest : public ScreenTest, public ImagePickerControllerDelegate {
protected:
    void didFinishPickingImage(ImagePickerController& picker, const Image& image,
                               const nlohmann::json& info) override {
        picked = image;
        pickedInfo = info;
        picker.dismissViewController(false);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override {
        ++cancels;
        picker.dismissViewController(false);
    }
    Image picked;
    nlohmann::json pickedInfo;
    int cancels = 0;
};

TEST_F(PickerTest, ScriptedAnswersPickCropOrCancel) {
    auto root = std::make_shared<ViewController>();
    window->setRootViewController(root);
    // A 40 × 20 point picture on file, and a file that is no picture.
    auto source = std::make_shared<View>(Rect{0, 0, 40, 20});
    source->setBackgroundColor(Color::redColor());
    const auto png = Paths::temporary() / "photo.png";
    std::filesystem::create_directories(png.parent_path());
    ASSERT_TRUE(source->snapshot().writePng(png));
    // The name ends in .png although the content is plain text, so judging the answer by its
    // extension would take it for a picture.
    const auto text = Paths::temporary() / "notes.png";
    std::ofstream(text) << "not a picture";

    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    // The answers are used up in this order, one per picker presented: the picture, an empty
    // answer for a closed chooser, then the text file. The picture comes first because only the
    // first picker allows editing and so crops.
    ImagePickerController::queueAnswer(png);
    ImagePickerController::queueAnswer(std::nullopt);
    ImagePickerController::queueAnswer(text);
    for (bool editing : {true, false, false}) {
        auto picker = std::make_shared<ImagePickerController>();
        picker->setAllowsEditing(editing);
        picker->setDelegate(this);
        root->presentViewController(picker, false);
        ASSERT_TRUE(RunLoop::runUntil([&] { return !root->presentedViewController(); }, 5));
    }
    ASSERT_FALSE(picked.isNull());
    // Expected values are derived from the size of the file as read back. For 40 × 20 the square
    // would be 20 × 20, with its left edge at (40 - 20) / 2 = 10.
    const Size original = Image::fromFile(png).size();
    EXPECT_EQ(picked.size(), (Size{original.height, original.height})); // centred square
    EXPECT_EQ(pickedInfo["originalFile"], png.string());
    EXPECT_EQ(pickedInfo["cropRect"][0], (original.width - original.height) / 2);
    EXPECT_EQ(cancels, 2); // closed chooser, then a file that does not decode
}

// Works on the shared scheduler, whose reminders are also kept in a file, so both ends of a test
// cancel whatever is left. The application is given a pointer to the member app, which TearDown
// takes back before the fixture is destroyed.
class NotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        scheduler.cancelAllLocalNotifications();
        Application::shared().setDelegate(&app);
    }
    void TearDown() override {
        scheduler.cancelAllLocalNotifications();
        Application::shared().terminate(); // not running, as when the test began
        Application::shared().setDelegate(nullptr);
    }
    static LocalNotification reminder(double at, const std::string& body, long badge = 1) {
        LocalNotification n;
        n.fireDate = at;
        n.alertBody = body;
        n.alertAction = "查看详情";
        n.soundName = "default";
        n.applicationIconBadgeNumber = badge;
        n.userInfo = {{"key", "value"}};
        return n;
    }
    LocalNotificationScheduler& scheduler = LocalNotificationScheduler::shared();
    RecordingAppDelegate app;
    test::FixedClock clock{1415000000};
};

TEST_F(NotificationTest, ScheduledRemindersSurviveARestartAndFireInOrder) {
    // Scheduled with the later one first: the list must come back sorted by fire date, not in the
    // order of the calls.
    scheduler.scheduleLocalNotification(reminder(clock.now() + 200, "会议日程提醒:后", 2));
    scheduler.scheduleLocalNotification(reminder(clock.now() + 100, "会议日程提醒:先"));
    scheduler.reload(); // as at the next start
    auto stored = scheduler.scheduledLocalNotifications();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].alertBody, "会议日程提醒:先");
    EXPECT_EQ(stored[0].userInfo, (nlohmann::json{{"key", "value"}}));
    EXPECT_EQ(stored[0].alertAction, "查看详情");

    // Not running in the foreground: the badge shows the notification's number.
    clock.advanceSeconds(150);
    // At 150 seconds the reminder for 100 is due and the one for 200 is not. The first sets the
    // badge to its number, 1, and leaves the list.
    scheduler.fireDueNotifications();
    EXPECT_EQ(Application::shared().applicationIconBadgeNumber(), 1);
    EXPECT_TRUE(app.received.empty());
    ASSERT_EQ(scheduler.scheduledLocalNotifications().size(), 1u);

    // Active: the application delegate receives it.
    Application::shared().launch();
    Application::shared().becomeActive();
    clock.advanceSeconds(100);
    scheduler.fireDueNotifications();
    EXPECT_EQ(app.received, std::vector<std::string>{"会议日程提醒:后"});
    EXPECT_TRUE(scheduler.scheduledLocalNotifications().empty());
    // Reading the store again shows that the firing was saved there as well; otherwise a reminder
    // would come back at the next start.
    scheduler.reload();
    EXPECT_TRUE(scheduler.scheduledLocalNotifications().empty());
    ASSERT_GE(scheduler.deliveredNotifications().size(), 2u);
}

TEST_F(NotificationTest, UnreadableStoreIsIgnored) {
    const auto file = Paths::library() / "LocalNotifications.json";
    // Text that is not JSON, an object where a list is needed, and a list of mixed entries. In the
    // last, "soon" is no number and 7 is no object, so one entry of three is left.
    for (const char* stored : {"not json", R"({"fireDate": 1})",
                               R"([{"fireDate": "soon"}, 7, {"fireDate": 5, "alertBody": 3}])"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(writeFileAtomically(file, stored));
        scheduler.reload();
        const auto list = scheduler.scheduledLocalNotifications();
        // Only the entry with a numeric fire date survives, with its bad field emptied.
        const bool lastCase = std::string(stored).front() == '[';
        ASSERT_EQ(list.size(), lastCase ? 1u : 0u);
        if (lastCase) {
            EXPECT_EQ(list[0].alertBody, "");
        }
    }
}

} // namespace
