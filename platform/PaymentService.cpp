#include "platform/PaymentService.h"

#include "platform/Log.h"

#include <QByteArray>
#include <QUrl>

namespace platform {

bool PaymentService::processOrderWithPaymentResult(const std::string& url,
                                                   const Completion& completion) {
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
    if (completion)
        completion(result);
    return true;
}

} // namespace platform
