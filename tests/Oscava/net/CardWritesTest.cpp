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

#include <algorithm>
#include <functional>
#include <map>

using standin::CardActionService;
using test::Reply;

namespace {

const std::string kPassword = CardActionService::kQueryPassword;

class CardWritesTest : public CardScreenTest {
protected:
    // How a write is made on its screen, and what the user reads when it fails.
    struct Case {
        // Opens the screen from the home menu; false when it did not open.
        std::function<bool(CardWritesTest&)> open;
        // Fills the form and taps the button that sends (answering a confirmation).
        std::function<void(CardWritesTest&)> send;
        // It went out whole and no reply came.
        std::string unknown;
        // It was not carried out: the screen's failure text.
        std::string failure;
    };
    static constexpr const char* kMoney =
        "未收到服务器的结果，操作可能已经成功。请先在流水查询中核对，再决定是否重试。";
    static constexpr const char* kCardState =
        "未收到服务器的结果，操作可能已经成功。请先在基本信息中查看校园卡状态，再决定是否重试。";

    // Whether the screen shows its failure text, in a banner or a toast.
    bool showsFailure(const std::string& text) const {
        const auto& toasts = platform::ToastOverlay::shownStatuses();
        return hasBanner(*window, text) ||
               std::find(toasts.begin(), toasts.end(), text) != toasts.end();
    }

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
                  },
              .unknown = kCardState,
              .failure = "挂失失败"}},
            {"/Api/Card/SetCardUnLost",
             {.open =
                  [](CardWritesTest& t) {
                      return t.openTile<oscava::CardFormViewController>("校园卡解挂") != nullptr;
                  },
              .send =
                  [](CardWritesTest& t) {
                      t.act("type @passTextfield \"" + kPassword + "\"\ntap \"解 挂\"");
                  },
              .unknown = kCardState,
              .failure = "解挂失败"}},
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
                  },
              .unknown =
                  "未收到服务器的结果，新密码可能已经生效。请先用新密码试一试，再决定是否重试。",
              .failure = "修改失败"}},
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
                  },
              .unknown = kMoney,
              .failure = "连接失败"}},
            {"/Api/PowerFee/DoPay",
             {.open = [](CardWritesTest& t) { return t.openFee("交电费"); },
              .send = [](CardWritesTest& t) { t.sendFee(); },
              .unknown = kMoney,
              .failure = "数据获取失败"}},
            {"/Api/WaterFee/DoPay",
             {.open = [](CardWritesTest& t) { return t.openFee("交水费"); },
              .send = [](CardWritesTest& t) { t.sendFee(); },
              .unknown = kMoney,
              .failure = "数据获取失败"}},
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
                  },
              .unknown = kMoney,
              .failure = "缴费失败"}},
        };
    }

    void leave() {
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }

    bool m_again = false;
};

// Each write: the server reads it and closes the connection without a reply. It reached the
// server once, and the user sees, once, the alert that its outcome is unknown, in the words that
// say where to look first, with no failure text.
TEST_F(CardWritesTest, AWriteWithoutAReplyIsSentOnceAndItsOutcomeIsUnknown) {
    auto all = cases();
    for (const auto& write : oscava::CardWrites::rows()) {
        const std::string path(write.path);
        SCOPED_TRACE(path);
        const auto found = all.find(path);
        if (found == all.end()) {
            ADD_FAILURE() << "no case for the card write " << path;
            continue;
        }
        const Case& c = found->second;
        card.clearRequests();
        card.on(path, held([] { return Reply::closeConnection(); }));
        ASSERT_TRUE(c.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        // Sent again while it is on its way: whatever the screen lets through goes nowhere
        sendTwice(c);
        card.release();
        ASSERT_TRUE(waitFor([&] { return alertsSaying(c.unknown) > 0; }));
        platform::UIDriver::settle();
        EXPECT_EQ(alertsSaying(c.unknown), 1u) << "shown once";
        EXPECT_TRUE(tellsOutcomeUnknown()) << "and no other";
        EXPECT_EQ(requestsTo(path).size(), 1u);
        EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());
        EXPECT_FALSE(hasBanner(*window, c.failure));
        drive("alert \"确定\"");
        leave();
    }
}

// A refusal keeps the screen's own failure: a write that could not be sent at all.
TEST_F(CardWritesTest, AWriteThatCouldNotBeSentKeepsItsFailureText) {
    auto all = cases();
    for (const auto& write : oscava::CardWrites::rows()) {
        const std::string path(write.path);
        SCOPED_TRACE(path);
        const auto found = all.find(path);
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
        ASSERT_TRUE(waitFor([&] { return showsFailure(found->second.failure); }));
        EXPECT_FALSE(tellsOutcomeUnknown());
        platform::Preferences::standard().setString("Server", server);
        leave();
    }
}

// Each write answered with a redirect to another host: the client does not follow it, nothing
// reaches the other host, and, since a redirect is the server's answer that it did not carry the
// write out, the screen shows its failure text, not that the outcome is unknown.
TEST_F(CardWritesTest, AWriteRedirectedToAnotherHostFailsWithItsScreensText) {
    test::HttpStandin elsewhere;
    elsewhere.setFallback([](const test::RecordedRequest&) { return Reply::json("{}"); });
    auto all = cases();
    for (const auto& write : oscava::CardWrites::rows()) {
        const std::string path(write.path);
        SCOPED_TRACE(path);
        const auto found = all.find(path);
        ASSERT_NE(found, all.end());
        card.clearRequests();
        card.on(path, [&](const test::RecordedRequest&) {
            Reply reply = Reply::text("moved", 307);
            reply.headers.emplace("Location", elsewhere.url(path));
            return reply;
        });
        ASSERT_TRUE(found->second.open(*this));
        platform::ToastOverlay::clearShownStatuses();
        found->second.send(*this);
        ASSERT_TRUE(waitFor([&] { return showsFailure(found->second.failure); }));
        platform::UIDriver::settle();
        EXPECT_FALSE(tellsOutcomeUnknown());
        EXPECT_EQ(requestsTo(path).size(), 1u);
        EXPECT_EQ(elsewhere.requestCount(), 0u);
        leave();
    }
}

} // namespace
