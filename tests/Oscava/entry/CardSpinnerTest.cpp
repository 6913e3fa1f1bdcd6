/*
 * Checks for a series of screens that the spinner is visible while a request is pending and in the
 * right state afterwards. Each case holds back one reply, looks for @aiv, releases the reply and
 * looks again.
 */
#include "tests/Oscava/CardScreenTest.h"
#include "tests/support/Barriers.h"

using test::Reply;

namespace {

const char* const kOwnerReply =
    R"({"success":1,"msg":{"name":"林晓岚","sno":"2013010237","cardno":"100237"}})";

// Each screen's spinner turns while its request is pending and is hidden once the reply or the
// failure is in; only the home menu's keeps turning when its look-up fails.
TEST_F(CardScreenTest, SpinnersTurnWhileARequestIsPending) {
    struct Case {
        const char* name;
        const char* tile; // none: the home menu's own request
        const char* path;
        std::function<Reply()> reply;
        bool turnsAfter;
    };
    // Only the pointer is captured, which is enough because the bodies are literals that last as
    // long as the program.
    const auto json = [](const char* body) { return [body] { return Reply::json(body); }; };
    const Case cases[] = {
        {"home menu answered", nullptr, "/Api/Card/GetCardInfo", json(kOwnerReply), false},
        {"home menu failed", nullptr, "/Api/Card/GetCardInfo", dropped, true},
        {"card details answered", "基本信息", "/Api/Card/GetCardInfo", json(kOwnerReply), false},
        {"card details failed", "基本信息", "/Api/Card/GetCardInfo", dropped, false},
        {"photo answered", "基本信息", "/api/card/getmyphoto", [] { return Reply::text(""); },
         false},
        {"photo failed", "基本信息", "/api/card/getmyphoto", dropped, false},
        {"accounts answered", "电子账户", "/Api/Card/GetEaccInfo",
         json(R"({"success":1,"obj":[{"acctype":"主账户","name":"林晓岚","accamt":5}]})"), false},
        {"accounts failed", "电子账户", "/Api/Card/GetEaccInfo", dropped, false},
        {"found cards answered", "拾卡信息", "/Api/OscNotice/GetNFixCardList",
         json(R"({"success":1,"obj":[{"FromName":"周一鸣"}]})"), false},
        {"found cards failed", "拾卡信息", "/Api/OscNotice/GetNFixCardList", dropped, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu's look-up is answered at once by default, replacing whatever the previous case
        // set for that path.
        card.on("/Api/Card/GetCardInfo",
                [](const test::RecordedRequest&) { return Reply::json(kOwnerReply); });
        if (!c.tile)
            card.on(c.path, held(c.reply));
        enter();
        if (c.tile) {
            // The menu's own look-up must be over before a reply is held, because card details use
            // the same path. Its spinner must be gone too, or it could pass for that of the opened
            // screen.
            ASSERT_TRUE(waitFor([] { return stored("account").has_value(); }));
            drive("expect-not @aiv");
            card.on(c.path, held(c.reply));
            drive("tap \"" + std::string(c.tile) + "\"");
        }
        ASSERT_TRUE(card.waitForHeld(1));
        platform::UIDriver::settle();
        drive("expect @aiv");
        card.release();
        if (c.turnsAfter) {
            // A spinner that keeps turning gives no change to wait for, so a round trip lets the
            // failure arrive before the second look.
            ASSERT_TRUE(test::runRoundTrip(card));
            drive("expect @aiv");
        } else {
            EXPECT_TRUE(waitFor([this] { return driver->find("@aiv") == nullptr; }));
        }
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

} // namespace
