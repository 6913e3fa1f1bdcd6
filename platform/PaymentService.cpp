#include "platform/PaymentService.h"

#include "platform/Application.h"
#include "platform/Configuration.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RSASignature.h"
#include "platform/RunLoop.h"

#include <QByteArray>

#include <optional>
#include <utility>

namespace platform {
namespace {

constexpr const char* kPaymentApp = "payment";
constexpr std::string_view kSign = "&sign=\"";
constexpr std::string_view kSignType = "\"&sign_type=\"RSA\"";

// Memo of each result status, as the payment service words it.
const char* memoOf(const std::string& status) {
    if (status == "9000")
        return "支付成功";
    if (status == "8000")
        return "正在处理中";
    if (status == "4000")
        return "订单支付失败";
    if (status == "6001")
        return "用户中途取消";
    if (status == "6002")
        return "网络连接出错";
    return "";
}

struct SignedOrder {
    std::string order;
    std::string signature; // raw bytes
};

// The order text and the signature of `ORDER&sign="SIGNATURE"&sign_type="RSA"`; the signature
// is percent-encoded Base64.
std::optional<SignedOrder> splitSigned(const std::string& orderString) {
    const std::size_t sign = orderString.rfind(kSign);
    if (sign == std::string::npos || orderString.size() < sign + kSign.size() + kSignType.size() ||
        orderString.compare(orderString.size() - kSignType.size(), kSignType.size(), kSignType) !=
            0)
        return std::nullopt;
    const std::size_t begin = sign + kSign.size();
    const QByteArray encoded = QByteArray::fromStdString(
        orderString.substr(begin, orderString.size() - kSignType.size() - begin));
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromPercentEncoding(encoded),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return SignedOrder{orderString.substr(0, sign), decoded.decoded.toStdString()};
}

bool signatureHolds(const std::string& orderString) {
    const auto order = splitSigned(orderString);
    const auto& keyFile = Configuration::shared().paymentVerifyKeyFile;
    const auto key = keyFile.empty() ? std::nullopt : readFile(keyFile);
    return order && key && RSASignature::verify(order->order, order->signature, *key);
}

nlohmann::json resultFor(const std::string& orderString, bool signatureValid) {
    const std::string status =
        signatureValid ? Configuration::shared().paymentResultStatus : std::string("4000");
    return {{"resultStatus", status},
            {"memo", memoOf(status)},
            {"result", status == "9000" ? orderString + "&success=\"true\"" : std::string()}};
}

} // namespace

PaymentService& PaymentService::defaultService() {
    static PaymentService service;
    return service;
}

void PaymentService::payOrder(const std::string& orderString, const std::string& scheme,
                              Completion completion) {
    const bool valid = signatureHolds(orderString);
    {
        std::lock_guard lock(m_mutex);
        m_payments.push_back({orderString, scheme, valid});
        m_waiting = std::move(completion);
    }
    Log::debug(std::string("payment order received, signature ") + (valid ? "valid" : "invalid"));
    const std::string query = QByteArray::fromStdString(resultFor(orderString, valid).dump())
                                  .toPercentEncoding()
                                  .toStdString();
    const std::string url = scheme + "://safepay/?" + query;
    RunLoop::post([url] { Application::shared().openURL(url, kPaymentApp); });
}

bool PaymentService::processOrderWithPaymentResult(const std::string& url,
                                                   const Completion& standby) {
    const std::size_t query = url.find('?');
    if (query == std::string::npos) {
        Log::debug("payment return URL without a result");
        return false;
    }
    std::string encoded = url.substr(query + 1);
    if (const std::size_t fragment = encoded.find('#'); fragment != std::string::npos)
        encoded.erase(fragment);
    const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray::fromStdString(encoded));
    const auto result = nlohmann::json::parse(decoded.toStdString(), nullptr, false);
    if (!result.is_object()) {
        Log::debug("payment return URL whose result is no dictionary");
        return false;
    }
    Completion waiting;
    {
        std::lock_guard lock(m_mutex);
        waiting = std::exchange(m_waiting, nullptr);
    }
    const Completion& completion = waiting ? waiting : standby;
    if (completion)
        completion(result);
    return true;
}

std::vector<PaymentService::Payment> PaymentService::payments() const {
    std::lock_guard lock(m_mutex);
    return m_payments;
}

void PaymentService::reset() {
    std::lock_guard lock(m_mutex);
    m_payments.clear();
    m_waiting = nullptr;
}

} // namespace platform
