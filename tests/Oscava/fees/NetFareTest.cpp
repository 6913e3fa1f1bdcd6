#include "tests/Oscava/CardScreenTest.h"

#include "Oscava/fees/NetFareViewController.h"
#include "Oscava/net/CardJson.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "tests/support/KeyTyping.h"
#include "tools/standin/CardActionService.h"

using oscava::NetFareViewController;
using standin::CardActionService;
using test::Reply;

namespace {

const char* const kNetFeeTypes = "/Api/OscNetFee/GetNetFeeType";
const char* const kExists = "/Api/OscNetFee/IsExists";
const char* const kPay = "/Api/OscNetFee/DoPay";

class NetFareTest : public CardScreenTest {
protected:
    NetFareViewController* open() {
        enter();
        waitFor([] { return stored("sno").has_value(); });
        drive("scroll @scrollView 0 -200\ntap \"交网费\"");
        platform::UIDriver::settle();
        auto* screen = dynamic_cast<NetFareViewController*>(top());
        EXPECT_TRUE(screen);
        return screen;
    }
    std::string fieldText(const std::string& name) const {
        auto field = std::dynamic_pointer_cast<platform::TextField>(driver->find("@" + name));
        return field ? field->text() : "(none)";
    }
    // Types the amount and password, confirms and answers the confirmation with "确定".
    void pay(const std::string& amount, const std::string& password) {
        drive("type @moneyTextfield \"" + amount + "\"\ntype @passTextfield \"" + password +
              "\"\ntap \"确 定\"\nalert \"确定\"");
    }
};

// Through the driver: the account the service confirms is paid for with the first type; the
// account and password fields are emptied after the reply.
TEST_F(NetFareTest, PaysTheNetworkFeeOfAConfirmedAccount) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("wait @idTextfield\nexpect \"  学工号: 2013010237\"\nexpect \"岚川校园网\"");
    EXPECT_EQ(fieldText("idTextfield"), "2013010237");
    EXPECT_EQ(requestsTo(kNetFeeTypes).size(), 1u);
    pay("30", CardActionService::kQueryPassword);
    drive("wait \"网费缴纳成功，请稍后查看到账情况\"\nalert \"确 定\"");
    const auto check = requestsTo(kExists).at(0);
    EXPECT_EQ((std::map<std::string, std::string>{check.form.begin(), check.form.end()}),
              (std::map<std::string, std::string>{
                  {"paytype", "LC01"}, {"xiaoqu", "LC01"}, {"account", "2013010237"}}));
    const auto sent = requestsTo(kPay).at(0);
    EXPECT_EQ(
        (std::map<std::string, std::string>{sent.form.begin(), sent.form.end()}),
        (std::map<std::string, std::string>{{"paytype", "LC01"},
                                            {"xiaoqu", "LC01"},
                                            {"xiaoquName", "岚川校园网"},
                                            {"pwd", CardActionService::kQueryPassword},
                                            {"account", "2013010237"},
                                            {"amount", "30"},
                                            {"iPlanetDirectoryPro", standin::CardService::kToken},
                                            {"clientType", "IOS"}}));
    EXPECT_EQ(fieldText("idTextfield"), "");
    EXPECT_EQ(fieldText("passTextfield"), "");
    EXPECT_EQ(fieldText("moneyTextfield"), "30");
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
}

// Another type from the list; an account the service does not know is refused before any payment
// and only the password is emptied.
TEST_F(NetFareTest, UnknownAccountIsRefusedBeforeThePayment) {
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("wait @typeButton\ntap @typeButton\nwait \"临江校园网\"\ntap \"临江校园网\"");
    ASSERT_TRUE(screen->typeItem());
    EXPECT_EQ(oscava::CardJson::text(screen->typeItem()->Code()), "LJ01");
    EXPECT_EQ(screen->typeButton()->currentTitle(), "临江校园网");
    drive("type @idTextfield \"lxl2013\"");
    pay("12.5", CardActionService::kQueryPassword);
    drive("wait \"该网费账号不存在\"\nalert \"确 定\"");
    EXPECT_EQ(requestsTo(kExists).at(0).field("paytype"), "LJ01");
    EXPECT_TRUE(requestsTo(kPay).empty());
    // The refused account keeps every typed field for another try.
    EXPECT_EQ(fieldText("idTextfield"), "lxl2013");
    EXPECT_EQ(fieldText("moneyTextfield"), "12.5");
    EXPECT_EQ(fieldText("passTextfield"), CardActionService::kQueryPassword);
}

// The checks follow the confirmation; nothing leaves on a refusal.
TEST_F(NetFareTest, ChecksTheInputAfterTheConfirmation) {
    ASSERT_TRUE(open());
    drive("wait @moneyTextfield");
    struct Case {
        const char* amount;
        const char* password;
        const char* message;
    };
    const Case cases[] = {
        {.amount = "", .password = "1", .message = "亲,输入不能为空"},
        {.amount = "12", .password = "", .message = "亲,输入不能为空"},
        {.amount = "12.505", .password = "1", .message = "转账金额只能是数字且只能有两位小数点!"},
        {.amount = "0.00", .password = "1", .message = "转账金额只能是数字且只能有两位小数点!"},
        {.amount = "1,5", .password = "1", .message = "转账金额只能是数字且只能有两位小数点!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        pay(c.amount, c.password);
        EXPECT_EQ(shownAlert(), c.message);
        drive("alert \"确 定\"");
    }
    EXPECT_TRUE(requestsTo(kExists).empty());
}

// Type replies of every kind: one type builds the form without a chooser; none, or a failed
// load, shows the retry picture and the banner, and a tap loads again.
TEST_F(NetFareTest, TypeRepliesDecideTheForm) {
    struct Case {
        const char* name;
        Reply reply;
        bool built;
    };
    const Case cases[] = {
        {"one type", Reply::json(R"({"obj":[{"Code":5,"Name":"校园网"}]})"), true},
        {"no type", Reply::json(R"({"success":"1","obj":[]})"), false},
        {"obj not a list", Reply::json(R"({"obj":{"Code":"x"}})"), false},
        {"dropped", dropped(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card.clearRequests();
        const Reply reply = c.reply;
        if (c.built)
            card.on(kNetFeeTypes, [reply](const test::RecordedRequest&) { return reply; });
        else
            card.on(kNetFeeTypes, held([reply] { return reply; }));
        auto* screen = open();
        ASSERT_TRUE(screen);
        if (c.built) {
            drive("wait @idTextfield\nexpect-not @typeButton");
            ASSERT_TRUE(screen->typeItem());
            EXPECT_EQ(oscava::CardJson::text(screen->typeItem()->Code()), "5");
        } else {
            releaseHeld();
            ASSERT_TRUE(waitForShown("数据加载失败"));
            drive("expect @faildImage\nexpect-not @idTextfield");
            card.on(kNetFeeTypes, [](const test::RecordedRequest&) {
                return Reply::json(
                    R"({"obj":[{"Code":"A","Name":"甲"},{"Code":"B","Name":"乙"}]})");
            });
            drive("tap @faildImage\nwait @typeButton\nexpect \"甲\"");
            EXPECT_EQ(requestsTo(kNetFeeTypes).size(), 2u);
        }
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// A payment that could not be sent fails with the banner; account and password are emptied.
TEST_F(NetFareTest, APaymentNotSentEmptiesAccountAndPassword) {
    card.on(kExists, held([] { return Reply::json(R"({"success":"1"})"); }));
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("wait @moneyTextfield");
    pay("20", CardActionService::kQueryPassword);
    serverDown(); // after the account check went out
    releaseHeld();
    ASSERT_TRUE(waitForShown("缴费失败"));
    EXPECT_FALSE(tellsOutcomeUnknown());
    EXPECT_EQ(fieldText("idTextfield"), "");
    EXPECT_EQ(fieldText("passTextfield"), "");
    EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
}

// The service reads the payment and closes the connection without a reply, or its reply is cut
// short: it was sent once, and the user is told that it may have been paid, not that it failed.
TEST_F(NetFareTest, APaymentWithoutAWholeReplyIsSentOnceItsOutcomeUnknown) {
    for (const auto reply : {&Reply::closeConnection, &dropped}) {
        card.clearRequests();
        card.on(kPay, [reply](const test::RecordedRequest&) { return reply(); });
        auto* screen = open();
        ASSERT_TRUE(screen);
        drive("wait @moneyTextfield");
        pay("20", CardActionService::kQueryPassword);
        ASSERT_TRUE(waitFor(tellsOutcomeUnknown));
        EXPECT_FALSE(hasBanner(*window, "缴费失败"));
        EXPECT_EQ(requestsTo(kExists).size(), 1u);
        EXPECT_EQ(requestsTo(kPay).size(), 1u);
        EXPECT_EQ(fieldText("passTextfield"), "");
        EXPECT_TRUE(screen->view()->isUserInteractionEnabled());
        drive("alert \"确定\"");
        opener->dismissViewController(false);
        platform::UIDriver::settle();
    }
}

// Keys typed on the keyboard while the confirmation and then the wait are up change nothing: the
// amount field under them has lost the keyboard, and the check and the payment carry exactly
// what the confirmation showed.
TEST_F(NetFareTest, KeysTypedUnderTheConfirmationChangeNothingSent) {
    card.on(kExists, held([] { return Reply::json(R"({"success":"1"})"); }));
    auto* screen = open();
    ASSERT_TRUE(screen);
    drive("wait @moneyTextfield\ntype @passTextfield \"" +
          std::string(CardActionService::kQueryPassword) + "\"\ntap @moneyTextfield");
    auto money = std::dynamic_pointer_cast<platform::TextField>(driver->find("@moneyTextfield"));
    ASSERT_TRUE(money && money->isFirstResponder());
    test::typeKeysIntoWindow(*window, "30");
    ASSERT_EQ(fieldText("moneyTextfield"), "30") << "keys reach the field being edited";

    drive("tap \"确 定\"");
    const auto alerts = platform::AlertOverlay::visibleOverlays();
    ASSERT_EQ(alerts.size(), 1u);
    const auto* confirmation = dynamic_cast<platform::AlertView*>(alerts.back().get());
    ASSERT_TRUE(confirmation);
    EXPECT_EQ(confirmation->title(), "您是否同意使用校园卡绑定的银行卡进行网费充值30元？");
    EXPECT_FALSE(money->isFirstResponder());
    test::typeKeysIntoWindow(*window, "00");
    test::typeKeysInto(*money, "9x");
    EXPECT_EQ(fieldText("moneyTextfield"), "30");

    drive("alert \"确定\"");
    ASSERT_TRUE(card.waitForHeld(1));
    test::typeKeysIntoWindow(*window, "9");
    test::typeKeysInto(*money, "9");
    EXPECT_EQ(fieldText("moneyTextfield"), "30");
    card.release();
    drive("wait \"网费缴纳成功，请稍后查看到账情况\"\nalert \"确 定\"");
    ASSERT_EQ(requestsTo(kPay).size(), 1u);
    EXPECT_EQ(requestsTo(kPay).at(0).field("amount"), "30");
}

} // namespace
