#pragma once

#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/entry/CardFormViewController.h"
#include "Oscava/fees/FeeFormViewController.h"
#include "Oscava/services/TransferRechargeViewController.h"
#include "platform/ui/ToastOverlay.h"
#include "tools/standin/CardActionService.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>

// Every write of the card module (CardWrites) as the user makes it on its screen through the
// driver, with what the user reads when its outcome is unknown and when it fails.
class CardWriteCases : public CardScreenTest {
protected:
    // The card's query password at the stand-in.
    inline static const std::string kPassword = standin::CardActionService::kQueryPassword;
    // How a write is made on its screen, and what the user reads when it fails.
    struct Case {
        // Opens the screen from the home menu; false when it did not open.
        std::function<bool(CardWriteCases&)> open;
        // Fills the form and taps the button that sends (answering a confirmation).
        std::function<void(CardWriteCases&)> send;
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
                  [](CardWriteCases& t) {
                      return t.openTile<oscava::CardFormViewController>("校园卡挂失") != nullptr;
                  },
              .send =
                  [](CardWriteCases& t) {
                      t.act("type @passTextfield \"" + kPassword + "\"\ntap \"挂 失\"");
                  },
              .unknown = kCardState,
              .failure = "挂失失败"}},
            {"/Api/Card/SetCardUnLost",
             {.open =
                  [](CardWriteCases& t) {
                      return t.openTile<oscava::CardFormViewController>("校园卡解挂") != nullptr;
                  },
              .send =
                  [](CardWriteCases& t) {
                      t.act("type @passTextfield \"" + kPassword + "\"\ntap \"解 挂\"");
                  },
              .unknown = kCardState,
              .failure = "解挂失败"}},
            {"/Api/Card/ChangeQueryPwd",
             {.open =
                  [](CardWriteCases& t) {
                      return t.openTile<oscava::CardFormViewController>("修改查询密码") != nullptr;
                  },
              .send =
                  [](CardWriteCases& t) {
                      t.act("type @passTextfield \"" + kPassword +
                            "\"\ntype @newPassTextfield \"246810\"\n"
                            "type @sureNewPassTextfield \"246810\"\ntap \"确 定\"");
                  },
              .unknown =
                  "未收到服务器的结果，新密码可能已经生效。请先用新密码试一试，再决定是否重试。",
              .failure = "修改失败"}},
            {"/Api/Card/BankTransfer",
             {.open =
                  [](CardWriteCases& t) {
                      auto* form = t.openTile<oscava::TransferRechargeViewController>("转账充值");
                      return form && t.waitFor([form] { return !form->inputs().empty(); });
                  },
              .send =
                  [](CardWriteCases& t) {
                      t.act("type @amountField \"20\"\ntype @passwordField \"" + kPassword +
                            "\"\ntype @bankNoField \"6222021204008816372\"\n"
                            "type @bankPassField \"1\"");
                      t.cellAt<platform::TableViewCell>({3, 0});
                      t.act("tap \"确认转账\"");
                  },
              .unknown = kMoney,
              .failure = "连接失败"}},
            {"/Api/PowerFee/DoPay",
             {.open = [](CardWriteCases& t) { return t.openFee("交电费"); },
              .send = [](CardWriteCases& t) { t.sendFee(); },
              .unknown = kMoney,
              .failure = "数据获取失败"}},
            {"/Api/WaterFee/DoPay",
             {.open = [](CardWriteCases& t) { return t.openFee("交水费"); },
              .send = [](CardWriteCases& t) { t.sendFee(); },
              .unknown = kMoney,
              .failure = "数据获取失败"}},
            {"/Api/OscNetFee/DoPay",
             {.open =
                  [](CardWriteCases& t) {
                      t.enter();
                      t.waitFor([] { return stored("sno").has_value(); });
                      t.act("scroll @scrollView 0 -200\ntap \"交网费\"\nwait @moneyTextfield");
                      return t.driver->find("@moneyTextfield") != nullptr;
                  },
              .send =
                  [](CardWriteCases& t) {
                      t.act("type @moneyTextfield \"20\"\ntype @passTextfield \"" + kPassword +
                            "\"\ntap \"确 定\"\nalert \"确定\"");
                  },
              .unknown = kMoney,
              .failure = "缴费失败"}},
        };
    }

    // Runs step on every write of CardWrites with its case, the card server's requests
    // forgotten. A write without a case fails the walk.
    void walkEveryCardWrite(
        const std::function<void(const oscava::CardWrite& write, const Case& c)>& step) {
        const auto all = cases();
        for (const auto& write : oscava::CardWrites::rows()) {
            const std::string path(write.path);
            SCOPED_TRACE(path);
            const auto found = all.find(path);
            if (found == all.end()) {
                ADD_FAILURE() << "no case for the card write " << path;
                continue;
            }
            card.clearRequests();
            step(write, found->second);
            if (HasFatalFailure())
                return;
        }
    }

    void leave() {
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }

    bool m_again = false;
};
