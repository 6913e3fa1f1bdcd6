/*
 * Runs a donation from the form to the payment result. Confirming the form asks the main service
 * for an order, the order becomes a signed text for the payment service, and the status that comes
 * back decides between thanks and a toast. Tests count requests and payments to tell how far a
 * donation got: form errors stop before the request, bad orders and unusable keys before the
 * payment. Several tests swap the shared configuration, starting from a copy of the good one for
 * each case, so that one setting at a time differs.
 */
#include "tests/alumni/DonationFixture.h"

#include "PXLibrary/PXUtil.h"
#include "app/alumni/DonateViewController.h"
#include "app/model/PayOrder.h"
#include "app/state/GlobalSetting.h"
#include "app/ui/Dialog.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Paths.h"
#include "platform/PaymentService.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "tests/alumni/OpensslCommand.h"
#include "tools/standin/PaymentKeys.h"

#include <functional>

#include <gtest/gtest.h>

using json = nlohmann::json;
using platform::PaymentService;

namespace test {
namespace {

// The order text expected for fixedOrder, up to the signature. Field order and quotes count,
// because the signature covers the text as it stands. The seller cannot come from the reply, whose
// sellerEmail is empty.
constexpr const char* kFixedOrder =
    "partner=\"2088101122136241\"&seller_id=\"jjh@lcmu.edu.cn\"&out_trade_no=\"LC201503010088\""
    "&subject=\"岚川医科大学教育发展基金会\"&body=\"岚川医科大学教育发展基金会\""
    "&total_fee=\"100.00\"&notify_url=\"http://127.0.0.1/corvane/donate/notify\""
    "&service=\"mobile.securitypay.pay\"&payment_type=\"1\"&_input_charset=\"utf-8\""
    "&it_b_pay=\"30m\"&show_url=\"m.pay.example\"";

// Wraps one order in the service's reply. Keys in changes replace those of the same name and the
// rest stay: {"totalFee": "100.001"} alters the amount and leaves an otherwise good order. The
// changes must be a JSON object, hence the default.
json fixedOrder(json changes = json::object()) {
    json order = {{"donorId", 88},
                  {"outTradeNo", "LC201503010088"},
                  {"sellerEmail", ""},
                  {"totalFee", "100.00"},
                  {"notifyUrl", "http://127.0.0.1/corvane/donate/notify"},
                  {"tradeStatus", "1"},
                  {"name", "林晓岚"}};
    order.update(changes);
    return {{"success", 1}, {"code", "0000"}, {"msg", ""}, {"items", json::array({order})}};
}

// Counts the payments the service has recorded; tests compare it with an earlier count or with
// zero.
std::size_t paymentCount() {
    return PaymentService::defaultService().payments().size();
}

class DonateScreenTest : public DonationFixture {
protected:
    void fillForm(const std::string& amount) {
        drive("type @amountTF \"" + amount +
              "\"\ntype @nameTF \"林晓岚\"\ntype @telTF \"13812342046\"\n"
              "type @classesTF \"2010级临床医学1班\"");
    }
    bool confirmAndWaitForPayment() {
        // Taken before the tap, as the payment may already be recorded when the wait begins. The
        // result is false when no payment arrives, whatever the reason.
        const auto before = paymentCount();
        drive("tap \"确认捐赠\"");
        return waitFor([&] { return paymentCount() > before; });
    }
};

TEST_F(DonateScreenTest, DonorsSignedInSignedOutAndAnonymousOrderAndPay) {
    struct Case {
        const char* name;
        const char* account; // "" signed out
        bool anonymous;
        const char* amount;
        json expected; // the order request's own fields
        const char* donorLine;
        const char* orderFee; // the total_fee of the order string
    };
    // The same amount appears in two forms: the request carries it as typed, 50.5, and the order
    // text carries two decimals, 50.50. A donor who is signed out is sent with user_id 1.
    const Case cases[] = {
        {"signed in",
         "2010110101",
         false,
         "50.5",
         {{"totalFee", "50.5"},
          {"isAnonymous", "0"},
          {"user_id", "10001"},
          {"name", "林晓岚"},
          {"mobile", "13812342046"},
          {"class_grade", "2010级临床医学1班"}},
         "林晓岚:",
         "50.50"},
        {"signed out",
         "",
         false,
         "50.5",
         {{"totalFee", "50.5"},
          {"isAnonymous", "0"},
          {"user_id", "1"},
          {"name", "林晓岚"},
          {"mobile", "13812342046"},
          {"class_grade", "2010级临床医学1班"}},
         "林晓岚:",
         "50.50"},
        // An amount ending in its point counts as the whole number and goes as typed.
        {"anonymous",
         "2010110101",
         true,
         "5.",
         {{"totalFee", "5."}, {"isAnonymous", "1"}},
         "",
         "5.00"},
    };
    const std::string today =
        "捐赠日期:" + PXUtil::stringFromDate(platform::DateFormatter::now(), "yyyy-MM-dd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty account skips the sign-in and relies on the user having been cleared at the end
        // of the case before.
        if (*c.account)
            signInAs(c.account);
        m_main.clearRequests();
        auto& screen = openDonate();
        EXPECT_EQ(screen.title(), "岚川医科大学教育发展基金会");
        fillForm(c.amount);
        // The form is filled before anonymity is switched on, so name, telephone and class have
        // been typed and must still be left out of the request.
        if (c.anonymous)
            drive("tap @anonymousBtn\nexpect \"取消匿名\"\nexpect-not @nameTF");
        ASSERT_TRUE(confirmAndWaitForPayment());
        const auto orders = requestsTo("/donate/generatorOrder");
        ASSERT_EQ(orders.size(), 1u);
        json sent = body(orders[0]);
        // A missing key reads as "(none)" and fails the comparison with its name in the message,
        // where a plain lookup would not tell which one it was.
        for (const auto& [key, value] : c.expected.items())
            EXPECT_EQ(sent.value(key, "(none)"), value) << key;
        // The comparison above passes over extra fields, so personal data in an anonymous order
        // has to be looked for separately.
        for (const char* absent : {"user_id", "name", "mobile", "class_grade"})
            if (!c.expected.contains(absent)) {
                EXPECT_FALSE(sent.contains(absent)) << absent;
            }

        const auto payment = PaymentService::defaultService().payments().back();
        EXPECT_EQ(payment.scheme, "tevoAliPay");
        EXPECT_TRUE(payment.signatureValid);
        // The quotes and both ampersands are part of the search, so 150.50 or 50.501 would not
        // pass for 50.50.
        EXPECT_NE(payment.orderString.find(std::string("&total_fee=\"") + c.orderFee + "\"&"),
                  std::string::npos);
        ASSERT_TRUE(waitFor([] { return !thankYou().empty(); }));
        const auto texts = thankYou();
        // The popup keeps six texts for an anonymous donor too; the donor line is then empty, not
        // left out.
        ASSERT_EQ(texts.size(), 6u);
        EXPECT_EQ(texts[0], c.donorLine);
        EXPECT_EQ(texts[1], "您已成功捐赠。感谢您对岚川医科大学的");
        EXPECT_EQ(texts[5], today);
        // The popup has to go first, so that the step back reaches the donation screen.
        ASSERT_TRUE(touchOutsidePopup());
        drive("back");
        // Leaves the next case without a user, which the signed-out one needs.
        gSetting().setLoginUser(nullptr);
    }
}

TEST_F(DonateScreenTest, ThePaymentServiceGetsTheExactSignedOrderAndEachResultShows) {
    // With a fixed reply the order text is known down to the last character and can be compared
    // whole.
    reply("/donate/generatorOrder", fixedOrder());
    openDonate();
    fillForm("100");
    struct Case {
        const char* status;
        const char* toastText;
        bool thanks;
    };
    // The last status has no text of its own: neither thanks nor a toast is expected. An empty
    // toastText means that the toast is not looked at.
    const Case cases[] = {
        {"9000", "", true},
        {"8000", "正在处理中！", false},
        {"4000", "订单支付失败！", false},
        {"6001", "操作已经取消！", false},
        {"6002", "网络连接出错！", false},
        {"7777", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A toast left from the case before could otherwise satisfy the wait for this one.
        Dialog::hideSimpleToast();
        // Sets the status before confirming, so that the payment about to be made is answered with
        // it.
        answerPayments(c.status);
        ASSERT_TRUE(confirmAndWaitForPayment());
        const auto payment = PaymentService::defaultService().payments().back();
        // The text must begin with the fixed order and end with the signature type. The signature
        // between them is not compared, since it depends on the key; signatureValid covers it.
        const std::string head = std::string(kFixedOrder) + "&sign=\"";
        ASSERT_EQ(payment.orderString.rfind(head, 0), 0u) << payment.orderString;
        const std::string tail = "\"&sign_type=\"RSA\"";
        EXPECT_EQ(payment.orderString.substr(payment.orderString.size() - tail.size()), tail);
        EXPECT_TRUE(payment.signatureValid);
        if (*c.toastText) {
            EXPECT_TRUE(waitForToast(c.toastText)) << toast();
        }
        if (c.thanks) {
            ASSERT_TRUE(waitFor([] { return !thankYou().empty(); }));
            ASSERT_TRUE(touchOutsidePopup());
        }
        // Holds in both cases: the popup was closed by the touch above, or it was not shown for a
        // failed payment.
        EXPECT_TRUE(thankYou().empty());
    }
}

// Points the configuration at key files of several kinds and pays with each. RSA keys in three
// forms must sign an order; an encrypted key, a key of another algorithm and a public key must end
// in the signing toast without a payment.
TEST_F(DonateScreenTest, PaysWithKeyFilesAsOpensslWritesThemAndRefusesOtherKeys) {
    reply("/donate/generatorOrder", fixedOrder());
    openDonate();
    fillForm("100");
    // Key files made by the openssl command, each with its public key beside it.
    const auto folder = platform::Paths::home();
    const auto file = [&](const char* name) { return (folder / name).string(); };
    ASSERT_EQ(
        openssl("genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + file("pkcs8.pem")),
        0);
    // This key serves twice: as it is, and converted below to PKCS #8, DER and then Base64. Both
    // forms therefore check against the same public key, pkcs1.pem.pub.
    ASSERT_EQ(openssl("genrsa -traditional -out " + file("pkcs1.pem") + " 1024"), 0);
    ASSERT_EQ(openssl("pkcs8 -topk8 -nocrypt -in " + file("pkcs1.pem") + " -outform DER -out " +
                      file("pkcs8.der")),
              0);
    // With -A the Base64 comes out as one line, and there are no PEM header lines around it.
    ASSERT_EQ(openssl("base64 -A -in " + file("pkcs8.der") + " -out " + file("bare.txt")), 0);
    ASSERT_EQ(openssl("genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -aes128 -pass "
                      "pass:secret -out " +
                      file("encrypted.pem")),
              0);
    ASSERT_EQ(
        openssl("genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " + file("ec.pem")),
        0);
    // Two public keys are enough, as the bare Base64 shares one and the refused keys need none.
    for (const char* key : {"pkcs8.pem", "pkcs1.pem"})
        ASSERT_EQ(openssl("pkey -in " + file(key) + " -pubout -out " + file(key) + ".pub"), 0);

    struct Case {
        const char* name;
        const char* key;
        const char* publicKey; // none: the key is refused
    };
    const Case cases[] = {
        {"PEM, PKCS #8 (openssl genpkey)", "pkcs8.pem", "pkcs8.pem.pub"},
        {"PEM, PKCS #1 (openssl genrsa -traditional)", "pkcs1.pem", "pkcs1.pem.pub"},
        {"bare Base64 of PKCS #8", "bare.txt", "pkcs1.pem.pub"},
        {"encrypted PEM", "encrypted.pem", nullptr},
        {"EC key", "ec.pem", nullptr},
        {"public key", "pkcs8.pem.pub", nullptr},
    };
    const auto good = platform::Configuration::shared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog::hideSimpleToast();
        // Starts from the good settings again, so a key file from the case before does not linger.
        auto settings = good;
        settings.paymentSigningKeyFile = file(c.key);
        if (c.publicKey)
            settings.paymentVerifyKeyFile = file(c.publicKey);
        platform::Configuration::setShared(settings);
        if (!c.publicKey) {
            // Both counts are taken before the tap. The key is used after the order has arrived,
            // so a refused key still costs a request: asked must grow while paid stays the same.
            const auto paid = paymentCount();
            const auto asked = requestsTo("/donate/generatorOrder").size();
            drive("tap \"确认捐赠\"");
            ASSERT_TRUE(
                waitFor([&] { return requestsTo("/donate/generatorOrder").size() > asked; }));
            EXPECT_TRUE(waitForToast("订单签名失败，暂时无法支付！")) << toast();
            EXPECT_EQ(paymentCount(), paid);
            continue;
        }
        ASSERT_TRUE(confirmAndWaitForPayment());
        const auto payment = PaymentService::defaultService().payments().back();
        EXPECT_TRUE(payment.signatureValid);
        // Lets the openssl command check the signature as well, so the result does not rest on the
        // payment service's own verdict.
        EXPECT_TRUE(opensslVerifiesOrder(payment.orderString, file(c.publicKey), folder))
            << payment.orderString;
        ASSERT_TRUE(waitFor([] { return !thankYou().empty(); }));
        // The popup is closed so that the next case can tap the confirm button and wait for thanks
        // of its own.
        ASSERT_TRUE(touchOutsidePopup());
    }
}

// Each row spoils one field of an otherwise valid form, so the message tells which check stopped
// it. The amount is judged by its value: "0." and "0.00" both count as zero, while an empty one
// has its own message.
TEST_F(DonateScreenTest, FormChecksStopBeforeAnyRequest) {
    struct Case {
        const char* name;
        const char *amount, *userName, *tel, *classes;
        const char* message;
    };
    const Case cases[] = {
        {"no amount", "", "林晓岚", "13812342046", "1班", "捐款金额不能为空哦！"},
        {"zero", "0.00", "林晓岚", "13812342046", "1班", "捐款金额不能为0哦！"},
        {"zero with its point", "0.", "林晓岚", "13812342046", "1班", "捐款金额不能为0哦！"},
        {"no name", "10", "", "13812342046", "1班", "姓名不能为空哦！"},
        {"no class", "10", "林晓岚", "13812342046", "", "班级不能为空哦！"},
        {"no telephone", "10", "林晓岚", "", "1班", "手机号码不能为空哦！"},
        {"bad telephone", "10", "林晓岚", "12345", "1班", "请输入合法的手机号码！"},
    };
    openDonate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog::hideSimpleToast();
        // All four fields are typed anew, which also repairs the one the case before had spoiled.
        drive(std::string("type @amountTF \"") + c.amount + "\"\ntype @nameTF \"" + c.userName +
              "\"\ntype @telTF \"" + c.tel + "\"\ntype @classesTF \"" + c.classes +
              "\"\ntap \"确认捐赠\"");
        // Read without waiting: the checks answer within the tap, before the network is involved.
        EXPECT_EQ(toast(), c.message);
    }
    // One look after the loop covers all the cases, as requests are not cleared between them.
    EXPECT_TRUE(requestsTo("/donate/generatorOrder").empty());

    // Switching anonymity keeps what was typed.
    drive("type @amountTF \"12.5\"\ntap @anonymousBtn\ntap @anonymousBtn");
    // Apart from the amount, these are the values of the last case above, which is why the
    // malformed 12345 is expected here.
    drive("expect \"12.5\"\nexpect \"林晓岚\"\nexpect \"12345\"\nexpect \"1班\"");
}

// Each field carries the done bar: "完成" at the foot while a field is edited, ending editing.
TEST_F(DonateScreenTest, EachFieldCarriesTheDoneBar) {
    auto& screen = openDonate();
    drive("expect-not @keyboardBar");
    for (const char* field : {"amountTF", "nameTF", "telTF", "classesTF"}) {
        SCOPED_TRACE(field);
        drive(std::string("tap @") + field + "\nexpect \"完成\"");
        const auto bar = driver->find("@keyboardBar");
        ASSERT_TRUE(bar);
        // Both rectangles are converted to the same outer coordinates, as the bar and the screen's
        // view need not share a parent. Equal bottom edges mean that the bar sits at the foot of
        // the screen.
        const platform::Rect shown = screen.view()->convertRect(screen.view()->bounds(), nullptr);
        const platform::Rect drawn = bar->convertRect(bar->bounds(), nullptr);
        EXPECT_EQ(drawn.height, 30);
        EXPECT_EQ(drawn.maxY(), shown.maxY());
        drive("tap \"完成\"\nexpect-not @keyboardBar");
        // Hiding the bar is not enough: no field may keep the input focus.
        EXPECT_EQ(platform::TextInput::firstResponder(), nullptr);
    }
}

TEST_F(DonateScreenTest, AmountFieldJudgesTheTextAfterTheChange) {
    auto& screen = openDonate();
    drive("type @amountTF \"\"");
    auto field = std::dynamic_pointer_cast<platform::TextField>(driver->find("@amountTF"));
    ASSERT_TRUE(field);
    struct Case {
        const char* text;
        platform::TextRange range;
        const char* replacement;
        const char* refusal; // "" allowed
    };
    // The range is a start and a length in the old text. Typing 9 at {2, 0} in "1.25" gives
    // "1.925", three decimals, and is refused; at {0, 0} it gives "91.25" and passes. Deleting {3,
    // 1} leaves "1.2", which is fine, but deleting {0, 1} from "1.5" leaves ".5", which starts
    // with a point.
    const Case cases[] = {
        {"", {0, 0}, ".", "亲，第一个数字不能为小数点"},
        {"", {0, 0}, "a", "亲，您输入的格式不正确"},
        {"12", {2, 0}, "3a", "亲，您输入的格式不正确"},
        {"1.5", {3, 0}, ".", "亲，您已经输入过小数点了"},
        {"1.25", {4, 0}, "3", "亲，您最多输入两位小数"},
        {"1.2", {3, 0}, "34", "亲，您最多输入两位小数"}, // a pasted text as a whole
        {"1.25", {2, 0}, "9", "亲，您最多输入两位小数"}, // nearer the point, still three
        {"1.25", {0, 0}, "9", ""},                       // before the point
        {"12", {2, 0}, ".", ""},
        {"1.2", {3, 0}, "5", ""},
        {"1.25", {3, 1}, "", ""},
        {"1.5", {0, 1}, "", "亲，第一个数字不能为小数点"}, // what is left must still read
        {"15", {0, 2}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " + " + c.replacement);
        Dialog::hideSimpleToast();
        field->setText(c.text);
        // Asks the screen directly instead of typing, so the old text, the range and the
        // replacement can be set exactly, pasting and deleting included.
        const bool allowed = screen.shouldChangeCharactersInRange(*field, c.range, c.replacement);
        // An empty refusal stands for an allowed change, so the two must agree in both directions.
        EXPECT_EQ(allowed, *c.refusal == '\0');
        if (!allowed) {
            EXPECT_EQ(toast(), c.refusal);
        }
    }
}

// Has two halves on one screen. First the service sends orders that must not be paid and the form
// is confirmed for each; then a good order is handed straight to payAction while the settings are
// spoiled one by one. The payment count has to stay at zero through both.
TEST_F(DonateScreenTest, UnsafeOrdersMissingSettingsAndUnusableKeysPayNothing) {
    auto& screen = openDonate();
    struct Case {
        const char* name;
        json order;
        const char* toastText;
    };
    // A quote inside a value would close it early and let the rest read as fields of their own,
    // here a second total_fee of 0.01. The other orders lack a usable number, amount or list. When
    // the service itself refuses, its own message is shown in place of the general one.
    const Case cases[] = {
        {"quote in a value", fixedOrder({{"notifyUrl", "http://x/\"&total_fee=\"0.01"}}),
         "获取订单信息失败！"},
        {"control character", fixedOrder({{"outTradeNo", "LC1\r\nLC2"}}), "获取订单信息失败！"},
        {"no trade number", fixedOrder({{"outTradeNo", ""}}), "获取订单信息失败！"},
        {"bad amount", fixedOrder({{"totalFee", "100.001"}}), "获取订单信息失败！"},
        {"no order", {{"success", 1}, {"items", json::array()}}, "获取订单信息失败！"},
        {"items not a list",
         {{"success", 1}, {"items", {{"outTradeNo", "LC1"}}}},
         "获取订单信息失败！"},
        {"items a text", {{"success", 1}, {"items", "LC1"}}, "获取订单信息失败！"},
        {"service refusal", {{"success", 0}, {"msg", "捐款金额不正确"}}, "捐款金额不正确"},
    };
    // Filled once, since a failed order leaves the form as it was and the next tap can use it
    // again.
    fillForm("100");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog::hideSimpleToast();
        reply("/donate/generatorOrder", c.order);
        // The request count shows that this tap really asked for an order; the toast alone, the
        // same in most cases, would not.
        const auto asked = requestsTo("/donate/generatorOrder").size();
        drive("tap \"确认捐赠\"");
        ASSERT_TRUE(waitFor([&] { return requestsTo("/donate/generatorOrder").size() > asked; }));
        EXPECT_TRUE(waitForToast(c.toastText)) << toast();
    }
    EXPECT_EQ(paymentCount(), 0u);

    // The settings' merchant data and key, each missing or unusable in turn.
    const auto good = platform::Configuration::shared();
    // This file exists, so it gets past the check for missing settings and fails later, at
    // signing. That is why its case expects a toast where the missing file brings the alert.
    const auto brokenKey = platform::Paths::home() / "broken.key";
    ASSERT_TRUE(platform::writeFileAtomically(
        brokenKey, standin::PaymentKeys::generateFailingCheck(1024).privateKeyBase64));
    struct Setting {
        const char* name;
        std::function<void(platform::Configuration&)> change;
        const char* alertText;
        const char* toastText;
    };
    const Setting settings[] = {
        {"no partner", [](auto& s) { s.paymentPartner.clear(); },
         "提示|缺少partner或者seller或者私钥。", ""},
        {"no seller", [](auto& s) { s.paymentSeller.clear(); },
         "提示|缺少partner或者seller或者私钥。", ""},
        {"no key file", [](auto& s) { s.paymentSigningKeyFile = "/nonexistent/key"; },
         "提示|缺少partner或者seller或者私钥。", ""},
        {"key failing its check", [&](auto& s) { s.paymentSigningKeyFile = brokenKey; }, "",
         "订单签名失败，暂时无法支付！"},
    };
    // Takes the inner order out of the reply, as the service is left out of this half.
    const auto order = std::make_shared<PayOrder>(fixedOrder()["items"][0]);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        Dialog::hideSimpleToast();
        // Spoils a copy, so the settings of one case do not add up with those of the next.
        auto changed = good;
        s.change(changed);
        platform::Configuration::setShared(changed);
        screen.payAction(order, std::nullopt);
        // Checked for the broken key too, where no alert may appear.
        EXPECT_EQ(alert(), s.alertText);
        // An open alert has to be answered before the next case, or it would be read again there.
        if (*s.alertText)
            drive("alert \"确定\"");
        if (*s.toastText) {
            EXPECT_EQ(toast(), s.toastText);
        }
    }
    EXPECT_EQ(paymentCount(), 0u);
}

} // namespace
} // namespace test
