#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The payment app's side of a payment. This machine has no payment app; what comes back from one
// is still read as the payment SDK reads it: the return URL's query, percent-decoded, is the
// result dictionary as JSON text.
class PaymentService final {
public:
    using Completion = std::function<void(const nlohmann::json& resultDic)>;

    // Hands the result the URL carries to completion; false (and no call) when the URL carries
    // no result dictionary.
    static bool processOrderWithPaymentResult(const std::string& url, const Completion& completion);
};

} // namespace platform
