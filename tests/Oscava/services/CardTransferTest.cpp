/*
 * Drives the transfer form from its configuration, through the choice of target account, to the
 * request and its outcome. The helpers follow that order: open waits for the configured rows,
 * openPicker and type fill the form, and confirm submits it. Refusals made by the form show as
 * toasts and send nothing, while answers from the service show as alerts. Special replies must be
 * installed before open when they concern the configuration, because the form asks for it on
 * opening.
 */
#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/net/CardJson.h"
#include "Oscava/services/PaymentTypeView.h"
#include "Oscava/services/TransferRechargeViewController.h"
#include "platform/ui/ToastOverlay.h"
#include "tools/standin/CardActionService.h"

using Input = oscava::TransferRechargeViewController::Input;
using standin::CardActionService;
using test::Reply;

namespace {

const char* const kTransfer = "/Api/Card/BankTransfer";

class CardTransferTest : public CardScreenTest {
protected:
    // The rows depend on the configuration reply, so inputs stays empty until it has come and
    // there is nothing to type into earlier. A form that failed to open is returned as null for
    // the caller to check.
    oscava::TransferRechargeViewController* open() {
        auto* form = openTile<oscava::TransferRechargeViewController>("转账充值");
        EXPECT_TRUE(form);
        if (form) {
            EXPECT_TRUE(waitFor([&] { return !form->inputs().empty(); }));
        }
        return form;
    }
    void type(const std::string& field, const std::string& text) {
        drive("type @" + field + " \"" + text + "\"");
    }
    // The account picker, opened from the form's target row, once its three accounts came.
    oscava::PaymentTypeView* openPicker(const std::string& target = "校园卡") {
        // The row is tapped by the text it shows, so target must be the name of the account chosen
        // at that moment, not of the one wanted next. Null comes back when the row is missing or
        // another screen is on top.
        if (!cellAt<platform::TableViewCell>({1, 0}))
            return nullptr;
        drive("tap \"" + target + "\"");
        platform::UIDriver::settle();
        auto* picker = dynamic_cast<oscava::PaymentTypeView*>(top());
        if (picker) {
            drive("expect \"选择绑定卡\"");
            // Three are the card itself in row 0 and the two accounts the service lists.
            EXPECT_TRUE(waitFor([&] { return picker->paymentTypes().size() == 3; }));
        }
        return picker;
    }
    // A failed assertion here leaves only this helper; the calling test goes on.
    void confirm() {
        ASSERT_TRUE(cellAt<platform::TableViewCell>({3, 0}));
        drive("tap \"确认转账\"");
    }
    // Of the picker's three rows, only this one carries the tick.
    void expectTicked(std::size_t ticked) {
        for (std::size_t row = 0; row < 3; ++row) {
            const auto cell = cellAt<platform::TableViewCell>({0, static_cast<int>(row)});
            ASSERT_TRUE(cell);
            // Comparing both sides catches a missing tick as well as a stray one.
            EXPECT_EQ(cell->accessoryType() == platform::TableViewCellAccessoryType::Checkmark,
                      row == ticked)
                << row;
        }
    }
};

// The last configuration record sets the limit and the rows; amounts outside 1 to the limit, or
// not plain money, never leave; one at the limit does, with every field.
TEST_F(CardTransferTest, AmountsWithinTheLimitOfTheLastRecord) {
    auto* form = open();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->limit(), "500");
    EXPECT_EQ(form->inputs(),
              (std::vector<Input>{Input::Amount, Input::Password, Input::BankNo, Input::BankPass}));
    EXPECT_EQ(requestsTo("/Api/System/GetTransferInfo").size(), 1u);
    drive("expect \"校园卡\"");
    // The other rows are filled first, so that only the amount can be the reason for a refusal.
    type("passwordField", CardActionService::kQueryPassword);
    type("bankNoField", "6222021204008816372");
    type("bankPassField", CardActionService::kBankPassword);
    // "0" and "0.5" lie below the minimum and "500.01" is one hundredth above the limit. The
    // others are not plain amounts, even where a lenient reading would land in range, as 12 for
    // "12abc".
    for (const char* amount : {"0", "0.5", "12abc", "1e3", "500.01", "12.345", "-5"}) {
        SCOPED_TRACE(amount);
        // Shown toasts accumulate, so each amount starts from an empty list and must add exactly
        // one.
        platform::ToastOverlay::clearShownStatuses();
        type("amountField", amount);
        confirm();
        EXPECT_EQ(platform::ToastOverlay::shownStatuses(),
                  (std::vector<std::string>{"转账金额只能在 1-500 之间!"}));
    }
    EXPECT_TRUE(requestsTo(kTransfer).empty());
    // The limit itself is still allowed.
    type("amountField", "500");
    confirm();
    drive("wait \"转账成功，所转金额将显示在过渡余额中\"\nalert \"好的\"");
    ASSERT_EQ(requestsTo(kTransfer).size(), 1u);
    const auto sent = requestsTo(kTransfer)[0];
    // The amount travels as the text typed, not in hundredths, and the card, chosen by default,
    // goes as "card".
    EXPECT_EQ((std::map<std::string, std::string>{sent.form.begin(), sent.form.end()}),
              (std::map<std::string, std::string>{
                  {"account", "100237"},
                  {"toaccount", "card"},
                  {"amount", "500"},
                  {"password", CardActionService::kQueryPassword},
                  {"bankno", "6222021204008816372"},
                  {"bankpass", CardActionService::kBankPassword},
                  {"iPlanetDirectoryPro", standin::CardService::kToken}}));
    drive("expect @passwordField");
    auto password = std::dynamic_pointer_cast<platform::TextField>(driver->find("@passwordField"));
    ASSERT_TRUE(password);
    EXPECT_EQ(password->text(), "") << "passwords are emptied after the outcome";
    auto amount = std::dynamic_pointer_cast<platform::TextField>(driver->find("@amountField"));
    // The amount survives the outcome, unlike the password.
    EXPECT_EQ(amount->text(), "500");
}

// No on-screen keyboard here: editing any field leaves the form (and its top bar) in place.
TEST_F(CardTransferTest, EditingAFieldKeepsTheFormInPlace) {
    auto* form = open();
    ASSERT_TRUE(form);
    // The bounds are converted out of the form's own coordinates, because a form pushed upwards
    // would still report the same bounds to itself.
    const platform::Rect before = form->view()->convertRect(form->view()->bounds(), nullptr);
    for (const char* field : {"amountField", "passwordField", "bankNoField", "bankPassField"}) {
        SCOPED_TRACE(field);
        drive(std::string("tap @") + field);
        platform::UIDriver::settle();
        EXPECT_EQ(form->view()->convertRect(form->view()->bounds(), nullptr), before);
    }
}

// Configurations of every kind: the rows and what goes as the bank fields.
TEST_F(CardTransferTest, ConfigurationDecidesTheRows) {
    struct Case {
        const char* name;
        const char* reply;
        std::vector<Input> inputs;
        const char* limit;
    };
    // The flags come in several JSON types: "0", false and "" leave a row out, "YES" brings it in.
    // The obj value may be a list or a single record, and a numeric limit of 200 reads as "200".
    // Without a record only the two basic rows remain and the limit is empty.
    const Case cases[] = {
        {"neither bank row",
         R"({"obj":[{"limit":"100","isNeedBankNo":"0","isNeedBankPwd":false}]})",
         {Input::Amount, Input::Password},
         "100"},
        {"bank password only",
         R"({"obj":{"limit":200,"isNeedBankNo":"","isNeedBankPwd":"YES"}})",
         {Input::Amount, Input::Password, Input::BankPass},
         "200"},
        {"obj null", R"({"obj":null})", {Input::Amount, Input::Password}, ""},
        {"empty list", R"({"obj":[]})", {Input::Amount, Input::Password}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        // Installed before the form opens, since opening it triggers the configuration request.
        card.on("/Api/System/GetTransferInfo",
                [&](const test::RecordedRequest&) { return Reply::json(c.reply); });
        card.on(kTransfer, [](const test::RecordedRequest&) {
            return Reply::json(R"({"success":"0","msg":"余额不足"})");
        });
        auto* form = open();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->inputs(), c.inputs);
        EXPECT_EQ(form->limit(), c.limit);
        type("amountField", "50");
        type("passwordField", "1");
        if (c.inputs.size() == 3)
            type("bankPassField", "x9");
        platform::ToastOverlay::clearShownStatuses();
        confirm();
        // Without a limit no amount passes, not even 50, and the toast shows a blank upper bound.
        if (*c.limit == 0) {
            EXPECT_EQ(platform::ToastOverlay::shownStatuses(),
                      (std::vector<std::string>{"转账金额只能在 1- 之间!"}));
        } else {
            drive("wait \"余额不足\"\nalert \"好的\"");
            const auto sent = requestsTo(kTransfer).at(0);
            // A bank row that is not shown is still sent, as an empty field.
            EXPECT_EQ(sent.field("bankno"), "");
            EXPECT_EQ(sent.field("bankpass"), c.inputs.size() == 3 ? "x9" : "");
        }
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// Two accounts of one name are two rows: only the one tapped is ticked, also when the picker
// opens again, and the transfer goes to it.
TEST_F(CardTransferTest, ThePickerTicksTheRowTappedNotEveryRowOfItsName) {
    // The two accounts differ in acctype only, so their name cannot tell which row was tapped.
    test::ScreenHarness::reply(card, "/Api/Card/GetEaccInfo",
                               {{"success", true},
                                {"obj",
                                 {{{"name", "补助账户"}, {"acctype", "211"}},
                                  {{"name", "补助账户"}, {"acctype", "212"}}}}});
    auto* form = open();
    ASSERT_TRUE(form);
    auto* picker = openPicker();
    ASSERT_TRUE(picker);
    // Row 2 comes first and row 1 second, so the tick also has to move between the rows of the
    // same name.
    for (std::size_t tapped : {std::size_t(2), std::size_t(1)}) {
        SCOPED_TRACE(tapped);
        picker->didSelectRowAtIndexPath(*table(), {0, static_cast<int>(tapped)});
        platform::UIDriver::settle();
        expectTicked(tapped);
    }
    // Ends on the later of the two rows: a search by name on reopening would stop at row 1 and
    // tick the wrong one.
    picker->didSelectRowAtIndexPath(*table(), {0, 2});
    drive("tap @backButton");
    platform::UIDriver::settle();
    // The form now shows the chosen account's name, which is therefore the text to tap.
    picker = openPicker("补助账户");
    ASSERT_TRUE(picker);
    expectTicked(2);
    drive("tap @backButton");
    platform::UIDriver::settle();
    // The values need only pass the form's own checks, because the test looks at the request and
    // not at the service's verdict.
    type("amountField", "20");
    type("passwordField", "1");
    type("bankNoField", "1");
    type("bankPassField", "1");
    confirm();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kTransfer).empty(); }));
    EXPECT_EQ(requestsTo(kTransfer)[0].field("toaccount"), "212");
}

TEST_F(CardTransferTest, TargetAccountFromThePicker) {
    auto* form = open();
    ASSERT_TRUE(form);
    auto* picker = openPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->checkmark(), "校园卡");
    table()->selectRowAtIndexPath({0, 2}, false, platform::TableViewScrollPosition::None);
    // Called directly after the selection, as selecting a row in code does not by itself notify
    // the table's delegate.
    picker->didSelectRowAtIndexPath(*table(), {0, 2});
    EXPECT_EQ(top(), picker) << "the picker stays open";
    // The choice reaches the form at once, while the picker is still open.
    EXPECT_EQ(oscava::CardJson::text(form->cardType().acctype()), "补助账户");
    drive("tap @backButton");
    platform::UIDriver::settle();
    type("amountField", "20");
    type("passwordField", "1");
    type("bankNoField", "1");
    type("bankPassField", "1");
    confirm();
    ASSERT_TRUE(waitFor([&] { return !requestsTo(kTransfer).empty(); }));
    EXPECT_EQ(requestsTo(kTransfer)[0].field("toaccount"), "补助账户");
    // The password "1" is wrong, so the transfer is refused; waiting for that keeps the request
    // from outliving the test.
    drive("wait \"查询密码错误，请重新输入\"\nalert \"好的\"");
}

TEST_F(CardTransferTest, EmptyRowsAreRefused) {
    auto* form = open();
    ASSERT_TRUE(form);
    platform::ToastOverlay::clearShownStatuses();
    // The amount is valid and the rest blank, so the refusal can only come from the empty rows.
    type("amountField", "20");
    confirm();
    EXPECT_EQ(platform::ToastOverlay::shownStatuses(), (std::vector<std::string>{"输入不能为空"}));
    EXPECT_TRUE(requestsTo(kTransfer).empty());
}

// A reply cut short, or the connection closed after the service read the transfer: the transfer
// reached it once, whatever the HTTP layer would have sent again, and the user is told that it
// may have been booked, with the form usable.
TEST_F(CardTransferTest, ATransferWithoutAWholeReplyIsSentOnceItsOutcomeUnknown) {
    struct Case {
        const char* name;
        Reply (*reply)();
    };
    auto* form = open();
    ASSERT_TRUE(form);
    for (const Case& c : {Case{"cut short", &dropped}, Case{"closed", &Reply::closeConnection}}) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        // Capturing c by reference holds because the list of cases lives until the loop ends, and
        // the server is taken down right after it.
        card.on(kTransfer, [&c](const test::RecordedRequest&) { return c.reply(); });
        type("amountField", "20");
        type("passwordField", "1");
        type("bankNoField", "1");
        type("bankPassField", "1");
        platform::ToastOverlay::clearShownStatuses();
        confirm();
        ASSERT_TRUE(waitFor(tellsOutcomeUnknown));
        EXPECT_TRUE(platform::ToastOverlay::shownStatuses().empty());
        // Exactly one request: a repeated one could book the money twice.
        EXPECT_EQ(requestsTo(kTransfer).size(), 1u);
        EXPECT_TRUE(form->view()->isUserInteractionEnabled());
        drive("alert \"确定\"");
    }
    // Not sent at all: the form's failure
    serverDown();
    // Filled in again because the passwords were emptied by the previous outcome.
    type("amountField", "20");
    type("passwordField", "1");
    type("bankNoField", "1");
    type("bankPassField", "1");
    confirm();
    ASSERT_TRUE(waitForToast("连接失败"));
    // Nothing reached the service, so there is no doubt about a booking to report.
    EXPECT_FALSE(tellsOutcomeUnknown());
}

} // namespace
