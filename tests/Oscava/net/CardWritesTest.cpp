// Every request of the card module that moves money or changes the card (CardWrites), through
// its screen and the driver: sent once while it is on its way, and, when the server read it and
// closed the connection without a reply, the user is told once that its outcome is unknown.
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/entry/CardFormViewController.h"
#include "Oscava/fees/FeeFormViewController.h"
#include "Oscava/fees/PowerFareViewController.h"
#include "Oscava/fees/WaterViewController.h"
#include "Oscava/services/TransferRechargeViewController.h"
#include "platform/ui/ToastOverlay.h"
#include "tools/standin/CardActionService.h"

#include <functional>
#include <map>

using standin::CardActionService;
using test::Reply;

namespace {

const std::string kPassword = CardActionService::kQueryPassword;

class CardWritesTest : public CardScreenTest {
protected:
    // How a write is made on its screen.
    struct Case {
        // Opens the screen from the home menu; false when it did not open.
        std::function<bool(CardWritesTest&)> open;
        // Fills the form and taps the button that sends (answering a confirmation).
        std::function<void(CardWritesTest&)> send;
    };

    // A script of the first sending must hold; the same again while it is on its way may meet a
    // screen that takes no touches.
    void act(const std::string& script) {
        if (m_again)
            run(script);
        else
            drive(script);
    }
    // Sends the case's write, then the same again.
    void sendTwice(const Case& c) {
        m_again = false;
        c.send(*this);
        ASSERT_TRUE(card.waitForHeld(1));
        m_again = true;
        c.send(*this);
        m_again = false;
    }

    bool openFee(const std::string& tile) {
        auto* form = openTile<oscava::FeeFormViewController>(tile);
        return form && waitFor([form] { return form->buildTypeItem() || form->isBuildType(); });
    }
    void sendFee() {
        act("type @roomField \"305\"\ntype @amountField \"12.50\"\ntype @pwdField \"" + kPassword +
            "\"");
        cellAt<platform::TableViewCell>({oscava::FeeFormViewController::kConfirmSection, 0});
        act("tap \"确定\"\nalert \"确定\"");
    }

    // One case per path of CardWrites.
    std::map<std::string, Case> cases() {
        return {
            {"/Api/Card/SetCardLost",
             {.open =
                  [](CardWritesTest& t) {
                      return t.openTile<oscava::CardFormViewController>("校园卡挂失") != nullptr;
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @passTextfield \"" + kPassword + "\"\ntap \"挂 失\"");
                  }}},
            {"/Api/Card/SetCardUnLost",
             {.open =
                  [](CardWritesTest& t) {
                      return t.openTile<oscava::CardFormViewController>("校园卡解挂") != nullptr;
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @passTextfield \"" + kPassword + "\"\ntap \"解 挂\"");
                  }}},
            {"/Api/Card/ChangeQueryPwd",
             {.open =
                  [](CardWritesTest& t) {
                      return t.openTile<oscava::CardFormViewController>("修改查询密码") != nullptr;
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @passTextfield \"" + kPassword +
                            "\"\ntype @newPassTextfield \"246810\"\n"
                            "type @sureNewPassTextfield \"246810\"\ntap \"确 定\"");
                  }}},
            {"/Api/Card/BankTransfer",
             {.open =
                  [](CardWritesTest& t) {
                      auto* form = t.openTile<oscava::TransferRechargeViewController>("转账充值");
                      return form && t.waitFor([form] { return !form->inputs().empty(); });
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @amountField \"20\"\ntype @passwordField \"" + kPassword +
                            "\"\ntype @bankNoField \"6222021204008816372\"\n"
                            "type @bankPassField \"1\"");
                      t.cellAt<platform::TableViewCell>({3, 0});
                      t.act("tap \"确认转账\"");
                  }}},
            {"/Api/PowerFee/DoPay",
             {.open = [](CardWritesTest& t) { return t.openFee("交电费"); },
              .send = [](CardWritesTest& t) { t.sendFee(); }}},
            {"/Api/WaterFee/DoPay",
             {.open = [](CardWritesTest& t) { return t.openFee("交水费"); },
              .send = [](CardWritesTest& t) { t.sendFee(); }}},
            {"/Api/OscNetFee/DoPay",
             {.open =
                  [](CardWritesTest& t) {
                      t.enter();
                      t.waitFor([] { return stored("sno").has_value(); });
                      t.act("scroll @scrollView 0 -200\ntap \"交网费\"\nwait @moneyTextfield");
                      return t.driver->find("@moneyTextfield") != nullptr;
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @moneyTextfield \"20\"\ntype @passTextfield \"" + kPassword +
                            "\"\ntap \"确 定\"\nalert \"确定\"");
                  }}},
        };
    }

    void leave() {
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }

    bool m_again = false;
};

// Each write: the server reads it and closes the connection without a reply. It reached the
// server once, and the user sees the alert that the outcome is unknown, once, with no failure text.
TEST_F(CardWritesTest, AWriteWithoutAReplyIsSentOnceAndItsOutcomeIsUnknown) {
    auto all = cases();
    for (const auto path : oscava::CardWrites::paths()) {
        SCOPED_TRACE(std::string(path));
        const auto found = all.find(std::string(path));
        if (found == all.end()) {
            ADD_FAILURE() << "no case for the card write " << path;
            continue;
        }
        card.clearRequests();
        card.on(std::string(path), held([] { return Reply::closeConnection(); }));
        ASSERT_TRUE(found->second.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        // Sent again while it is on its way: whatever the screen lets through goes nowhere
        sendTwice(found->second);
        card.release();
        ASSERT_TRUE(waitFor(tellsOutcomeUnknown));
        platform::UIDriver::settle();
        EXPECT_TRUE(tellsOutcomeUnknown()) << "shown once";
        EXPECT_EQ(requestsTo(std::string(path)).size(), 1u);
        EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());
        for (const char* failure : {"挂失失败", "解挂失败", "修改失败", "缴费失败"})
            EXPECT_FALSE(hasBanner(*window, failure)) << failure;
        drive("alert \"确定\"");
        leave();
    }
}

// A refusal keeps the screen's own failure: a write that could not be sent at all.
TEST_F(CardWritesTest, AWriteThatCouldNotBeSentKeepsItsFailureText) {
    auto all = cases();
    for (const auto path : oscava::CardWrites::paths()) {
        SCOPED_TRACE(std::string(path));
        const auto found = all.find(std::string(path));
        ASSERT_NE(found, all.end());
        card.clearRequests();
        const std::string server = card.url();
        ASSERT_TRUE(found->second.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        // The net fee checks the account first; the payment itself is refused
        if (path == "/Api/OscNetFee/DoPay")
            card.on("/Api/OscNetFee/IsExists",
                    held([] { return Reply::json(R"({"success":"1"})"); }));
        else
            serverDown();
        found->second.send(*this);
        if (path == "/Api/OscNetFee/DoPay") {
            serverDown();
            releaseHeld();
        }
        ASSERT_TRUE(waitFor([&] {
            return !platform::ToastOverlay::shownStatuses().empty() ||
                   hasBanner(*window, "挂失失败") || hasBanner(*window, "解挂失败") ||
                   hasBanner(*window, "修改失败") || hasBanner(*window, "缴费失败");
        }));
        EXPECT_FALSE(tellsOutcomeUnknown());
        platform::Preferences::standard().setString("Server", server);
        leave();
    }
}

} // namespace
