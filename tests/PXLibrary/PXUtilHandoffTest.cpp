/*
 * Checks what PXUtil hands to the telephone and to the text message composer, and which alert the
 * user sees when it cannot. The hand-off handlers and the message sender are static state shared
 * by the whole process, so the fixture clears them before and after each test, and a test installs
 * what its device is meant to have. Each check calls PXUtil, lets the screen settle, then reads
 * and closes the alert.
 */
#include "PXLibrary/PXUtil.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/URLHandoff.h"
#include "tests/support/ScreenTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PXUtilHandoffTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        platform::URLHandoff::removeAllHandlers();
        platform::MessageComposeViewController::setTextMessageSender({});
    }
    void TearDown() override {
        // An alert left open by a failed check would otherwise still be on screen for the next
        // test.
        for (const auto& overlay : platform::AlertOverlay::visibleOverlays())
            overlay->dismissWithClickedButtonIndex(0, false);
        platform::URLHandoff::removeAllHandlers();
        platform::MessageComposeViewController::setTextMessageSender({});
        ScreenTest::TearDown();
    }
    // The message of the alert on screen, with its one button "确定"; "" when none shows.
    static std::string alertMessage() {
        const auto overlays = platform::AlertOverlay::visibleOverlays();
        if (overlays.empty())
            return "";
        // Another kind of overlay gives a text of its own, so that a test expecting no alert does
        // not pass by mistake.
        auto* alert = dynamic_cast<platform::AlertView*>(overlays.back().get());
        if (!alert)
            return "(not an alert)";
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->numberOfButtons(), 1);
        EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
        const std::string message = alert->message();
        // Reading the alert also closes it, so a second call does not see the same message again.
        // The text is copied beforehand.
        alert->dismissWithClickedButtonIndex(0, false);
        return message;
    }
};

TEST_F(PXUtilHandoffTest, CallsGoToTheTelephoneOnlyForPhoneNumbers) {
    struct Case {
        bool telephone; // a telephone hand-off is installed
        const char* number;
        bool opened;
        const char* alert;
    };
    // The first row has a valid number but no telephone, so the device message is what shows. The
    // third has a telephone but only ten digits, so nothing is dialled.
    const Case cases[] = {
        {false, "13912345678", false, "您的设备不是iPhone，无法拨打电话"},
        {true, "13912345678", true, ""},
        {true, "1391234567", false, "电话号码不合法"},
        {true, "02788886666", true, ""}, // fixed line with area code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        std::vector<std::string> dialled;
        if (c.telephone) {
            platform::URLHandoff::setHandler("tel", [&](const std::string& url) {
                dialled.push_back(url);
                return true;
            });
        } else {
            platform::URLHandoff::removeAllHandlers();
        }
        EXPECT_EQ(PXUtil::makeCall(c.number), c.opened);
        platform::UIDriver::settle();
        EXPECT_EQ(alertMessage(), c.alert);
        EXPECT_EQ(dialled, c.opened
                               ? std::vector<std::string>{std::string("telprompt://") + c.number}
                               : std::vector<std::string>{});
    }
}

TEST_F(PXUtilHandoffTest, TextMessagesOpenTheComposerFromTheScreen) {
    auto screen = std::make_shared<platform::ViewController>();
    window->setRootViewController(screen);
    platform::UIDriver::settle();

    // No sender is installed yet, so this must end in an alert with nothing presented.
    PXUtil::sendSMS("明天开会", {"13912345678"}, screen.get());
    platform::UIDriver::settle();
    EXPECT_EQ(alertMessage(), "该设备不支持发短信");
    EXPECT_EQ(screen->presentedViewController(), nullptr);

    // Installing a sender is what makes the device able to send; the same call now presents the
    // composer, with the body and both recipients in their given order.
    platform::MessageComposeViewController::setTextMessageSender(
        [](const platform::ComposedMessage&) { return true; });
    PXUtil::sendSMS("明天开会", {"13912345678", "13812345678"}, screen.get());
    platform::UIDriver::settle();
    EXPECT_EQ(alertMessage(), "");
    auto* composer =
        dynamic_cast<platform::MessageComposeViewController*>(screen->presentedViewController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->message().body, "明天开会");
    EXPECT_EQ(composer->message().recipients,
              (std::vector<std::string>{"13912345678", "13812345678"}));
}

} // namespace
