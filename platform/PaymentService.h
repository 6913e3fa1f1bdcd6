#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The payment SDK. This machine has no payment app: the service stands in for it. It takes the
// signed order string and the app's URL scheme, records them and checks the order's signature
// with the public key the settings name; then, as the payment app would, it reopens the app
// through the scheme with a "safepay" address whose query is the result dictionary
// (percent-encoded JSON). The app hands that address back to processOrderWithPaymentResult,
// which answers the payment's completion on the main thread. A correctly signed order gets the
// result status of the settings; a wrongly signed one "4000".
class PaymentService final {
public:
    using Completion = std::function<void(const nlohmann::json& resultDic)>;

    // One order as the service received it.
    struct Payment {
        std::string orderString;
        std::string scheme;
        bool signatureValid = false;
    };

    static PaymentService& defaultService();

    void payOrder(const std::string& orderString, const std::string& scheme, Completion completion);

    // Hands the result the URL carries to the waiting payment's completion, or to standby when no
    // payment waits; false (and no call) when the URL carries no result dictionary.
    bool processOrderWithPaymentResult(const std::string& url, const Completion& standby);

    std::vector<Payment> payments() const;
    // Forgets the recorded orders and any waiting completion.
    void reset();

private:
    PaymentService() = default;

    mutable std::mutex m_mutex;
    std::vector<Payment> m_payments;
    Completion m_waiting;
};

} // namespace platform
