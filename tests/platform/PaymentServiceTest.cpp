/*
 * Checks RSA signing and verification on their own, then a whole payment: an order string is
 * signed, paid through the payment service, and answered by an address that the application opens
 * and the delegate hands back to the service. The service then gives the result to the waiting
 * completion, or to the standby callback when no payment waits. Service, application and
 * configuration are shared by the whole process, so the fixture resets them around each test. The
 * configuration is published at each payment, which lets a test change its settings between two
 * payments.
 */
#include "platform/PaymentService.h"

#include "platform/Application.h"
#include "platform/Configuration.h"
#include "platform/Paths.h"
#include "platform/RSASignature.h"
#include "platform/RunLoop.h"
#include "tools/standin/PaymentKeys.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <string>
#include <vector>

using platform::PaymentService;
using platform::RSASignature;
using json = nlohmann::json;

namespace {

const std::string kOrder = "partner=\"2088101122136241\"&out_trade_no=\"D20261216001\"&"
                           "subject=\"岚川医科大学教育发展基金会\"&total_fee=\"100.00\"";

// Made on the first call and then shared, so that what one test signs with the private half
// verifies with the public half, and the cost of generating a key is paid once.
const standin::PaymentKeys& keys() {
    static const standin::PaymentKeys generated = standin::PaymentKeys::generate();
    return generated;
}

// The signed string the app hands the payment service.
std::string signedOrder(const std::string& order, const std::string& privateKey) {
    // The signature covers just the order text passed in; the sign and sign_type fields are
    // appended after it and are not part of what is signed.
    const auto signature = RSASignature::sign(order, privateKey);
    // A failed signing gives an empty Base64 text, so the order then carries an empty sign field
    // instead of stopping the test here.
    const std::string base64 =
        signature ? QByteArray::fromStdString(*signature).toBase64().toStdString() : "";
    // Base64 may hold +, / and =, which percent-encoding turns into %2B, %2F and %3D, so the value
    // stays intact inside an order made of key=value pairs.
    return order + "&sign=\"" +
           QByteArray::fromStdString(base64).toPercentEncoding().toStdString() +
           "\"&sign_type=\"RSA\"";
}

TEST(RSASignature, SignsOnlyWithAReadableRSAKeyThatPassesTheCheck) {
    const std::string goodKey = keys().privateKeyBase64;
    std::string wrapped = goodKey;
    // Breaks the key into lines of 64 characters. The step is 65 because each inserted newline
    // shifts the rest by one: the first goes in at 64, the next at 129, after 64 more key
    // characters.
    for (std::size_t at = 64; at < wrapped.size(); at += 65)
        wrapped.insert(at, "\n");
    // The label and the headers vary while the key body stays the same, so a refused PEM case is
    // refused for its wrapping and not for its key.
    const auto pem = [&](const std::string& label, const std::string& headers = "") {
        return "-----BEGIN " + label + "-----\n" + headers + wrapped + "\n-----END " + label +
               "-----\n";
    };
    struct Case {
        const char* name;
        std::string key;
        bool signs;
    };
    // The PEM without its end is cut at 200 characters: 28 for the BEGIN line with its newline,
    // then 172 of the body, so the END line is gone and the key is incomplete too.
    const Case cases[] = {
        {.name = "one line", .key = goodKey, .signs = true},
        {.name = "broken into lines", .key = "  " + wrapped + "\n", .signs = true},
        {.name = "PEM", .key = pem("PRIVATE KEY"), .signs = true},
        {.name = "PEM of another kind of key", .key = pem("EC PRIVATE KEY"), .signs = false},
        {.name = "PEM of an encrypted key",
         .key = pem("PRIVATE KEY", "Proc-Type: 4,ENCRYPTED\n\n"),
         .signs = false},
        {.name = "PEM without its end", .key = pem("PRIVATE KEY").substr(0, 200), .signs = false},
        {.name = "PKCS #8 body under the PKCS #1 label",
         .key = pem("RSA PRIVATE KEY"),
         .signs = false},
        {.name = "empty", .key = "", .signs = false},
        {.name = "not Base64", .key = "这不是密钥", .signs = false},
        {.name = "cut short", .key = goodKey.substr(0, goodKey.size() / 2), .signs = false},
        {.name = "fails the key check",
         .key = standin::PaymentKeys::generateFailingCheck(1024).privateKeyBase64,
         .signs = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto signature = RSASignature::sign(kOrder, c.key);
        // Stops the test on a mismatch, because the lines below dereference the signature.
        ASSERT_EQ(signature.has_value(), c.signs);
        if (c.signs) {
            // An RSA signature is as long as the modulus: 256 bytes for a 2048-bit key.
            EXPECT_EQ(signature->size(), 256u);
            EXPECT_TRUE(RSASignature::verify(kOrder, *signature, keys().publicKeyPem));
        }
    }
}

TEST(RSASignature, VerifiesOnlyTheSignedTextUnderItsKey) {
    const std::string signature = RSASignature::sign(kOrder, keys().privateKeyBase64).value();
    std::string flipped = signature;
    // Flips the lowest bit of one byte. The length stays the same, so the refusal has to come from
    // the check of the content.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    const std::string otherKey = standin::PaymentKeys::generate(1024).publicKeyPem;
    struct Case {
        const char* name;
        std::string text, signature, key;
        bool holds;
    };
    // Each case after the first changes one input of the valid call and leaves the others alone,
    // so a failure points to that input.
    const Case cases[] = {
        {"as signed", kOrder, signature, keys().publicKeyPem, true},
        {"text changed", kOrder + " ", signature, keys().publicKeyPem, false},
        {"signature changed", kOrder, flipped, keys().publicKeyPem, false},
        {"other key", kOrder, signature, otherKey, false},
        {"no key", kOrder, signature, "", false},
        {"empty signature", kOrder, "", keys().publicKeyPem, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RSASignature::verify(c.text, c.signature, c.key), c.holds);
    }
}

// Hands "safepay" addresses to the payment service, as the app delegate does.
class ReturningDelegate final : public platform::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(platform::Application&, const json&) override {
        return true;
    }
    bool openURL(platform::Application&, const std::string& url, const std::string& source,
                 const json&) override {
        // Recorded before the service sees the address, so urls.back() is the latest address
        // whatever the service makes of it.
        urls.push_back(url);
        sources.push_back(source);
        // The callback takes the results that no waiting payment claims. It captures this, so the
        // delegate has to stay alive as long as the service may call it.
        return PaymentService::defaultService().processOrderWithPaymentResult(
            url, [this](const json& result) { standby.push_back(result); });
    }
    std::vector<std::string> urls, sources;
    std::vector<json> standby;
};

class PaymentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Payments recorded by an earlier test would otherwise spoil the count and the indexes
        // checked through payments().
        PaymentService::defaultService().reset();
        const auto file = platform::Paths::home() / "payment-verify.pem";
        ASSERT_TRUE(platform::writeFileAtomically(file, keys().publicKeyPem));
        settings.paymentVerifyKeyFile = file;
        platform::Application::shared().setDelegate(&delegate);
    }
    void TearDown() override {
        // The delegate is a member of the fixture and is destroyed after TearDown, so the
        // application must let go of the pointer first.
        platform::Application::shared().setDelegate(nullptr);
        platform::Configuration::setShared({});
        PaymentService::defaultService().reset();
    }

    // Pays and waits for the completion; nothing when it never came.
    std::optional<json> pay(const std::string& orderString) {
        // Published here and not in SetUp, so that a changed status or key file counts from the
        // next payment on.
        platform::Configuration::setShared(settings);
        std::optional<json> result;
        PaymentService::defaultService().payOrder(orderString, "tevoAliPay",
                                                  [&](const json& dic) { result = dic; });
        // The completion must come later through the run loop; a caller may rely on payOrder
        // returning before it is answered.
        EXPECT_FALSE(result) << "answered inside the call";
        platform::RunLoop::runUntil([&] { return result.has_value(); }, 10);
        return result;
    }

    platform::Configuration settings;
    ReturningDelegate delegate;
};

TEST_F(PaymentServiceTest, AnswersASignedOrderWithTheScriptedStatusThroughTheReturnAddress) {
    const std::string order = signedOrder(kOrder, keys().privateKeyBase64);
    for (const char* status : {"9000", "8000", "4000", "6001", "6002"}) {
        SCOPED_TRACE(status);
        settings.paymentResultStatus = status;
        const auto result = pay(order);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->value("resultStatus", ""), status);
        // Compares two truth values: the result must be the order with the success field appended
        // for 9000, and must differ from that for the other four statuses.
        EXPECT_EQ(result->value("result", "") == order + "&success=\"true\"",
                  std::string(status) == "9000");
        ASSERT_FALSE(delegate.urls.empty());
        // rfind with position 0 looks at the start alone, so this tests for a prefix.
        EXPECT_EQ(delegate.urls.back().rfind("tevoAliPay://safepay/?", 0), 0u);
    }
    // All five results reached their own completion, so none was left over for the standby.
    EXPECT_TRUE(delegate.standby.empty());
    const auto payments = PaymentService::defaultService().payments();
    ASSERT_EQ(payments.size(), 5u);
    EXPECT_EQ(payments[0].orderString, order);
    EXPECT_EQ(payments[0].scheme, "tevoAliPay");
    EXPECT_TRUE(payments[0].signatureValid);
}

TEST_F(PaymentServiceTest, AnOrderWhoseSignatureFailsIsRefused) {
    settings.paymentResultStatus = "9000";
    const std::string good = signedOrder(kOrder, keys().privateKeyBase64);
    const std::string otherKey = standin::PaymentKeys::generate(1024).privateKeyBase64;
    const std::string extra = "&it_b_pay=\"30m\"";
    // The first case signs a longer order and then cuts the extra field out, leaving a well-formed
    // signature over another text. The last replaces the final four characters, RSA and the
    // closing quote, and keeps the signature itself valid.
    const std::string cases[] = {
        signedOrder(kOrder + extra, keys().privateKeyBase64).erase(kOrder.size(), extra.size()),
        signedOrder(kOrder, otherKey),             // another merchant's key
        kOrder,                                    // unsigned
        good.substr(0, good.size() - 4) + "MD5\"", // sign type not RSA
    };
    for (const std::string& order : cases) {
        SCOPED_TRACE(order);
        const auto result = pay(order);
        ASSERT_TRUE(result);
        // The settings ask for 9000, so a 4000 here can only come from the refusal. The completion
        // is still called; a refused order does not leave the caller waiting.
        EXPECT_EQ(result->value("resultStatus", ""), "4000");
        EXPECT_FALSE(PaymentService::defaultService().payments().back().signatureValid);
    }
    settings.paymentVerifyKeyFile.clear(); // nothing to check with
    // The same order is correctly signed, yet without a key to verify it the answer is a refusal,
    // not a pass.
    EXPECT_EQ(pay(good).value().value("resultStatus", ""), "4000");
}

TEST_F(PaymentServiceTest, AReturnAddressWithoutAWaitingPaymentGoesToTheStandby) {
    settings.paymentResultStatus = "9000";
    // This payment uses up its completion, so the address opened next finds nobody waiting.
    ASSERT_TRUE(pay(signedOrder(kOrder, keys().privateKeyBase64)));
    // The query is percent-encoded JSON: %7B, %22, %3A and %7D stand for the brace, quote, colon
    // and closing brace of {"resultStatus":"6001"}. Its status differs from the 9000 just paid, so
    // the two results cannot be mixed up.
    EXPECT_TRUE(platform::Application::shared().openURL(
        "tevoAliPay://safepay/?%7B%22resultStatus%22%3A%226001%22%7D"));
    ASSERT_EQ(delegate.standby.size(), 1u);
    EXPECT_EQ(delegate.standby[0], (json{{"resultStatus", "6001"}}));
}

} // namespace
