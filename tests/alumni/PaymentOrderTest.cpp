#include "app/alumni/PaymentOrder.h"
#include "app/alumni/DonationAmount.h"
#include "app/model/PayOrder.h"

#include "platform/Paths.h"
#include "tests/alumni/OpensslCommand.h"
#include "tools/standin/PaymentKeys.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using json = nlohmann::json;
using test::openssl;

namespace {

const PaymentOrder::Merchant kMerchant{
    .partner = "2088101122136241", .seller = "jjh@lcmu.edu.cn", .showUrl = "m.pay.example"};

PayOrder order(json changes = json::object()) {
    json dict = {{"donorId", 31},
                 {"outTradeNo", "D201412150001"},
                 {"sellerEmail", ""},
                 {"totalFee", "100.00"},
                 {"notifyUrl", "http://127.0.0.1:8081/corvane/donate/notify"},
                 {"name", "林晓岚"}};
    if (changes.is_object())
        dict.update(changes);
    return PayOrder(dict);
}

const standin::PaymentKeys& keys() {
    static const standin::PaymentKeys generated = standin::PaymentKeys::generate();
    return generated;
}

fs::path scratch(const std::string& name, const std::string& content) {
    const fs::path file = platform::Paths::home() / name;
    EXPECT_TRUE(platform::writeFileAtomically(file, content));
    return file;
}

std::string pem(const std::string& base64) {
    std::string text = "-----BEGIN PRIVATE KEY-----\n";
    for (std::size_t at = 0; at < base64.size(); at += 64)
        text += base64.substr(at, 64) + "\n";
    return text + "-----END PRIVATE KEY-----\n";
}

} // namespace

TEST(PaymentOrder, OrderStringHasEveryFieldInOrderWithTheSellerFallback) {
    const std::string tail =
        "&out_trade_no=\"D201412150001\"&subject=\"岚川医科大学教育发展基金会\""
        "&body=\"岚川医科大学教育发展基金会\"&total_fee=\"100.00\""
        "&notify_url=\"http://127.0.0.1:8081/corvane/donate/notify\""
        "&service=\"mobile.securitypay.pay\"&payment_type=\"1\""
        "&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.pay.example\"";
    struct Case {
        const char* name;
        json changes;
        std::string expected;
    };
    const Case cases[] = {
        {"seller of the settings",
         {},
         "partner=\"2088101122136241\"&seller_id=\"jjh@lcmu.edu.cn\"" + tail},
        {"seller of the order",
         {{"sellerEmail", "fund@lcmu.edu.cn"}},
         "partner=\"2088101122136241\"&seller_id=\"fund@lcmu.edu.cn\"" + tail},
        {"amount as a number, empty notify address",
         {{"totalFee", 5}, {"notifyUrl", nullptr}},
         "partner=\"2088101122136241\"&seller_id=\"jjh@lcmu.edu.cn\"&out_trade_no="
         "\"D201412150001\"&subject=\"岚川医科大学教育发展基金会\"&body="
         "\"岚川医科大学教育发展基金会"
         "\"&total_fee=\"5\"&notify_url=\"\"&service=\"mobile.securitypay.pay\"&payment_type="
         "\"1\"&_input_charset=\"utf-8\"&it_b_pay=\"30m\"&show_url=\"m.pay.example\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = PaymentOrder::make(order(c.changes), kMerchant);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->description(), c.expected);
    }
}

TEST(PaymentOrder, RefusesValuesThatWouldBreakTheOrderString) {
    struct Case {
        const char* name;
        json changes;
        PaymentOrder::Merchant merchant = kMerchant;
    };
    const Case cases[] = {
        {"quote in the notify address", {{"notifyUrl", "http://x/\"&total_fee=\"0.01"}}},
        {"quote in the seller", {{"sellerEmail", "a\"b"}}},
        {"line break in the order number", {{"outTradeNo", "D1\nD2"}}},
        {"delete character in the order number", {{"outTradeNo", "D1\x7f"}}},
        {"empty order number", {{"outTradeNo", ""}}},
        {"missing order number", {{"outTradeNo", nullptr}}},
        {"zero amount", {{"totalFee", "0.00"}}},
        {"three decimals", {{"totalFee", "1.005"}}},
        {"negative amount", {{"totalFee", "-5"}}},
        {"amount with blanks", {{"totalFee", " 10"}}},
        {"amount as a list", {{"totalFee", json::array({100})}}},
        {"quote in the partner setting", {}, {"20\"88", "jjh@lcmu.edu.cn", "m.pay.example"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PaymentOrder::make(order(c.changes), c.merchant));
    }
}

TEST(PaymentOrder, SignatureVerifiesWithTheOpensslCommandLine) {
    const auto made = PaymentOrder::make(order(), kMerchant);
    ASSERT_TRUE(made);
    const auto signedText = made->signedWith(keys().privateKeyBase64);
    ASSERT_TRUE(signedText);

    const std::string head = made->description() + "&sign=\"";
    const std::string foot = "\"&sign_type=\"RSA\"";
    ASSERT_EQ(signedText->rfind(head, 0), 0u);
    ASSERT_GE(signedText->size(), head.size() + foot.size());
    ASSERT_EQ(signedText->substr(signedText->size() - foot.size()), foot);
    const std::string escaped =
        signedText->substr(head.size(), signedText->size() - head.size() - foot.size());
    // Base64's "+", "/" and "=" travel escaped; nothing else but letters, digits and escapes.
    EXPECT_EQ(escaped.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                        "0123456789%"),
              std::string::npos)
        << escaped;
    const QByteArray base64 = QByteArray::fromPercentEncoding(QByteArray::fromStdString(escaped));
    EXPECT_EQ(base64.toPercentEncoding().toStdString(), escaped);

    const fs::path text = scratch("order.txt", made->description());
    const fs::path signature = scratch("order.sig", QByteArray::fromBase64(base64).toStdString());
    const fs::path publicKey = scratch("public.pem", keys().publicKeyPem);
    EXPECT_EQ(openssl("dgst -sha1 -verify " + publicKey.string() + " -signature " +
                      signature.string() + " " + text.string()),
              0);
    const fs::path changed = scratch("changed.txt", made->description() + "&x=\"1\"");
    EXPECT_NE(openssl("dgst -sha1 -verify " + publicKey.string() + " -signature " +
                      signature.string() + " " + changed.string()),
              0);
}

TEST(PaymentOrder, AKeyThatFailsTheKeyCheckSignsNothing) {
    const std::string broken = standin::PaymentKeys::generateFailingCheck(1024).privateKeyBase64;
    // openssl reads the key and finds the fault only in its check.
    const fs::path file = scratch("broken.pem", pem(broken));
    EXPECT_EQ(openssl("pkey -noout -in " + file.string()), 0);
    EXPECT_NE(openssl("pkey -noout -check -in " + file.string()), 0);

    const auto made = PaymentOrder::make(order(), kMerchant);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->signedWith(broken));
    EXPECT_FALSE(made->signedWith(""));
    EXPECT_FALSE(made->signedWith(keys().publicKeyPem));
}

TEST(DonationAmount, JudgesTheWholeText) {
    using Fault = DonationAmount::Fault;
    struct Case {
        const char* text;
        Fault fault;
        bool positive;
    };
    const Case cases[] = {
        {"", Fault::None, false},
        {"0", Fault::None, false},
        {"0.00", Fault::None, false},
        {"100", Fault::None, true},
        {"0.01", Fault::None, true},
        {"12.", Fault::None, true},
        {"0.", Fault::None, false},
        {"007.5", Fault::None, true},
        {".5", Fault::LeadingPoint, false},
        {"1.2.3", Fault::SecondPoint, false},
        {"1.005", Fault::TooManyDecimals, false},
        {"1e3", Fault::Format, false},
        {"-5", Fault::Format, false},
        {"１０", Fault::Format, false},
        {"10 ", Fault::Format, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DonationAmount::check(c.text), c.fault);
        EXPECT_EQ(DonationAmount::isPositive(c.text), c.positive);
    }
}
