#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/entry/OscMainViewController.h"
#include "Oscava/services/CardLossViewController.h"
#include "Oscava/transactions/ToDay.h"
#include "platform/ui/ToastOverlay.h"
#include "tests/support/Barriers.h"
#include "tools/standin/CardActionService.h"

#include <functional>

using test::Reply;

namespace {

constexpr const char* kCardNumber = "100237";
constexpr const char* kOwnersNumber = "2013010237";

// The home menu's tiles whose screens send or show the card owner's numbers, touched while the
// card owner's look-up is on its way, has failed, or names no card.
class CardOwnerWaitTest : public CardScreenTest {
protected:
    bool menuOnTop() const { return dynamic_cast<oscava::OscMainViewController*>(top()); }
    // Every request the card service got that names the card owner names the right one.
    void expectOnlyTheOwnersNumbers() const {
        for (const auto& request : card.requests()) {
            SCOPED_TRACE(request.path);
            EXPECT_EQ(request.field("account").value_or(kCardNumber), kCardNumber);
            EXPECT_EQ(request.field("sno").value_or(kOwnersNumber), kOwnersNumber);
        }
    }
    std::size_t lookUps() const { return requestsTo("/Api/Card/GetCardInfo").size(); }
    void leave() {
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
};

// Touched before the look-up answers, the tile waits with a spinner and opens its screen when
// the numbers come; the screen then sends the card owner's number.
TEST_F(CardOwnerWaitTest, ATileTouchedBeforeTheLookUpAnswersOpensWithTheOwnersNumber) {
    struct Case {
        const char* tile;
        std::function<void()> use; // on the screen the tile opened: what sends the number
        const char* path;
        bool belowTheFold = false;
    };
    const Case cases[] = {
        {.tile = "校园卡挂失",
         .use =
             [this] {
                 drive("expect \"  校园卡号: 100237\"\ntype @passTextfield \"" +
                       std::string(standin::CardActionService::kQueryPassword) +
                       "\"\ntap \"挂 失\"\nwait \"挂失成功\"\nalert \"确定\"");
             },
         .path = "/Api/Card/SetCardLost"},
        {.tile = "补助流水",
         .use = [this] { drive("tap \"当日流水查询\""); },
         .path = "/Api/Card/GetTrjnCount"},
        {.tile = "电子账户", .use = [] {}, .path = "/Api/Card/GetEaccInfo"},
        {.tile = "转账充值", .use = [] {}, .path = nullptr},
        {.tile = "校园卡解挂", .use = [] {}, .path = nullptr},
        {.tile = "修改查询密码", .use = [] {}, .path = nullptr},
        {.tile = "交网费",
         .use = [this] { drive("wait \"  学工号: 2013010237\""); },
         .path = nullptr,
         .belowTheFold = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tile);
        card.clearRequests();
        card.on(
            "/Api/Card/GetCardInfo", held([] {
                return Reply::json(
                    R"({"success":1,"msg":{"name":"林晓岚","sno":"2013010237","cardno":100237}})");
            }));
        enter();
        ASSERT_TRUE(card.waitForHeld(1));
        if (c.belowTheFold)
            drive("scroll @scrollView 0 -200");
        drive(std::string("tap \"") + c.tile + "\"\nexpect @tileWait");
        ASSERT_TRUE(test::runPosted());
        EXPECT_TRUE(menuOnTop());
        EXPECT_EQ(card.requestCount(), 1u) << "nothing but the look-up";

        card.release();
        ASSERT_TRUE(waitFor([&] { return !menuOnTop(); }));
        platform::UIDriver::settle();
        drive("expect-not @tileWait");
        c.use();
        if (c.path) {
            ASSERT_TRUE(waitFor([&] { return !requestsTo(c.path).empty(); }));
        }
        ASSERT_TRUE(test::runRoundTrip(card));
        expectOnlyTheOwnersNumbers();
        EXPECT_EQ(lookUps(), 1u);
        leave();
    }
}

// When the look-up failed, or answered without a card number, a touched tile asks again; when
// the numbers still cannot be had the user is told so and nothing about the card is sent.
TEST_F(CardOwnerWaitTest, WithoutTheOwnersNumberATileAsksAgainThenSaysWhy) {
    struct Case {
        const char* name;
        std::function<Reply()> answer;
    };
    const Case cases[] = {
        {"card service unreachable", dropped},
        {"failure envelope", [] { return Reply::json(R"({"success":0,"msg":"登录已过期"})"); }},
        {"no card number", [] { return Reply::json(R"({"success":1,"msg":{"name":"林晓岚"}})"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        card.on("/Api/Card/GetCardInfo", [&c](const test::RecordedRequest&) { return c.answer(); });
        enter();
        ASSERT_TRUE(waitFor([&] { return lookUps() == 1; }));
        ASSERT_TRUE(test::runRoundTrip(card));

        drive("tap \"校园卡挂失\"");
        EXPECT_TRUE(waitForToast(oscava::OscMainViewController::kOwnerUnknown));
        EXPECT_EQ(lookUps(), 2u) << "the touch asked again";
        drive("expect-not @tileWait");
        EXPECT_TRUE(menuOnTop());
        for (const auto& request : card.requests())
            EXPECT_TRUE(request.path == "/Api/Card/GetCardInfo" || request.path == "/marker")
                << request.path;
        leave();
    }
}

// A look-up that failed and answers when the tile asks again opens the tile's screen.
TEST_F(CardOwnerWaitTest, ATileOpensWhenTheLookUpAskedAgainAnswers) {
    int calls = 0;
    card.on("/Api/Card/GetCardInfo", [&calls](const test::RecordedRequest&) {
        if (++calls == 1)
            return dropped();
        return Reply::json(R"({"success":1,"msg":{"sno":"2013010237","cardno":"100237"}})");
    });
    enter();
    ASSERT_TRUE(waitFor([&] { return calls == 1; }));
    ASSERT_TRUE(test::runRoundTrip(card));
    drive("tap \"校园卡挂失\"");
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<oscava::CardLossViewController*>(top()); }));
    platform::UIDriver::settle();
    drive("expect \"  校园卡号: 100237\"");
    EXPECT_EQ(calls, 2);
}

// The tiles whose screens send nothing of the owner open at once, whatever the look-up does.
TEST_F(CardOwnerWaitTest, OtherTilesOpenWithoutWaiting) {
    card.on("/Api/Card/GetCardInfo", held([] { return dropped(); }));
    enter();
    ASSERT_TRUE(card.waitForHeld(1));
    for (const char* tile : {"基本信息", "拾卡信息", "交水费", "交电费"}) {
        SCOPED_TRACE(tile);
        drive(std::string("tap \"") + tile + "\"");
        ASSERT_TRUE(waitFor([&] { return !menuOnTop(); }));
        stack()->popViewControllerAnimated(false);
        platform::UIDriver::settle();
    }
    card.release();
    ASSERT_TRUE(test::runRoundTrip(card));
    expectOnlyTheOwnersNumbers();
}

// A tile waiting when the user goes elsewhere does not open over it.
TEST_F(CardOwnerWaitTest, AWaitingTileDoesNotOpenOverAnotherScreen) {
    card.on("/Api/Card/GetCardInfo", held([] {
                return Reply::json(R"({"success":1,"msg":{"sno":"2013010237","cardno":"100237"}})");
            }));
    enter();
    ASSERT_TRUE(card.waitForHeld(1));
    drive("tap \"电子账户\"\nexpect @tileWait\ntap \"拾卡信息\"");
    ASSERT_TRUE(waitFor([&] { return !menuOnTop(); }));
    auto* found = top();
    card.release();
    ASSERT_TRUE(test::runRoundTrip(card));
    platform::UIDriver::settle();
    EXPECT_EQ(top(), found);
    EXPECT_EQ(stack()->viewControllers().size(), 3u);
}

} // namespace
