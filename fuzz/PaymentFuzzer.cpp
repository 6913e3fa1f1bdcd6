// Feeds arbitrary text to the payment hand-off as it comes from outside: as the return URL the
// payment app opens the app with (its percent-encoded result dictionary read as the donation
// screen reads it), or as a signed order string handed to the payment service, whose signature
// is checked against the verifying key.
#include "platform/Configuration.h"
#include "platform/PaymentService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto settings = platform::Configuration::shared();
    settings.paymentVerifyKeyFile = ILANYI_FUZZ_VERIFY_KEY;
    platform::Configuration::setShared(settings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    auto& service = platform::PaymentService::defaultService();
    if (data[0] & 1) {
        service.payOrder(text, "ilanyi", [](const nlohmann::json&) {});
        if (service.payments().size() != 1 || service.payments().front().signatureValid)
            std::abort(); // nobody holds the key's private half
    } else {
        service.processOrderWithPaymentResult(text, [](const nlohmann::json& result) {
            if (!result.is_object())
                std::abort();
            for (const char* key : {"resultStatus", "memo", "result"})
                if (const auto it = result.find(key); it != result.end() && it->is_string())
                    it->get<std::string>();
        });
    }
    service.reset();
    return 0;
}
