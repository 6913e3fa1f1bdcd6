/*
 * Drives the loss, loss-cancelling and password-change forms, and for the secrecy check the
 * transfer form too, against the fixture's card service. A form is opened from its tile, filled
 * and submitted, then the recorded request, the message and the state of the form are compared.
 * The service remembers the card's lost state and the query password between requests, so the
 * order of cases in a table matters. Where a special reply is needed, card.on replaces the answer
 * for one path.
 */
#include "tests/Oscava/CardScreenTest.h"

#include <filesystem>

#include "Oscava/services/ModifyPwdViewController.h"
#include "Oscava/services/SetCardLostViewController.h"
#include "Oscava/services/SetCardUnLostViewController.h"
#include "Oscava/services/TransferRechargeViewController.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ui/AlertView.h"
#include "tools/standin/CardActionService.h"

using standin::CardActionService;
using test::Reply;

namespace {

class CardActionsTest : public CardScreenTest {
protected:
    // Returns the form of the latest request to the path as a map, so a comparison ignores field
    // order yet notices an extra or missing field. With no request it returns an empty map, which
    // makes the comparison fail instead of reading past an empty list.
    std::map<std::string, std::string> fields(const std::string& path) const {
        const auto sent = requestsTo(path);
        return sent.empty() ? std::map<std::string, std::string>{}
                            : std::map<std::string, std::string>{sent.back().form.begin(),
                                                                 sent.back().form.end()};
    }
};

// Report lost, then cancel the report, through the driver: the fields sent and the messages.
TEST_F(CardActionsTest, ReportLostAndCancel) {
    struct Case {
        const char* tile;
        const char* button;
        const char* path;
        const char* password;
        const char* message;
    };
    // The rows build on each other: the wrong password leaves the card usable, the second row
    // reports it lost, the third meets the card already lost, and the fourth cancels the report.
    // Reordering them changes the expected messages.
    const Case cases[] = {
        {"校园卡挂失", "挂 失", "/Api/Card/SetCardLost", "111111", "查询密码错误，请重新输入"},
        {"校园卡挂失", "挂 失", "/Api/Card/SetCardLost", CardActionService::kQueryPassword,
         "挂失成功"},
        {"校园卡挂失", "挂 失", "/Api/Card/SetCardLost", CardActionService::kQueryPassword,
         "该卡已处于挂失状态"},
        {"校园卡解挂", "解 挂", "/Api/Card/SetCardUnLost", CardActionService::kQueryPassword,
         "解挂成功"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tile) + " " + c.message);
        // Three rows use the same path, so without clearing, the check below that an empty field
        // sends nothing would see the previous row's request.
        card.clearRequests();
        auto* form = openTile<oscava::CardLossViewController>(c.tile);
        ASSERT_TRUE(form);
        drive("expect \"  校园卡号: 100237\"");
        // The first tap comes with the field still empty: the form must answer by itself, before
        // any request leaves.
        drive(std::string("tap \"") + c.button + "\"\nwait \"亲,输入不能为空\"\nalert \"确定\"");
        EXPECT_TRUE(requestsTo(c.path).empty());
        drive(std::string("type @passTextfield \"") + c.password + "\"\ntap \"" + c.button +
              "\"\nwait \"" + c.message + "\"\nalert \"确定\"");
        EXPECT_EQ(fields(c.path), (std::map<std::string, std::string>{
                                      {"account", "100237"},
                                      {"password", c.password},
                                      {"iPlanetDirectoryPro", standin::CardService::kToken}}));
        // The password is dropped after a refusal as well as after a success.
        EXPECT_EQ(form->passTextfield()->text(), "");
        EXPECT_FALSE(form->isWaiting());
        // Closing the form here gives the next row a newly opened one, with nothing left of this
        // outcome.
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// Replies without a message, without a body, and cut short: the wait ends, the field empties. A
// reply cut short may follow a done cancelling: its outcome is unknown.
TEST_F(CardActionsTest, LossFormEndsItsWaitOnEveryOutcome) {
    struct Case {
        const char* name;
        std::function<Reply()> reply;
        bool unknown;
    };
    const Case cases[] = {
        {"empty msg", [] { return Reply::json(R"({"success":1,"msg":""})"); }, false},
        {"no body", [] { return Reply::text(""); }, false},
        {"dropped", dropped, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply is held back until releaseHeld, which keeps the form in its waiting state long
        // enough to be inspected.
        card.on("/Api/Card/SetCardUnLost", held(c.reply));
        auto* form = openTile<oscava::SetCardUnLostViewController>("校园卡解挂");
        ASSERT_TRUE(form);
        drive("expect \"校园卡解挂\"\ntype @passTextfield \"123\"\ntap \"解 挂\"");
        EXPECT_TRUE(form->isWaiting());
        // While the request is under way the whole view refuses input, so a second tap cannot send
        // it again.
        EXPECT_FALSE(form->view()->isUserInteractionEnabled());
        releaseHeld();
        ASSERT_TRUE(waitFor([&] { return !form->isWaiting(); }));
        EXPECT_EQ(tellsOutcomeUnknown(), c.unknown);
        // None of these outcomes may be reported as a failed cancelling, not even the one where
        // the reply was cut short.
        EXPECT_FALSE(hasBanner(*window, "解挂失败"));
        // Replies that arrive whole but carry no message end silently; an alert belongs to the
        // unknown outcome alone.
        if (!c.unknown) {
            EXPECT_TRUE(platform::AlertOverlay::visibleOverlays().empty());
        }
        EXPECT_TRUE(form->view()->isUserInteractionEnabled());
        EXPECT_EQ(form->passTextfield()->text(), "");
        // The alert lies over the form and has to be closed before the form is dismissed.
        if (c.unknown) {
            drive("alert \"确定\"");
        }
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

TEST_F(CardActionsTest, PasswordChangeChecksThenSends) {
    struct Case {
        const char* old;
        const char* fresh;
        const char* sure;
        const char* message;
        bool sent;
    };
    // The first four rows are stopped by the form: an empty field, two different new passwords,
    // then anything other than six digits. The fifth passes those checks and is refused by the
    // service. The last two change the password to 246810 and back, so the final row also proves
    // that the first change took effect.
    const Case cases[] = {
        {"", "123456", "123456", "亲,输入不能为空", false},
        {"1", "123456", "123457", "新密码两次输入不正确", false},
        {"1", "12345", "12345", "密码只能是6位数字", false},
        {"1", "12345a", "12345a", "密码只能是6位数字", false},
        {"1", "123456", "123456", "原查询密码错误", true},
        {CardActionService::kQueryPassword, "246810", "246810", "查询密码修改成功", true},
        {"246810", CardActionService::kQueryPassword, CardActionService::kQueryPassword,
         "查询密码修改成功", true},
    };
    auto* form = openTile<oscava::ModifyPwdViewController>("修改查询密码");
    ASSERT_TRUE(form);
    // One form serves all rows, so it must stay usable after each refusal and each success.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.old) + "/" + c.fresh + "/" + c.sure);
        card.clearRequests();
        form->passTextfield()->setText(c.old);
        form->newPassTextfield()->setText(c.fresh);
        form->sureNewPassTextfield()->setText(c.sure);
        drive(std::string("tap \"确 定\"\nwait \"") + c.message + "\"\nalert \"确 定\"");
        const auto sent = requestsTo("/Api/Card/ChangeQueryPwd");
        // Recorded requests were cleared for this row, so a form-side refusal must leave none and
        // a valid entry exactly one.
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (!c.sent)
            continue;
        // The repeated new password is compared on the form and does not travel as a field of its
        // own.
        EXPECT_EQ(fields("/Api/Card/ChangeQueryPwd"),
                  (std::map<std::string, std::string>{
                      {"account", "100237"},
                      {"newPwd", c.sure},
                      {"oldPwd", c.old},
                      {"iPlanetDirectoryPro", standin::CardService::kToken}}));
        for (const auto& field :
             {form->passTextfield(), form->newPassTextfield(), form->sureNewPassTextfield()})
            EXPECT_EQ(field->text(), "");
    }
}

TEST_F(CardActionsTest, PasswordFieldsTakeSixCharactersAndEmptyAfterANullReply) {
    auto* form = openTile<oscava::ModifyPwdViewController>("修改查询密码");
    ASSERT_TRUE(form);
    auto& field = *form->newPassTextfield();
    // A change that leaves fewer than six characters happens; any other is refused and the
    // field keeps the first six characters of what it would have given.
    struct Case {
        const char* before;
        platform::TextRange range;
        const char* typed;
        bool accepted;
        const char* after;
    };
    // Adding "5" to "1234" leaves five characters and is accepted. Adding "6" to "12345" would
    // give six, so the change is refused although the field ends up holding "123456". The range
    // {5, 1} with nothing typed deletes the sixth character. The Chinese row shows that characters
    // are counted, not bytes: four plus two make six.
    const Case cases[] = {
        {.before = "1234", .range = {4, 0}, .typed = "5", .accepted = true, .after = "12345"},
        {.before = "12345", .range = {5, 0}, .typed = "6", .accepted = false, .after = "123456"},
        {.before = "123456", .range = {6, 0}, .typed = "7", .accepted = false, .after = "123456"},
        {.before = "", .range = {0, 0}, .typed = "98765432", .accepted = false, .after = "987654"},
        {.before = "123456", .range = {5, 1}, .typed = "", .accepted = true, .after = "12345"},
        {.before = "12",
         .range = {0, 0},
         .typed = "密码测试",
         .accepted = false,
         .after = "密码测试12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " + " + c.typed);
        field.setText(c.before);
        // A false result does not mean that the text stayed as it was: the field may have been
        // filled with the shortened text.
        EXPECT_EQ(field.typeText(c.range, c.typed), c.accepted);
        EXPECT_EQ(field.text(), c.after);
    }
    field.setText("987654");

    // A JSON null brings no alert, so the end of the wait has to be seen from the request having
    // arrived and the old password field having been emptied.
    card.on("/Api/Card/ChangeQueryPwd",
            [](const test::RecordedRequest&) { return Reply::json("null"); });
    form->passTextfield()->setText("1");
    form->sureNewPassTextfield()->setText("987654");
    drive("tap \"确 定\"");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/Api/Card/ChangeQueryPwd").empty(); }));
    ASSERT_TRUE(waitFor([&] { return form->passTextfield()->text().empty(); }));
    EXPECT_TRUE(platform::AlertOverlay::visibleOverlays().empty());
    EXPECT_EQ(field.text(), "");

    // An empty body is no JSON null: its alert (with no message) tells the wait is over.
    card.clearRequests();
    card.on("/Api/Card/ChangeQueryPwd",
            [](const test::RecordedRequest&) { return Reply::text(""); });
    form->passTextfield()->setText("1");
    field.setText("987654");
    form->sureNewPassTextfield()->setText("987654");
    drive("tap \"确 定\"");
    ASSERT_TRUE(waitFor([&] { return !requestsTo("/Api/Card/ChangeQueryPwd").empty(); }));
    ASSERT_TRUE(waitFor([] { return !platform::AlertOverlay::visibleOverlays().empty(); }));
    drive("alert \"确 定\"");
    EXPECT_EQ(form->passTextfield()->text(), "");
}

// After loss, cancelling, a password change and a transfer, nothing under the data root nor in
// the debug log holds a password, the bank card number or the session token.
TEST_F(CardActionsTest, NoSecretReachesTheDataRootOrTheLog) {
    const std::string password = CardActionService::kQueryPassword;
    for (const auto& [tile, button] : {std::pair{"校园卡挂失", "挂 失"}, {"校园卡解挂", "解 挂"}}) {
        ASSERT_TRUE(openTile<oscava::CardLossViewController>(tile));
        // Waits for "提示", which both flows show, because their success messages differ.
        drive("type @passTextfield \"" + password + "\"\ntap \"" + button +
              "\"\nwait \"提示\"\nalert \"确定\"");
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
    auto* change = openTile<oscava::ModifyPwdViewController>("修改查询密码");
    ASSERT_TRUE(change);
    // The new password equals the old one, so the service still accepts it for the transfer below.
    change->passTextfield()->setText(password);
    change->newPassTextfield()->setText(password);
    change->sureNewPassTextfield()->setText(password);
    drive("tap \"确 定\"\nwait \"查询密码修改成功\"\nalert \"确 定\"");
    opener->dismissViewController(false);
    platform::UIDriver::settle();

    auto* transfer = openTile<oscava::TransferRechargeViewController>("转账充值");
    ASSERT_TRUE(transfer);
    // The input rows appear only once the transfer configuration has arrived, hence the wait
    // before typing.
    drive("wait @amountField\ntype @amountField \"20\"\ntype @passwordField \"" + password +
          "\"\ntype @bankNoField \"6222021204008816372\"\ntype @bankPassField \"" +
          CardActionService::kBankPassword + "\"");
    ASSERT_TRUE(cellAt<platform::TableViewCell>({3, 0}));
    drive("tap \"确认转账\"\nwait \"转账成功，所转金额将显示在过渡余额中\"\nalert \"好的\"");
    // Settings still held in memory must be on disk before the files are read.
    platform::Preferences::standard().synchronize();

    const std::vector<std::string> secrets = {password, CardActionService::kBankPassword,
                                              "6222021204008816372", standin::CardService::kToken};
    std::vector<std::filesystem::path> files = {platform::Log::file()};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(platform::Paths::home()))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // The log is listed up front, so more than one entry means the walk under the data root found
    // at least one file to search.
    ASSERT_GT(files.size(), 1u);
    for (const auto& file : files) {
        const auto bytes = platform::readFile(file).value_or("");
        for (const auto& secret : secrets)
            EXPECT_EQ(bytes.find(secret), std::string::npos) << file << " holds " << secret;
    }
}

} // namespace
