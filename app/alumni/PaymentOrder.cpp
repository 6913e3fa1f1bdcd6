/*
 * Turns a donation and the merchant settings into one order string and signs it. make checks the
 * order, lists the fields and joins them, so an object exists only if every value passed.
 * signedWith signs exactly that string and returns it with the signature appended; the stored
 * description does not change.
 */
#include "app/alumni/PaymentOrder.h"

#include "app/alumni/DonationAmount.h"
#include "app/model/PayOrder.h"

#include "PXLibrary/PXUtil.h"
#include "platform/HttpForm.h"
#include "platform/RSASignature.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr const char* kFoundation = "岚川医科大学教育发展基金会";

struct Field {
    const char* name;
    std::string value;
};

// The cast matters for Chinese text: its UTF-8 bytes are 0x80 and above, which a signed char holds
// as negative numbers that would count as below 0x20.
bool fitsInQuotes(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '"' || byte < 0x20 || byte == 0x7f;
    });
}

} // namespace

std::optional<PaymentOrder> PaymentOrder::make(const PayOrder& order, const Merchant& merchant) {
    if (order.outTradeNo().empty() || !DonationAmount::isPositive(order.totalFee()))
        return std::nullopt;
    const std::initializer_list<Field> fields = {
        {"partner", merchant.partner},
        {"seller_id", order.sellerEmail().empty() ? merchant.seller : order.sellerEmail()},
        {"out_trade_no", order.outTradeNo()},
        {"subject", kFoundation},
        {"body", kFoundation},
        {"total_fee", order.totalFee()},
        {"notify_url", order.notifyUrl()},
        {"service", "mobile.securitypay.pay"},
        {"payment_type", "1"},
        {"_input_charset", "utf-8"},
        {"it_b_pay", "30m"},
        {"show_url", merchant.showUrl},
    };
    std::string description;
    for (const Field& field : fields) {
        if (!fitsInQuotes(field.value))
            return std::nullopt;
        // The separator goes before each field but the first, so the string neither starts nor
        // ends with one.
        if (!description.empty())
            description += '&';
        description.append(field.name).append("=\"").append(field.value).append("\"");
    }
    return PaymentOrder(std::move(description));
}

std::optional<std::string> PaymentOrder::signedWith(std::string_view privateKey) const {
    const auto signature = platform::RSASignature::sign(m_description, privateKey);
    if (!signature)
        return std::nullopt;
    // Base64 text can contain +, / and =, so it is encoded before it joins the string.
    const std::string escaped =
        platform::HttpForm::encodeComponent(PXUtil::encodeBase64(*signature));
    return m_description + "&sign=\"" + escaped + "\"&sign_type=\"RSA\"";
}
